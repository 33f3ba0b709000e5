/*
 * Opens dialogs through DialogMgr on simulated time and gives a test three records of what they
 * did: link requests on the device, calls to the ad layer, and events parsed from the captured
 * log. A test opens a dialog, steps the engine so animations and timers run, clicks by button name
 * and then queries the records. The ad hooks hold a pointer to the fixture, which ties their life
 * to its constructor and destructor.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/analytics/TgaManager.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/DynamicLoad.h"
#include "platform/android/AndroidDevice.h"
#include "platform/data/PreferenceStore.h"
#include "platform/json/Json.h"
#include "platform/sdk/AnalyticsService.h"
#include "screens/AdServices.h"
#include "shell/GameStartup.h"
#include "tests/data/AnalyticsLog.h"
#include "tests/framework/DialogFixture.h"

// The shell's dialogs as the game registers them, over the dialog fixture, with an Android device
// whose links go to a harmless opener, analytics echoed to the captured log, and a recording ad layer.
struct ShellDialogFixture : DialogTestBase {
    platform::AndroidDevice device{LinksToTrue()};
    std::vector<std::string> adCalls;  // "ShowMREC:<location>", "CloseMREC"
    // Read by the IsMrecReady hook at call time, so a test may change it after construction and
    // the next query sees the new value.
    bool mrecReady = false;

    static platform::AndroidDeviceOptions LinksToTrue() {
        platform::AndroidDeviceOptions options;
        options.linkOpener = "true";
        return options;
    }

    ShellDialogFixture() {
        GameStartup::RegisterScreens();
        TgaManager::Init();
        platform::AnalyticsService::Current().EnableLog(true);
        AdServices ads;
        ads.ShowMREC = [this](MrecLocation at) {
            adCalls.push_back("ShowMREC:" + std::string(ToString(at)));
        };
        ads.CloseMREC = [this] { adCalls.push_back("CloseMREC"); };
        ads.IsMrecReady = [this] { return mrecReady; };
        AdServices::Set(std::move(ads));
    }
    // An empty set replaces the hooks before the members they capture are destroyed; otherwise a
    // later ad call would write into a dead fixture.
    ~ShellDialogFixture() { AdServices::Set({}); }

    DialogBase* Open(DialogName name, std::vector<std::any> args = {}) {
        return DialogMgr::Instance().ShowDialog(name, std::move(args));
    }
    // Open and not closing.
    static bool IsOpen(DialogName name) {
        return DialogMgr::Instance().isShowDialog(name) &&
               !DialogMgr::Instance().IsClosing(std::string(ToString(name)));
    }
    // Null for a null dialog or one without a skin, which lets Shown answer false in those cases.
    // A false from Shown therefore doesn't tell a hidden part from a missing one.
    static platform::SceneObject* Part(DialogBase* dialog, const std::string& name) {
        return dialog && dialog->skin() ? DynamicLoad::FindObject(*dialog->skin(), name) : nullptr;
    }
    static bool Shown(DialogBase* dialog, const std::string& name) {
        platform::SceneObject* part = Part(dialog, name);
        return part && part->activeSelf();
    }
    void Step(double seconds) { fresh.engine.StepSeconds(seconds); }
    // Clicks a button past the fast-click guard of the one before.
    bool Click(std::string_view button) {
        // One call costs 0.6 s of engine time, which matters to tests that count towards a timer.
        Step(0.5);
        const bool clicked = script->ClickButton(button);
        Step(0.1);
        return clicked;
    }
    // Lists what was requested, whether or not the opener accepted it; the outcome is in the
    // request's opened flag.
    std::vector<std::string> Links() {
        std::vector<std::string> urls;
        for (const platform::LinkRequest& request : device.links().requests()) urls.push_back(request.url);
        return urls;
    }

    // The analytics events tracked so far: name and properties.
    std::vector<std::pair<std::string, platform::Json>> Events() const { return TrackedEvents(log); }
    int CountEvent(const std::string& name) const {
        int n = 0;
        for (const auto& [event, properties] : Events()) n += event == name;
        return n;
    }
    platform::Json LastEvent(const std::string& name) const {
        // Later matches overwrite earlier ones; with no match the default-constructed Json is
        // returned.
        platform::Json found;
        for (const auto& [event, properties] : Events()) {
            if (event == name) found = properties;
        }
        return found;
    }
};
