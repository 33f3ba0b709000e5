/*
 * Runs the check made on entering a level against a table of conditions and verifies that a single
 * pop-up wins. The order it pins down is the booster offer, rating, tutorial, notification prompt
 * and then the difficulty banner. Each case sets the remote switch, fail record, level and
 * tutorial before calling CheckUIOpen, then reads the outcome from open dialogs, call counters and
 * two messages. The cases share global state, so each one resets what the one before may have
 * left.
 */
#include "screens/EnterGameDialogController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/player/DataManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "play/FailLevelMgr.h"
#include "tests/screens/GuideFixture.h"

namespace {

struct Listener : IMsgReceiver {};

class EnterGameDialogControllerTest : public GuideFixture, public ::testing::Test {
  protected:
    EnterGameDialogControllerTest() {
        RecordDialogs({DialogName::DialogLoseStart, DialogName::DialogPermissions});
    }
};

TEST_F(EnterGameDialogControllerTest, TheFirstPopUpDueWinsInItsFixedOrder) {
    // Level 2 has a tutorial, 5 and 24 have none; 24 is a hard level.
    struct Case {
        const char* name;
        int level;
        bool startProps, restart, failed, rating, notify;
        const char* shown;  // a dialog, "rating", "tutorial" or "banner"
        bool hard = false;
    };
    // Several conditions are true at once in most rows, so a row tests priority and not just a
    // trigger. The offer needs its switch plus a restart or an earlier failure: the last row has
    // the switch alone and still ends in the banner.
    const Case cases[] = {
        {"restart with the offer on", 2, true, true, false, true, true, "DialogLoseStart"},
        {"failed level with the offer on", 5, true, false, true, true, true, "DialogLoseStart"},
        {"failed level with the offer off", 5, false, false, true, true, true, "rating"},
        {"rating before the tutorial", 2, false, false, false, true, true, "rating"},
        {"tutorial before the notification", 2, false, false, false, false, true, "tutorial"},
        {"notification prompt", 5, false, true, false, false, true, "DialogPermissions"},
        {"ordinary banner", 5, false, false, false, false, false, "banner"},
        {"hard banner", 24, true, false, false, false, false, "banner", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommConfigBean remote;
        remote.StartProps = c.startProps;
        DataManager::SetCommConfig(remote);
        // Level 5 is marked failed in some rows and not in others, so the record is cleared before
        // it is set.
        FailLevelMgr::Instance().RemoveFail(c.level);
        if (c.failed) FailLevelMgr::Instance().SetFail(c.level);
        GlobalData::CurrentLevel = c.level;
        // Looks up the tutorial for the current level, so it must come after CurrentLevel is set.
        Guides().CheckGuide();
        int ratingAsked = 0, prompted = 0;
        EnterGameDialogController::Services services;
        services.CheckEvaluation = [&](int level) {
            EXPECT_EQ(level, c.level);
            ++ratingAsked;
            return c.rating;
        };
        services.IsNeedPrompt = [&](int) { return c.notify; };
        services.SetPrompt = [&] { ++prompted; };
        // These hooks hold references to locals of this pass. The next pass replaces them before
        // it calls the controller.
        EnterGameDialogController::SetServices(services);
        Listener listener;
        int tips = 0;
        std::optional<bool> banner;
        MsgDispatcher::RegisterMsg(&listener, MsgName::MSG_GUIDE_SHOW,
                                   [&](const VoidDelegate::Params&) { ++tips; });
        MsgDispatcher::RegisterMsg(
            &listener, MsgName::MSG_DIFFICULTY_FLY,
            [&](const VoidDelegate::Params& args) { banner = std::any_cast<bool>(args.at(0)); });

        EnterGameDialogController::Instance().CheckUIOpen(c.level, c.restart);
        const std::string shown = c.shown;
        EXPECT_EQ(IsOpen(DialogName::DialogLoseStart), shown == "DialogLoseStart");
        EXPECT_EQ(IsOpen(DialogName::DialogPermissions), shown == "DialogPermissions");
        EXPECT_EQ(prompted, shown == "DialogPermissions" ? 1 : 0);
        EXPECT_EQ(ratingAsked, shown == "DialogLoseStart" ? 0 : 1);
        // The tips request goes out once the offer and rating are ruled out. The tutorial row is
        // recognised by this message together with the absence of a prompt and a banner.
        EXPECT_EQ(tips, shown == "DialogLoseStart" || shown == "rating" ? 0 : 1) << "the tips request";
        EXPECT_EQ(banner.has_value(), shown == "banner");
        EXPECT_EQ(banner.value_or(false), c.hard);

        // The listener and the counters its callbacks write to end with this pass, so both
        // registrations must go first.
        MsgDispatcher::CancelLogicMsg(&listener, MsgName::MSG_GUIDE_SHOW, true);
        MsgDispatcher::CancelLogicMsg(&listener, MsgName::MSG_DIFFICULTY_FLY, true);
        for (DialogName name : {DialogName::DialogLoseStart, DialogName::DialogPermissions}) {
            if (IsOpen(name)) DialogMgr::Instance().DestroyDialog(std::string(ToString(name)));
        }
    }
    FailLevelMgr::Instance().RemoveFail(5);
    const CommConfigBean defaults;
    DataManager::SetCommConfig(defaults);
}

}  // namespace
