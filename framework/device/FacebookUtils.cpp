/*
 * Opens the group's app link and, when that does not open, its web page, then logs the app link's
 * error.
 */
#include "framework/device/FacebookUtils.h"

#include "framework/core/DebugUtils.h"
#include "platform/android/AndroidDevice.h"

void FacebookUtils::JoinFacebook() {
    platform::LinkOpener& links = platform::AndroidDevice::Current().links();
    const platform::LinkRequest app = links.Open(group_.appLink);
    if (app.opened) return;
    links.Open(group_.webPage);
    DebugUtils::Log(platform::Color{1, 0, 0, 1}, {std::string("JoinFacebook: ") + app.error});
}
