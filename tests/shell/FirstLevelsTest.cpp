/*
 * Starts levels through the game's own startup code, lets several seconds pass and checks what the
 * player would find. One test taps the tutorial's button and makes sure the same tap does not
 * reach the launcher. The other follows the bubbles-left label through a first start, the next
 * level and a restart, comparing it each time with the number of bubbles on the live board.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "board/GlobalData.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/PanelMgr.h"
#include "platform/ui/Text.h"
#include "play/GamePlayCtr.h"
#include "play/GameSceneController.h"
#include "screens/PanelGame.h"
#include "tests/shell/ShellRunTest.h"

// The first levels as a new player meets them, through the pointer alone.
namespace {

class FirstLevelsTest : public ShellRunTest {
  protected:
    GamePlayCtr& ctr() { return GamePlayCtr::Instance(); }
    bool IsOpen(std::string_view dialog) const {
        for (const auto& [name, open] : DialogMgr::Instance().dialogs()) {
            // A dialog that is closing can still be in the list; it counts as no longer open.
            if (name == dialog && !DialogMgr::Instance().IsClosing(name)) return true;
        }
        return false;
    }
};

TEST_F(FirstLevelsTest, AQuickTapOnTheFirstTutorialsButtonClosesItWithoutFiring) {
    GameStartup::StartLevel(1);
    engine().StepSeconds(4);
    ASSERT_TRUE(IsOpen("DialogNewGuide"));
    // Kept from before the tap, so that a shot fired by it would show as a lower number
    // afterwards.
    const int shots = GlobalData::Instance().RemainBubbleShoot();
    EXPECT_EQ(shots, 15);

    ASSERT_TRUE(script->ClickButton("Btn_Guide", /*quick=*/true));  // pressed and released in one frame
    engine().StepSeconds(2);
    EXPECT_FALSE(IsOpen("DialogNewGuide"));
    // The shot count, the list of flying bubbles and the launcher's status are checked together,
    // so a shot is noticed whether it is still in the air or already counted.
    EXPECT_EQ(GlobalData::Instance().RemainBubbleShoot(), shots);
    EXPECT_TRUE(ctr()._flyingBubbles.empty());
    EXPECT_NE(ctr().CurrentShootStatus(), ShootStatus::Flying);
}

// The bubbles-left counter shows the new board at once on every road into a level.
TEST_F(FirstLevelsTest, TheBubblesLeftCounterShowsTheBoardAtEveryLevelStart) {
    const auto shown = [this] {
        const auto* panel = dynamic_cast<PanelGame*>(PanelMgr::Instance().current());
        // The dash can never equal a number, so a missing game panel or label fails the
        // comparison.
        return panel && panel->txt_Remaining ? panel->txt_Remaining->text() : "-";
    };
    // Asks the controller on every call, because the board differs from level to level.
    const auto onBoard = [this] { return std::to_string(ctr()._bubbleBoard->getBubbleList()->size()); };

    GameStartup::StartLevel(5);
    engine().StepSeconds(4);
    EXPECT_EQ(shown(), onBoard()) << "the first start";
    // Without this, an empty board and a label of "0" would agree and the test would prove
    // nothing.
    ASSERT_NE(onBoard(), "0");

    GameSceneController::Instance().NextLevel({});
    engine().StepSeconds(4);
    EXPECT_EQ(GlobalData::CurrentLevel, 6);
    EXPECT_EQ(shown(), onBoard()) << "next level";

    GameSceneController::Instance().RestartLevel({});
    engine().StepSeconds(4);
    EXPECT_EQ(shown(), onBoard()) << "try again";
}

}  // namespace
