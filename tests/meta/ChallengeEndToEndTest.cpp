/*
 * Plays the daily challenge through the real screens, without a display: from the home into two
 * stages, back again, and on to collecting the reward. Presses go through the buttons' own pointer
 * handlers, and the test then steps the engine until the expected dialog, level or panel appears,
 * within a limit of game time. The steps build on each other through the saved tickets, stage and
 * reward flag, so their order cannot be changed. Services are installed globally for each test and
 * cleared afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BoardSource.h"
#include "board/GlobalData.h"
#include "board/MapData.h"
#include "board/grid/BubbleBoard.h"
#include "data/analytics/TgaManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/PoolMgr.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/DynamicLoad.h"
#include "framework/ui/FrameworkComponents.h"
#include "framework/ui/PanelMgr.h"
#include "meta/DailyChallengeManager.h"
#include "meta/MapListViewMgr.h"
#include "meta/MetaServices.h"
#include "meta/challenge/ChallengeLevelItem.h"
#include "meta/challenge/DialogDailyChallenge.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiComponents.h"
#include "play/FlowServices.h"
#include "play/GamePlayCtr.h"
#include "play/GameSceneController.h"
#include "screens/AdServices.h"
#include "screens/DialogStartGame.h"
#include "screens/DialogWin.h"
#include "screens/PanelGame.h"
#include "shell/DebugOptions.h"
#include "shell/GameStartup.h"
#include "tests/framework/FreshEngine.h"
#include "tests/framework/LogSwitch.h"

namespace {

// The whole game headless as a run installs it, from the home of a player at level 30 who has
// finished the challenge tutorial, with the challenge switched on and rewarded videos that pay.
class ChallengeEndToEnd : public FreshEngine, public ::testing::Test {
  protected:
    // Must be declared before the event system, which is given a reference to it; members are
    // built in the order of declaration and destroyed in reverse.
    std::unique_ptr<platform::Input> input{
        std::make_unique<platform::Input>(engine, std::make_unique<platform::ScriptedInput>())};
    platform::EventSystem events{engine, *input};

    ChallengeEndToEnd() {
        platform::RegisterUiComponents();
        RegisterFrameworkComponents();
        GameStartup::InstallServices();
        MetaServices::Install();
        LanguageManager::Instance().InitLanguage();
        GameStartup::RegisterScreens();
        GameStartup::CreateSceneRoots();
        TgaManager::Init();
        SetTestLogSwitch(true);
        // Works on a copy and stores it back, so the other settings keep their values.
        CommConfigBean config = DataManager::CommConfig();
        config.DailyChallenge = true;
        DataManager::SetCommConfig(config);
        DebugOptions::Current().LockLevel = 29;  // levels 1 to 29 won: level 30 is next
        DebugOptions::Current().UnLockLevel();
        DataManager::saveCreateTime();
        // With the tutorial finished, the third step's pointer does not open over the level start
        // dialog.
        DataManager::SetIsShowChallengeGuide(true);
        // Exactly enough for the two stages, as each start costs one; the test ends its second
        // stage with none left.
        DataManager::SetTickets(2, false);
    }
    // These holders are static and outlive the fixture, so they are emptied here to keep one
    // test's services out of the next. A service newly installed by the constructor belongs in
    // this list too.
    ~ChallengeEndToEnd() override {
        AdServices::Set({});
        FlowServices::Set({});
        LanguageManager::SetTextTable({});
        PoolMgr::SetEffectSource({});
        MapData::SetServices({});
        BoardSource::Set({});
        BubbleBoard::SetServices({});
        GamePlayCtr::SetServices({});
        PanelGame::SetServices({});
        MapListViewMgr::SetServices({});
        DialogStartGame::SetServices({});
        DialogWin::SetServices({});
        GameSceneController::allowOpenGameStartView = true;
    }

    // Skips a dialog that is already closing, even if the manager still lists it, so a null result
    // means that none is open for presses.
    static DialogBase* Dialog(DialogName name) {
        for (const auto& [type, dialog] : DialogMgr::Instance().dialogs())
            if (type == ToString(name) && dialog && !dialog->isClose) return dialog.Get();
        return nullptr;
    }
    // A press on the "Btn_" object `button` under `root`, as the pointer makes it.
    static void Press(platform::SceneObject& root, const std::string& button) {
        platform::SceneObject* object = DynamicLoad::FindObject(root, button);
        ASSERT_NE(object, nullptr) << button;
        auto* handler = object->GetComponent<ButtonEx>();
        ASSERT_NE(handler, nullptr) << button;
        MyUtilities::mLastClickTime = -100000;
        platform::PointerEventData data;
        data.clickCount = 1;
        handler->OnPointerClick(data);
    }
    void Press(DialogName dialog, const std::string& button) {
        DialogBase* open = Dialog(dialog);
        ASSERT_NE(open, nullptr) << ToString(dialog);
        Press(open->gameObject(), button);
    }
    // Steps until `done` holds, at most `seconds` of game time.
    template <class Done>
    bool StepUntil(Done done, double seconds) {
        // Counts each step as 1/60 s, so a limit of 0.2 s allows about 12 steps. The condition is
        // tested before the first step, so one that already holds costs no game time.
        for (double t = 0; t < seconds && !done(); t += 1.0 / 60) engine.Step();
        return done();
    }
    static bool InLevel() {
        // Live() can be null before a level exists, hence the check. The panel alone is not
        // enough: the game must also have started and its bubbles must be loaded.
        const GamePlayCtr* ctr = GamePlayCtr::Live();
        return PanelMgr::Instance().isShowPanel(PanelName::PanelGame) && ctr &&
               ctr->CurrentStatus() == GameStatus::gameStarted && ctr->GetLoadBubble();
    }
    // From the challenge dialog: its start, then the level start dialog's, into the current stage.
    void StartStage(int stage) {
        // Waits here because the dialog may still be about to open, after a press on the home or
        // by itself after a win. A failed ASSERT in this helper leaves only the helper, not the
        // test.
        ASSERT_TRUE(StepUntil([] { return Dialog(DialogName::DialogDailyChallenge) != nullptr; }, 2));
        auto* challenge = dynamic_cast<DialogDailyChallenge*>(Dialog(DialogName::DialogDailyChallenge));
        ASSERT_EQ(challenge->challengeLevel, stage);
        EXPECT_EQ(challenge->levelItemLst.at(static_cast<size_t>(stage - 1))->state,
                  ChallengeLevelItem::kCurrent);
        Press(DialogName::DialogDailyChallenge, "Btn_Start");
        ASSERT_TRUE(StepUntil([] { return Dialog(DialogName::DialogStartGame) != nullptr; }, 1));
        engine.StepSeconds(0.5);
        // Read right before the press and compared right after it: the ticket is taken by the
        // start button itself, before the level has loaded.
        const int tickets = DataManager::GetTickets();
        Press(DialogName::DialogStartGame, "Btn_Start");
        EXPECT_EQ(DataManager::GetTickets(), tickets - 1) << "stage " << stage;
        ASSERT_TRUE(StepUntil(InLevel, 20)) << "stage " << stage;
        // A stage is played on a level chosen by the manager, so the current level is compared
        // with its answer and not with the stage number.
        EXPECT_EQ(GlobalData::CurrentLevel, DailyChallengeManager::Instance().GetChallengeLevelById(stage));
    }
    // Clears the board as the last shot would, then leaves by the win dialog's next button.
    void WinStage() {
        // Ends the level without any shots, after which the win dialog has to follow by itself.
        GamePlayCtr::Instance().AnnounceVictory();
        ASSERT_TRUE(StepUntil([] { return Dialog(DialogName::DialogWin) != nullptr; }, 20));
        engine.StepSeconds(3);  // its buttons unlock once it has shown
        Press(DialogName::DialogWin, "Btn_Next");
        ASSERT_TRUE(StepUntil([] { return PanelMgr::Instance().isShowPanel(PanelName::PanelMapGame); }, 5));
    }
};

TEST_F(ChallengeEndToEnd, TheHomeOpensTheChallengeTwoStagesAreWonAndTheRewardIsPaid) {
    PanelMgr::Instance().SwitchingPanel(PanelName::PanelMapGame, {false});
    engine.StepSeconds(1);
    ASSERT_TRUE(PanelMgr::Instance().isShowPanel(PanelName::PanelMapGame));
    Press(PanelMgr::Instance().current()->gameObject(), "Btn_DailyChallenge");

    StartStage(1);
    EXPECT_EQ(Dialog(DialogName::DialogDailyChallenge), nullptr) << "the start closed the dialogs";
    WinStage();
    // Winning has already moved the saved stage on, before the second start.
    EXPECT_EQ(DailyChallengeManager::Instance().curChallengeLevel(), 2);
    StartStage(2);  // the home reopened the challenge
    WinStage();
    EXPECT_EQ(DataManager::GetTickets(), 0);
    // The second win leaves a reward waiting; it is marked here and paid only when the player
    // accepts it.
    ASSERT_TRUE(DataManager::IsReceiveChallengeReward());

    // Back on the home the challenge reopens at stage 3, and the reward follows 0.3 s later.
    ASSERT_TRUE(StepUntil([] { return Dialog(DialogName::DialogDailyChallenge) != nullptr; }, 1));
    // The delay is checked from both sides: nothing after 0.25 s, and the dialog within a further
    // 0.2 s, thus by 0.45 s at the latest.
    engine.StepSeconds(0.25);
    EXPECT_EQ(Dialog(DialogName::DialogDailyClgReward), nullptr);
    ASSERT_TRUE(StepUntil([] { return Dialog(DialogName::DialogDailyClgReward) != nullptr; }, 0.2));
    // Copied before the payment, so the expected sum comes from the list as it stood when the
    // dialog opened.
    const std::vector<ChallengeRewardData> rewards = DailyChallengeManager::Instance().lastChallengeRewards;
    ASSERT_FALSE(rewards.empty());
    int coins = 0;
    // Adds up only the gold entries, since only the gold balance is compared; other items count as
    // 0.
    for (const ChallengeRewardData& reward : rewards) coins += reward.id == GlobalData::Gold ? reward.num : 0;
    // Taken just before the reward is accepted, so that the difference afterwards is this reward
    // alone.
    const int gold = DataManager::GetGold();
    engine.StepSeconds(1);
    Press(DialogName::DialogDailyClgReward, "Btn_Ok");
    EXPECT_EQ(DataManager::GetGold(), gold + coins);
    EXPECT_FALSE(DataManager::IsReceiveChallengeReward());
    engine.StepSeconds(1);
    EXPECT_FALSE(DialogMgr::Instance().isShowDialog(DialogName::DialogDailyClgReward));
}

}  // namespace
