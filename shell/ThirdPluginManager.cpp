/*
 * Starts the ad, analytics, attribution, Firebase and purchase services, and turns each purchase
 * result into its effects on the game. InitSdk runs the start-up sequence and ends in InitIAP,
 * which hands the shop layer five handlers that lead back to the delegate methods here. A
 * successful purchase is looked up in the product table, credited through DataManager and only
 * then announced by sound, message and toast. The ad and shop layers are reached through optional
 * function slots, and an empty slot skips its step.
 */
#include "shell/ThirdPluginManager.h"

#include <algorithm>
#include <any>
#include <iterator>
#include <string>
#include <utility>

#include "data/analytics/AFManager.h"
#include "data/analytics/DotManager.h"
#include "data/analytics/FirebaseUtils.h"
#include "data/analytics/TgaManager.h"
#include "data/player/DataManager.h"
#include "data/tables/PurchasesConfig.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/TimeUtils.h"
#include "framework/device/AndroidManager.h"
#include "framework/text/LanguageManager.h"
#include "platform/core/Log.h"
#include "screens/AdServices.h"
#include "shell/ShopServices.h"

namespace {

constexpr int kPaySucceededText = 1079;
constexpr int kPayFailedText = 1080;

// Ties an item id to the DataManager function that adds that booster, so a further pack item needs
// only a new row in the table below.
struct PackItem {
    int id;
    int (*grant)(int count);
};
constexpr PackItem kPackItems[] = {
    {1001, DataManager::SaveBomb}, {1002, DataManager::SaveLight},  {1003, DataManager::SaveRainbow},
    {1004, DataManager::SaveFire}, {1008, DataManager::SaveFrozen}, {1009, DataManager::SaveClock},
};

// A pack's boosters, each "<item id>_<count>"; other ids are not a pack's to give.
void GrantPackItems(const PurchasesConfig& pack) {
    // An entry with id 1001 and count 3 calls SaveBomb(3). An entry without a count, or with zero
    // or less, is passed over, as is an id such as 1005 that has no row in the table; the
    // remaining entries are still granted.
    for (const PurchasesConfig::PackEntry& entry : pack.PackEntries()) {
        if (!entry.count || *entry.count <= 0) continue;
        const auto* item = std::find_if(std::begin(kPackItems), std::end(kPackItems),
                                        [&entry](const PackItem& known) { return known.id == entry.id; });
        if (item != std::end(kPackItems)) item->grant(*entry.count);
    }
}

}  // namespace

void ThirdPluginManager::InitSdk() {
    if (const auto& initAds = AdServices::Get().InitSdk) initAds();
    TgaManager::Init();
    // Read after the analytics service has started: its distinct id is the attribution's customer id.
    AFManager::Instance().Init(DotManager::Instance().DistinctId());
    FirebaseUtils::InitializeFirebase();
    InitIAP();
}

void ThirdPluginManager::InitIAP() {
    const ShopServices& shop = ShopServices::Get();
    // The log switch and the handlers are set before InitPurchases, so that a result reported
    // during the start already finds its receiver.
    if (shop.SetPurchaseDebug) shop.SetPurchaseDebug(DebugUtils::isOpenLog());
    if (shop.AddPurchaseHandlers) {
        PurchaseHandlers handlers;
        // The handlers capture this component by raw pointer, so they must not outlive it;
        // OnDestroy removes them.
        handlers.initSucceeded = [this] { IAPInitSuccessEventDelegate(); };
        handlers.initFailed = [this](const std::string& reason) { IAPInitFailedEventDelegate(reason); };
        handlers.payFailed = [this](int id, const std::string& reason) {
            IAPPayFailedEventDelegate(id, reason);
        };
        handlers.paySucceeded = [this](int id) { IAPPaySuccessEventDelegate(id); };
        handlers.restored = [this](bool success) { IAPTransactionsRestoredEventDelegate(success); };
        // A decision: a second call drops the handlers of the first, since handlers added twice
        // would grant one purchase twice.
        if (removePurchaseHandlers_) removePurchaseHandlers_();
        removePurchaseHandlers_ = shop.AddPurchaseHandlers(*this, std::move(handlers));
    }
    if (shop.InitPurchases) shop.InitPurchases();
}

void ThirdPluginManager::OnDestroy() {
    // The remover is swapped for an empty function before it runs, so a repeated call finds
    // nothing left to remove.
    if (removePurchaseHandlers_) std::exchange(removePurchaseHandlers_, {})();
}

void ThirdPluginManager::ShowToast(std::string_view text) {
    AndroidManager::ShowToast(text);
}

void ThirdPluginManager::InstallApk() {
    AndroidManager::Instance();
}

// The message goes out first, then the event and the toast; the table id is not used, so a failure
// is reported the same way for whichever product it concerns.
void ThirdPluginManager::IAPPayFailedEventDelegate(int /*tableId*/, const std::string& reason) {
    MsgDispatcher::SendMsg(this, MsgName::MSG_IAP_PAY_FAIL, {});
    DotManager::Instance().sendEvent("pay_fail", DottingType::Tga,
                                     DotManager::EventValues{{"pay_fail_type", reason}});
    ShowToast(LanguageManager::GetStr(kPayFailedText));
}

// The order matters: the product is checked, everything it gives is granted, and only then do
// listeners hear of it, so a screen that refreshes on the message reads the new balances.
void ThirdPluginManager::IAPPaySuccessEventDelegate(int tableId) {
    const PurchasesConfig* product = PurchasesConfig::Get(tableId);
    if (!product) {
        platform::Log::Error("purchase of table id " + std::to_string(tableId) +
                             " has no product row; nothing granted");
        return;
    }
    DebugUtils::Log("IAP", std::string("购买成功"));
    // The message carries the shop layer's own row when that slot is filled, otherwise a copy of
    // the product row. Receivers have to unpack the std::any by the type that was put in.
    const auto& purchaseRow = ShopServices::Get().PurchaseRow;
    const std::any row = purchaseRow ? purchaseRow(tableId) : std::any(*product);
    DataManager::SaveGold(product->Reward, "金币购买", true);
    // A pack is whole wherever it is delivered (at start-up, with the shop closed): its items and
    // the limited-time packs' record go with its coins, before anything announces it.
    if (product->RewardType == "Pack") {
        // Boosters come on top of the coins already saved above, since a pack's Reward is credited
        // like that of a plain coin product.
        GrantPackItems(*product);
        if (const auto& packBought = ShopServices::Get().PackBought) packBought(tableId);
    }
    AudioManager::Instance().PlaySounds("ui_buycoins", false, 1);
    MsgDispatcher::SendMsg(this, MsgName::MSG_IAP_PAY_SUCESS, {row});
    ShowToast(LanguageManager::GetStr(kPaySucceededText));
    DotManager& dot = DotManager::Instance();
    // The first-payment time goes through the set-once call, while the other two are running
    // totals: each successful purchase adds 1 to the times and the row's Price to the amount.
    dot.UserSetOnce("firstpay_time", TimeUtils::GetNowDateTime());
    dot.UserAdd("latest_totalrecharge_times", 1);
    dot.UserAdd("latest_totalrecharge_amount", product->Price);
}
