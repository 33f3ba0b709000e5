/*
 * Passes a link to Android and turns the outcome into a bool, logging the address and the reason
 * when it fails.
 */
#include "shell/OpenLink.h"

#include "platform/android/AndroidDevice.h"
#include "platform/core/Log.h"

bool OpenLink(std::string_view owner, const std::string& url) {
    const platform::LinkRequest request = platform::AndroidDevice::Current().links().Open(url);
    if (!request.opened) {
        platform::Log::Error(std::string(owner) + ": the link \"" + url +
                             "\" was not opened: " + request.error);
    }
    return request.opened;
}
