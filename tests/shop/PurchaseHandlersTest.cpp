/*
 * Fires the purchase manager's events by hand and checks what the shell's handlers make of them:
 * coins for the player, a message on the bus and a toast on the device. The fixture installs the
 * services, then puts the plugin component in a scene, whose InitIAP attaches one handler to each
 * of five events. Gold, bus and events are shared state, so tests compare balances before and
 * after, and the destructor withdraws the receiver.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "data/player/DataManager.h"
#include "data/tables/PurchasesConfig.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/text/LanguageManager.h"
#include "platform/android/AndroidDevice.h"
#include "platform/scene/SceneObject.h"
#include "shell/GameStartup.h"
#include "shell/ShopServices.h"
#include "shell/ThirdPluginManager.h"
#include "shop/IAPManager.h"
#include "shop/ShopLayer.h"
#include "tests/framework/FreshEngine.h"

namespace {

struct Receiver : IMsgReceiver {};

// The shell's purchase handlers on the real purchase manager's events.
class PurchaseHandlersTest : public ::testing::Test {
  protected:
    PurchaseHandlersTest() {
        GameStartup::InstallServices();
        ShopLayer::Install();
        plugins = platform::SceneObject::Create("Main")->AddComponent<ThirdPluginManager>();
        plugins->InitIAP();
    }
    // Runs while `receiver` is still alive, since members go after this body; a registration left
    // behind would point at a dead receiver.
    ~PurchaseHandlersTest() override {
        MsgDispatcher::CancelLogicMsg(&receiver, MsgName::MSG_IAP_PAY_SUCESS);
        MsgDispatcher::CancelLogicMsg(&receiver, MsgName::MSG_IAP_PAY_FAIL);
        ShopServices::Set({});
    }
    static std::size_t Listeners() {
        IAPManager& iap = IAPManager::Instance();
        return iap.IAPInitSuccessEvent.listenerCount() + iap.IAPInitFailedEvent.listenerCount() +
               iap.IAPPayFailedEvent.listenerCount() + iap.IAPPaySuccessEvent.listenerCount() +
               iap.IAPTransactionsRestoredEvent.listenerCount();
    }

    // Declared first, so it is built before the device and the receiver and destroyed after them.
    FreshEngine fresh;
    platform::AndroidDevice device{{.dataFolder = {}, .linkOpener = "true"}};
    Receiver receiver;
    ThirdPluginManager* plugins = nullptr;
};

TEST_F(PurchaseHandlersTest, OneHandlerPerEventUntilTheComponentGoes) {
    EXPECT_EQ(Listeners(), 5u);
    // Five handlers are attached by now; a second start that merely added its own would make the
    // sum 10.
    plugins->InitIAP();
    EXPECT_EQ(Listeners(), 5u) << "a second start replaces the handlers";
    platform::Destroy(&plugins->gameObject());
    fresh.engine.Step();
    EXPECT_EQ(Listeners(), 0u);
}

TEST_F(PurchaseHandlersTest, APaymentGrantsTheRowsCoinsAndAnnouncesTheRow) {
    // front() of an empty table is undefined, so the test stops here instead.
    ASSERT_FALSE(PurchasesConfig::Datas().empty());
    const PurchasesConfig& product = PurchasesConfig::Datas().front();
    std::vector<std::any> announced;
    MsgDispatcher::RegisterMsg(&receiver, MsgName::MSG_IAP_PAY_SUCESS,
                               [&](const VoidDelegate::Params& args) { announced = args; });
    const int gold = DataManager::GetGold();
    IAPManager::Instance().IAPPaySuccessEvent.Invoke(product.Id);
    EXPECT_EQ(DataManager::GetGold(), gold + product.Reward);
    ASSERT_EQ(announced.size(), 1u);
    // The pointer form of any_cast gives null for another type instead of throwing, so the next
    // check can report it.
    const auto* row = std::any_cast<IAPManager::PurchaseTableData>(&announced[0]);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ID, product.Id);
    ASSERT_FALSE(device.toasts().shown().empty());
    EXPECT_EQ(device.toasts().shown().back().text, LanguageManager::GetStr(1079));
}

TEST_F(PurchaseHandlersTest, AFailedPaymentIsAnnouncedAndToldAndGrantsNothing) {
    bool failed = false;
    MsgDispatcher::RegisterMsg(&receiver, MsgName::MSG_IAP_PAY_FAIL,
                               [&](const VoidDelegate::Params&) { failed = true; });
    const int gold = DataManager::GetGold();
    IAPManager::Instance().IAPPayFailedEvent.Invoke(1, IAPFailedReason::UserCancelled);
    EXPECT_TRUE(failed);
    EXPECT_EQ(DataManager::GetGold(), gold);
    ASSERT_FALSE(device.toasts().shown().empty());
    EXPECT_EQ(device.toasts().shown().back().text, LanguageManager::GetStr(1080));
}

TEST_F(PurchaseHandlersTest, APaymentOfAnUnknownProductGrantsNothing) {
    const int gold = DataManager::GetGold();
    // Needs an id that no row of the purchase table has.
    IAPManager::Instance().IAPPaySuccessEvent.Invoke(99999);
    EXPECT_EQ(DataManager::GetGold(), gold);
}

}  // namespace
