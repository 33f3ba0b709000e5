/*
 * Runs the device-facing helpers against a simulated Android device and checks what arrived there:
 * toasts, settings and link requests. The helpers are static and receive no device, so each test
 * creates the engine and device before calling them.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/device/AndroidManager.h"
#include "framework/device/FacebookUtils.h"
#include "platform/android/AndroidDevice.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "tests/framework/LogSwitch.h"

namespace {

// A device whose links go to a harmless program instead of a browser.
platform::AndroidDeviceOptions QuietDevice() {
    platform::AndroidDeviceOptions options;
    // The standard command "true" ignores its arguments and exits with success, so an allowed link
    // counts as opened.
    options.linkOpener = "true";
    options.settings.language = "de";
    options.settings.apiLevel = 33;
    return options;
}

TEST(AndroidManagerTest, CallsReachTheDeviceStandIn) {
    platform::Engine engine;
    platform::AndroidDevice device(QuietDevice());
    AndroidManager::ShowToast("coins are short");
    // Asserted because the next line dereferences the visible toast.
    ASSERT_EQ(device.toasts().shown().size(), 1u);
    EXPECT_EQ(device.toasts().Visible()->text, "coins are short");
    EXPECT_EQ(AndroidManager::GetLocalLanguage(), "de");
    EXPECT_EQ(AndroidManager::GetSdkInt(), 33);
}

TEST(FacebookUtilsTest, FallsBackToTheWebPageWhenTheAppLinkCannotOpen) {
    platform::Engine engine;
    platform::AndroidDevice device(QuietDevice());
    SetTestLogSwitch(true);
    platform::LogCapture log;
    FacebookUtils::SetGroup({"fb://group/42", "https://example.org/groups/42"});
    FacebookUtils::JoinFacebook();
    EXPECT_TRUE(log.Contains("<color=#FF0000FF>JoinFacebook: the scheme 'fb' is not allowed"));
    // Both attempts are recorded in order: the refused fb link, then the web page.
    ASSERT_EQ(device.links().requests().size(), 2u);
    EXPECT_FALSE(device.links().requests()[0].opened);
    EXPECT_EQ(device.links().requests()[1].url, "https://example.org/groups/42");
    EXPECT_TRUE(device.links().requests()[1].opened);

    FacebookUtils::SetGroup({"https://example.org/app/42", "https://example.org/groups/42"});
    FacebookUtils::JoinFacebook();
    // One request more than before; a fallback would have made it 4.
    EXPECT_EQ(device.links().requests().size(), 3u);  // the app link opened: no fallback
}

}  // namespace
