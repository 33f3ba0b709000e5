/*
 * Checks the dialog shown before a level, from the card it is given to the way it ends. Start runs
 * the start action, which receives a function that closes the dialog; leaving without Start runs
 * the close action instead. The card travels as std::any and is read through the ReadCard service.
 * The last test takes the real route through GameSceneController, from the home list into a level
 * that plays.
 */
#include "screens/DialogStartGame.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <optional>

#include "board/GlobalData.h"
#include "board/MapData.h"
#include "data/player/DataManager.h"
#include "framework/core/MsgName.h"
#include "framework/text/LocalizationText.h"
#include "play/DynamicDifficultyManagerNew.h"
#include "tests/screens/LevelDialogFixture.h"

namespace {

// The home list's card, as the dialog knows it only through its reader.
struct ListCard {
    int level = 1;
    int star = 0;
    int bubbles = 15;
};

class DialogStartGameTest : public LevelDialogFixture, public ::testing::Test {
  protected:
    int starts = 0;
    int closes = 0;
    // Set by the start action to the function the dialog hands over; the test calls it in the
    // opener's place.
    std::function<void()> closeDialog;
    MsgCounter startDialogMsgs{MsgName::MSG_START_DIALOG};

    DialogStartGameTest() {
        DialogStartGame::Services services;
        services.ReadCard = [](const std::any& value) -> std::optional<DialogStartGame::Card> {
            // The pointer form of any_cast gives null for another type instead of throwing, so a
            // value that is no card becomes nullopt.
            const auto* card = std::any_cast<ListCard>(&value);
            if (!card) return std::nullopt;
            return DialogStartGame::Card{{card->level, card->star, 0}, card->bubbles};
        };
        DialogStartGame::SetServices(services);
    }

    // Opened with the first `count` of [card, false, start action, close action].
    DialogStartGame* OpenWith(size_t count, ListCard card = {}) {
        DialogStartGame::StartAction start = [this](std::any value) {
            ++starts;
            // This cast throws if the dialog passes anything but a std::function<void()>, so it
            // also checks the type handed over.
            closeDialog = std::any_cast<std::function<void()>>(value);
        };
        DialogStartGame::CloseAction close = [this] { ++closes; };
        std::vector<std::any> args{card, false, start, close};
        // Cuts from the end: 1 leaves the card alone, and 3 drops only the close action.
        args.resize(count);
        DialogMgr::Instance().ShowDialog(DialogName::DialogStartGame, args);
        engine.StepFrames(30);
        return Find<DialogStartGame>(DialogName::DialogStartGame);
    }
    static bool Shown(const platform::Ref<platform::SceneObject>& object) { return object->activeSelf(); }
    // The flag of each start-dialog message, in the order received.
    std::vector<bool> StartDialogFlags() const {
        std::vector<bool> flags;
        for (const auto& args : startDialogMsgs.received) flags.push_back(std::any_cast<bool>(args[0]));
        return flags;
    }
};

TEST_F(DialogStartGameTest, StartCallsTheStartActionOnlyWhenOneWasPassed) {
    for (const size_t count : {1u, 3u, 4u}) {
        SCOPED_TRACE(count);
        starts = closes = 0;
        DialogStartGame* dialog = OpenWith(count);
        ASSERT_NE(dialog, nullptr);
        Press(*dialog, DynamicLoad::FindObject(*dialog->skin(), "Btn_Start"));
        EXPECT_TRUE(dialog->isClickStart);
        EXPECT_EQ(starts, count >= 3 ? 1 : 0);
        EXPECT_FALSE(dialog->isClose) << "the opener closes it";
        // With three or four arguments the start action has stored the closing function. With only
        // the card no action ran, so the test closes the dialog itself.
        if (count >= 3) {
            closeDialog();
        } else {
            dialog->Close();
        }
        EXPECT_TRUE(dialog->isClose);
        EXPECT_EQ(closes, 0) << "started: the close action stays";
        // Gives the closed dialog time to go before the next round opens another one.
        engine.StepFrames(30);
    }
    // One event for each round, so the press is reported even in the round without a start action.
    EXPECT_EQ(Events("level_start").size(), 3u);
    EXPECT_EQ(Events("level_start").back()["start_type"], "Start");
}

TEST_F(DialogStartGameTest, ClosingWithoutStartCallsTheCloseActionOnceWhicheverWayItCloses) {
    const std::vector<std::function<void(DialogStartGame&)>> ways{
        [this](DialogStartGame& d) { Press(d, DynamicLoad::FindObject(*d.skin(), "Btn_Close")); },
        [this](DialogStartGame&) {
            script->Tap({20, 20});  // beside the card, on the mask
            engine.StepFrames(2);
        },
        [](DialogStartGame&) { Back(); },
    };
    for (size_t way = 0; way < ways.size(); ++way) {
        SCOPED_TRACE(way);
        closes = starts = 0;
        // The counter lives through all rounds, so messages of an earlier round would add to the
        // false and true expected for this one.
        startDialogMsgs.received.clear();
        DialogStartGame* dialog = OpenWith(4);
        ASSERT_NE(dialog, nullptr);
        ways[way](*dialog);
        // On its way out nothing acts again.
        Press(*dialog, DynamicLoad::FindObject(*dialog->skin(), "Btn_Start"));
        Press(*dialog, DynamicLoad::FindObject(*dialog->skin(), "Btn_Close"));
        dialog->Close();
        // Still 1 after the presses and the Close above, so the close action ran for the first way
        // out only.
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(starts, 0);
        EXPECT_EQ(StartDialogFlags(), (std::vector<bool>{false, true}));
        engine.StepFrames(30);
        EXPECT_EQ(Find<DialogStartGame>(DialogName::DialogStartGame), nullptr) << "gone";
    }
}

TEST_F(DialogStartGameTest, ItShowsTheCardsLevelStepsStarsAndFrame) {
    struct Case {
        int level;
        int star;
        bool hard;
    };
    // Level 9 is a hard row of the level table; level 0 has no row.
    for (const Case c : {Case{1, 0, false}, Case{9, 3, true}, Case{2, 5, false}, Case{0, 1, false}}) {
        SCOPED_TRACE(c.level);
        // The 21 differs from the default 15 of ListCard, so seeing it in the dialog proves that
        // the passed card was read.
        DialogStartGame* dialog = OpenWith(4, {c.level, c.star, 21});
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(std::any_cast<int>(dialog->Text_Title->param.at(0)), c.level);
        EXPECT_EQ(std::any_cast<int>(dialog->Text_Des1->param.at(0)), 21) << "no failures: the card's steps";
        // Each star has its own threshold: 5 shows all three, 1 only the first and 0 none.
        EXPECT_EQ(Shown(dialog->Img_Start1), c.star >= 1);
        EXPECT_EQ(Shown(dialog->Img_Start2), c.star >= 2);
        EXPECT_EQ(Shown(dialog->Img_Start3), c.star >= 3);
        EXPECT_EQ(Shown(dialog->Img_bg_d), c.hard);
        EXPECT_EQ(Shown(dialog->img_icon_d), c.hard);
        // The plain frame is the opposite of the hard one, so exactly one of the two is visible,
        // also for level 0 without a table row.
        EXPECT_EQ(Shown(dialog->Img_bg_s), !c.hard);
        EXPECT_EQ(Events("battle_show").back()["game_level"], c.level);
        dialog->Close();
        engine.StepFrames(30);
    }
    EXPECT_FALSE(log.Contains("失败")) << "every element the dialog binds is in its template";
}

TEST_F(DialogStartGameTest, StepsFollowTheShotCountEasingUnlessTheLevelFileCannotBeRead) {
    CommConfigBean config = DataManager::CommConfig();
    // The 0.5 adds half of the card's steps: 20 + 20 * 0.5 = 30.
    config.OverallDifficultyReduced = {true, 1, 0.5f};
    DataManager::SetCommConfig(config);
    DynamicDifficultyManagerNew::SetFail(3);
    // No real step count is -1, so a display that recorded its steps would be noticed below.
    DynamicDifficultyManagerNew::CurrentLevelOriginalStep = -1;
    DialogStartGame* dialog = OpenWith(4, {3, 0, 20});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(std::any_cast<int>(dialog->Text_Des1->param.at(0)), 30) << "half again after a failure";
    EXPECT_EQ(DynamicDifficultyManagerNew::CurrentLevelOriginalStep, -1) << "a display records nothing";
    dialog->Close();
    engine.StepFrames(30);

    // The editor folder of a fresh data folder holds no level file, not even the stand-ins.
    MapData::Services editor = MapData::CurrentServices();
    editor.IsLoadLevel = [] { return true; };
    MapData::SetServices(editor);
    dialog = OpenWith(4, {3, 0, 20});
    ASSERT_NE(dialog, nullptr);
    // The failure and the easing still hold, but without a readable level file the count stays at
    // 20 instead of rising to 30.
    EXPECT_EQ(std::any_cast<int>(dialog->Text_Des1->param.at(0)), 20) << "the card's own count";
}

TEST_F(DialogStartGameTest, AValueThatIsNoCardIsLoggedAndShownAsLevelZero) {
    // An int in place of the card, with no actions after it, makes the reader return nullopt.
    DialogMgr::Instance().ShowDialog(DialogName::DialogStartGame, {42});
    auto* dialog = Find<DialogStartGame>(DialogName::DialogStartGame);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(log.Contains("no level card"));
    // ListCard starts at level 1, so the 0 does not come from a default card.
    EXPECT_EQ(dialog->MapListCard.levelNetInfo.level, 0);
}

TEST_F(DialogStartGameTest, FromTheHomeListStartEntersTheLevelBehindTheCloud) {
    GameSceneController::OpenGameStartView(ListCard{1, 2, 15}, 1);
    auto* dialog = Find<DialogStartGame>(DialogName::DialogStartGame);
    ASSERT_NE(dialog, nullptr);
    engine.StepFrames(30);
    // The flag is down while the start view is open, and the second call below leaves the single
    // dialog as it is.
    EXPECT_FALSE(GameSceneController::allowOpenGameStartView);
    GameSceneController::OpenGameStartView(ListCard{1, 2, 15}, 1);
    EXPECT_EQ(DialogMgr::Instance().dialogs().size(), 1u) << "a second tap opens nothing";

    Press(*dialog, DynamicLoad::FindObject(*dialog->skin(), "Btn_Start"));
    EXPECT_TRUE(dialog->isClose) << "the flow closes it at once";
    // Time for the change to the level; by its end the start view may be opened again and the game
    // panel is the current one.
    engine.StepSeconds(1.5);
    EXPECT_TRUE(GameSceneController::allowOpenGameStartView);
    panel = dynamic_cast<PanelGame*>(PanelMgr::Instance().current());
    ASSERT_NE(panel, nullptr) << "the level's panel";
    EXPECT_EQ(GlobalData::CurrentLevel, 1);
    PlayUntilReady();
    EXPECT_NE(GamePlayCtr::Instance().GetLoadBubble(), nullptr) << "the level plays";
}

}  // namespace
