#include <gtest/gtest.h>

#include <string_view>

#include "board/GlobalData.h"
#include "framework/ui/DialogMgr.h"
#include "play/GamePlayCtr.h"
#include "tests/shell/ShellRunTest.h"

// The first levels as a new player meets them, through the pointer alone.
namespace {

class FirstLevelsTest : public ShellRunTest {
  protected:
    GamePlayCtr& ctr() { return GamePlayCtr::Instance(); }
    bool IsOpen(std::string_view dialog) const {
        for (const auto& [name, open] : DialogMgr::Instance().dialogs()) {
            if (name == dialog && !DialogMgr::Instance().IsClosing(name)) return true;
        }
        return false;
    }
};

TEST_F(FirstLevelsTest, AQuickTapOnTheFirstTutorialsButtonClosesItWithoutFiring) {
    GameStartup::StartLevel(1);
    engine().StepSeconds(4);
    ASSERT_TRUE(IsOpen("DialogNewGuide"));
    const int shots = GlobalData::Instance().RemainBubbleShoot();
    EXPECT_EQ(shots, 15);

    ASSERT_TRUE(script->ClickButton("Btn_Guide", /*quick=*/true));  // pressed and released in one frame
    engine().StepSeconds(2);
    EXPECT_FALSE(IsOpen("DialogNewGuide"));
    EXPECT_EQ(GlobalData::Instance().RemainBubbleShoot(), shots);
    EXPECT_TRUE(ctr()._flyingBubbles.empty());
    EXPECT_NE(ctr().CurrentShootStatus(), ShootStatus::Flying);
}

}  // namespace
