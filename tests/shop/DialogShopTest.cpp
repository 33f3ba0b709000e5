/*
 * Opens the shop dialog by name through the dialog manager and checks that both its close button
 * and the back key take it down. Each action is followed by half a second of engine time, so that
 * opening and closing can run before the next check.
 */
#include "shop/DialogShop.h"

#include <gtest/gtest.h>

#include "shop/ShopScreens.h"
#include "tests/framework/DialogFixture.h"

namespace {

class DialogShopTest : public ::testing::Test, protected DialogTestBase {
  protected:
    DialogShopTest() { ShopScreens::Register(); }
    bool Open() { return DialogMgr::Instance().ShowDialog(DialogName::DialogShop, {}) != nullptr; }
    // A dialog that is still closing counts as closed, even while the manager lists it as shown.
    bool IsOpen() const {
        return DialogMgr::Instance().isShowDialog(DialogName::DialogShop) &&
               !DialogMgr::Instance().IsClosing("DialogShop");
    }
};

TEST_F(DialogShopTest, OpensByNameAndClosesByItsButtonOrTheBackKey) {
    ASSERT_TRUE(Open());
    fresh.engine.StepSeconds(0.5);
    ASSERT_TRUE(script->ClickButton("Btn_Close"));
    fresh.engine.StepSeconds(0.5);
    EXPECT_FALSE(IsOpen());

    ASSERT_TRUE(Open());
    fresh.engine.StepSeconds(0.5);
    EXPECT_TRUE(DialogMgr::Instance().EscapeEvent()) << "the back key";
    fresh.engine.StepSeconds(0.5);
    EXPECT_FALSE(IsOpen());
}

}  // namespace
