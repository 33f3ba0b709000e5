/*
 * Runs the purchase manager against a scripted store, from start-up through payment to delivery,
 * and checks that a paid transaction grants its reward once however often it is reported. A test
 * writes saved preferences with Prepare, starts the game with Launch and then pays or steps
 * frames; the results are read from gold, saved records, toasts and the message answers. All
 * launches of one test share a data folder, so gold, order records and the store's ledger carry
 * over from one to the next. Expected gold is therefore often measured from a value read earlier
 * in the test.
 */
#include "shop/IAPManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/player/DataManager.h"
#include "data/tables/PurchasesConfig.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ServiceSlot.h"
#include "framework/core/Singleton.h"
#include "framework/core/TimeUtils.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/FrameworkComponents.h"
#include "platform/android/AndroidDevice.h"
#include "platform/data/PreferenceStore.h"
#include "platform/json/Json.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/PurchasingService.h"
#include "platform/sdk/SdkScript.h"
#include "platform/ui/UiComponents.h"
#include "shell/GameStartup.h"
#include "shell/ShopServices.h"
#include "shell/ThirdPluginManager.h"
#include "shop/ShopLayer.h"
#include "shop/ShopScreens.h"
#include "tests/platform/data/TempFolder.h"

namespace {

using platform::Json;
using Store = platform::PurchasingService;

constexpr int kGoldRow = 3;     // a coin pack
constexpr int kPackRow = 16;    // a bundle of coins and boosters
constexpr int kBundleRow = 21;  // a non-consumable
// Held as strings so that they compare directly with the entries in `answers`.
const std::string kPaid(MsgName::MSG_IAP_PAY_SUCESS);
const std::string kFailed(MsgName::MSG_IAP_PAY_FAIL);

// Launches of the game on one device: each Launch ends the engine and starts the game's purchase
// start-up anew on the same data folder (preferences and the store's ledger), without the shop.
class IAPManagerTest : public ::testing::Test {
  protected:
    // The registered handlers capture this fixture, so they are cancelled before the engine and
    // the singletons are taken down.
    ~IAPManagerTest() override {
        MsgDispatcher::CancelLogicMsg(&receiver, MsgName::MSG_IAP_PAY_SUCESS);
        MsgDispatcher::CancelLogicMsg(&receiver, MsgName::MSG_IAP_PAY_FAIL);
        engine_.reset();
        ResetSingletons();
        ShopServices::Set({});
        platform::SdkScript::Clear();
        TimeUtils::SetClock({});
    }

    // The saved preferences a launch finds, written before it starts.
    void Prepare(const std::string& key, const std::string& text) {
        // A bare engine is started just to reach the preference store. Save has to come before the
        // next Launch, which ends this engine and reads the folder again.
        Restart();
        engine_->preferences().SetString(key, text);
        engine_->preferences().Save();
    }

    // `script` tells the store what to report, how its start-up ends and how purchases turn out.
    // It is set before the engine is rebuilt, so the new store starts with it. With `frames` at 0
    // the test gets control before the store's start-up has finished.
    void Launch(Json script = Json::object(), int frames = 5) {
        platform::SdkScript::Set(std::move(script));
        Restart();
        GameStartup::InstallServices();
        ShopLayer::Install();
        ShopScreens::Register();
        platform::RegisterUiComponents();
        RegisterFrameworkComponents();
        GameStartup::CreateSceneRoots();
        // Set after Install, so that this recorder is the hook in the slot when a pack is
        // delivered.
        ServiceSlot<ShopServices>::Members().PackBought = [this](int id) { packsBought.push_back(id); };
        platform::SceneObject::Create("Main")->AddComponent<ThirdPluginManager>()->InitIAP();
        // Answers from an earlier launch in the same test are dropped, while `packsBought` keeps
        // growing. The handlers are registered before the first frame, so answers sent during the
        // start-up frames are caught too.
        answers.clear();
        for (const std::string_view name : {MsgName::MSG_IAP_PAY_SUCESS, MsgName::MSG_IAP_PAY_FAIL}) {
            MsgDispatcher::RegisterMsg(
                &receiver, name, [this, name](const VoidDelegate::Params&) { answers.emplace_back(name); });
        }
        Frames(frames);
    }
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) engine_->Step();
    }
    static bool Waiting() { return DialogMgr::Instance().isShowDialog(DialogName::DialogBuyWait); }
    static std::string LastToast() {
        const auto& toasts = platform::AndroidDevice::Current().toasts().shown();
        return toasts.empty() ? std::string() : toasts.back().text;
    }

    static IAPManager& iap() { return IAPManager::Instance(); }
    static std::string Saved(std::string_view key) {
        return platform::Engine::Current().preferences().GetString(key);
    }
    // Returns a copy, which a test can alter without touching the table. The id must exist,
    // because the lookup result is dereferenced directly.
    static PurchasesConfig Row(int id) { return *PurchasesConfig::Get(id); }
    // A record is JSON text inside JSON: the outer object maps the table id to a string which
    // itself holds the record. RecordOf(3, 1) gives a key "3" whose string contains TableID 3 and
    // Status 1. Without a transaction the TransactionOrderID field is left out altogether rather
    // than written empty.
    static std::string RecordOf(int tableId, int status, const std::string& transaction = {}) {
        Json record{{"TableID", tableId}, {"Status", status}, {"Currency", "USD"}, {"Price", "$4.99"}};
        if (!transaction.empty()) record["TransactionOrderID"] = transaction;
        return platform::DumpJson(Json{{std::to_string(tableId), platform::DumpJson(record)}});
    }
    // The extra braces make "report" an array with one object in it, so the store reports a single
    // purchase at start-up.
    static Json Reports(const std::string& product, const std::string& transaction) {
        return Json{{"store", {{"report", {{{"product", product}, {"transaction", transaction}}}}}}};
    }

    // Has no behaviour of its own; it serves as the identity under which handlers are registered
    // and cancelled.
    struct Receiver : IMsgReceiver {};
    Receiver receiver;
    std::vector<std::string> answers;  // "MSG_IAP_PAY_SUCESS" / "MSG_IAP_PAY_FAIL", in order
    std::vector<int> packsBought;

  private:
    void Restart() {
        // The old engine ends before the singletons are reset and the new one is built, so two
        // engines never share the folder.
        engine_.reset();
        ResetSingletons();
        engine_ = std::make_unique<platform::Engine>(platform::EngineOptions{.dataDir = folder_.path()});
    }

    // Declared before the engine, so that it is destroyed after it and the folder outlives its
    // user.
    TempFolder folder_;
    std::unique_ptr<platform::Engine> engine_;
};

TEST_F(IAPManagerTest, AnOpenRecordIsWrittenBackAsInterruptedWithItsTextsKept) {
    // Status 0 is an order still open when the game ended. The euro sign and the decimal comma
    // check that the price is kept as text and not parsed as a number.
    Prepare("IAPInfos_OrderingStates",
            R"({"5":"{\"TableID\":5,\"Status\":0,\"Currency\":\"EUR\",\"Price\":\"4,99 €\"}"})");
    Launch();
    // Only the status differs, 0 having become 1, which the manager reads as QuitInPay.
    EXPECT_EQ(Saved("IAPInfos_OrderingStates"),
              R"({"5":"{\"TableID\":5,\"Status\":1,\"Currency\":\"EUR\",\"Price\":\"4,99 €\"}"})");
    ASSERT_TRUE(iap().m_OrderingStates().contains(5));
    EXPECT_EQ(iap().m_OrderingStates().at(5).Status, IAPOrderStatus::QuitInPay);
    EXPECT_TRUE(iap().InitSuccess());
}

TEST_F(IAPManagerTest, AReportedPaymentRecordIsDeliveredOnceTheStoreIsUp) {
    // Status 2 with a transaction id is enough for delivery: the launch below has no store report,
    // so the record alone brings the reward.
    Prepare("IAPInfos_OrderingStates", RecordOf(kGoldRow, 2, "GPA.1"));
    Launch();
    EXPECT_EQ(DataManager::GetGold(), 1000 + Row(kGoldRow).Reward);
    EXPECT_EQ(Saved("IAPInfos_FinishedOrderIDs"), R"(["GPA.1"])");
    EXPECT_EQ(Saved("IAPInfos_OrderingStates"), "{}");
    const auto& toasts = platform::AndroidDevice::Current().toasts().shown();
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back().text, LanguageManager::GetStr(1079));
    // By now the record is gone and GPA.1 is listed as finished, so this launch has nothing to
    // deliver.
    Launch();
    EXPECT_EQ(DataManager::GetGold(), 1000 + Row(kGoldRow).Reward) << "delivered once";
}

TEST_F(IAPManagerTest, AnUnfinishedPurchaseIsDeliveredOnceWithOrWithoutItsRecord) {
    struct Case {
        const char* name;
        std::string records;
    };
    for (const Case& c : {Case{"interrupted record", RecordOf(kGoldRow, 1)}, Case{"no record", "{}"}}) {
        SCOPED_TRACE(c.name);
        Prepare("IAPInfos_OrderingStates", c.records);
        Prepare("IAPInfos_FinishedOrderIDs", "");
        // Read in each round, because the second case starts with the gold the first one earned.
        const int before = DataManager::GetGold();
        Launch(Reports(Row(kGoldRow).AndroidProductID, std::string("GPA.") + c.name));
        const int gold = DataManager::GetGold();
        EXPECT_EQ(gold, before + Row(kGoldRow).Reward);
        EXPECT_EQ(Saved("IAPInfos_FinishedOrderIDs"), Json({std::string("GPA.") + c.name}).dump());
        EXPECT_EQ(Saved("IAPInfos_OrderingStates"), "{}");
        // A finished ledger entry has been confirmed to the store, which is why the plain launch
        // below gets no report of it.
        for (const Store::Transaction& t : Store::Current().Ledger()) EXPECT_TRUE(t.finished) << t.id;
        Launch();  // the store has nothing left to report
        EXPECT_EQ(DataManager::GetGold(), gold);
        // Here the store does report the same transaction id again. The saved list of finished ids
        // is what stops a second reward, and the list must not gain a duplicate either.
        Launch(Reports(Row(kGoldRow).AndroidProductID, std::string("GPA.") + c.name));
        EXPECT_EQ(DataManager::GetGold(), gold) << "a finished transaction reported again gives nothing";
        EXPECT_EQ(Saved("IAPInfos_FinishedOrderIDs"), Json({std::string("GPA.") + c.name}).dump());
    }
}

TEST_F(IAPManagerTest, APackDeliveredWithoutTheShopBringsItsItemsAndIsRecordedAsBought) {
    const PurchasesConfig pack = Row(kPackRow);
    ASSERT_EQ(pack.RewardType, "Pack");
    Launch(Reports(pack.AndroidProductID, "GPA.pack"));
    EXPECT_EQ(DataManager::GetGold(), 1000 + pack.Reward);
    // The pack's id reaches the hook once, in addition to the coins and items that the manager
    // grants itself.
    EXPECT_EQ(packsBought, std::vector<int>{kPackRow});
    // "1001_5", "1002_5", "1003_5", "1004_5", "1008_2"
    EXPECT_EQ(DataManager::GetBomb(), 5);
    EXPECT_EQ(DataManager::GetFire(), 5);
    // Of the five entries only 1008 has a count of two, so this value also shows that counts are
    // not mixed up between items.
    EXPECT_EQ(DataManager::GetFrozen(), 2);
    EXPECT_EQ(DataManager::GetClock(), 0);
}

TEST_F(IAPManagerTest, AProductWeDoNotSellIsSetAsideAndGrantsNothing) {
    Launch();
    Store::Product other;
    other.definition.id = "someone_elses_product";
    other.hasReceipt = true;
    other.transactionID = "GPA.other";
    // The product is handed over directly, as the store would do it. Complete tells the store to
    // stop reporting it, and the transaction id goes into a separate list of failed orders, so it
    // never counts as a delivery.
    EXPECT_EQ(iap().ProcessPurchase(other), Store::ProcessingResult::Complete);
    EXPECT_EQ(DataManager::GetGold(), 1000);
    EXPECT_EQ(Saved("IAPInfos_FinishedFailedOrderIDs"), R"(["GPA.other"])");
}

TEST_F(IAPManagerTest, DeliveriesKeepTheirStatistics) {
    int64_t now = 1'700'000'000;
    // The clock reads `now` by reference, so changing the variable moves the time for later
    // launches.
    TimeUtils::SetClock([&] { return std::chrono::system_clock::time_point(std::chrono::seconds(now)); });
    Launch(Reports(Row(kGoldRow).AndroidProductID, "GPA.a"));
    EXPECT_EQ(Saved("IAPInfos_FinishedOrderFirstTime"), Saved("IAPInfos_FinishedOrderLatestTime"));
    EXPECT_NE(Saved("IAPInfos_FinishedOrderFirstTime"), "");
    // An interval needs two deliveries, so after the first one the key must not exist at all.
    EXPECT_FALSE(
        platform::Engine::Current().preferences().HasKey("IAPInfos_FinishedOrderLatestTimeInterval"));
    const std::string first = Saved("IAPInfos_FinishedOrderFirstTime");
    now += 100;
    Launch(Reports(Row(kPackRow).AndroidProductID, "GPA.b"));
    platform::PreferenceStore& prefs = platform::Engine::Current().preferences();
    // The second delivery comes 100 seconds after the first, and the first time stays as it was
    // while the count and the money add up over both launches.
    EXPECT_EQ(Saved("IAPInfos_FinishedOrderLatestTimeInterval"), "100");
    EXPECT_EQ(Saved("IAPInfos_FinishedOrderFirstTime"), first);
    EXPECT_EQ(prefs.GetInt("IAPInfos_FinishedOrderTotalCount"), 2);
    EXPECT_FLOAT_EQ(prefs.GetFloat("IAPInfos_FinishedOrderTotalMoney"),
                    Row(kGoldRow).Price + Row(kPackRow).Price);
}

TEST_F(IAPManagerTest, SavedDataThatDoesNotParseIsKeptAsideAndTheRestLoads) {
    // Three entries with different fates: "5" holds text that is no record, "x" is not a table id,
    // and "6" is sound and must load despite its neighbours.
    Prepare("IAPInfos_OrderingStates",
            R"({"5":"not a record","x":"{}","6":")" +
                std::string(R"({\"TableID\":6,\"Status\":1,\"Currency\":\"USD\",\"Price\":\"$1\"}"})"));
    Launch();
    EXPECT_TRUE(iap().m_OrderingStates().contains(6));
    EXPECT_EQ(iap().m_OrderingStates().size(), 1u);
    EXPECT_EQ(Saved("IAPInfos_OrderingStates_Damaged"), R"({"5":"not a record","x":"{}"})");

    // Now the whole text fails to parse, so there are no entries to sort out. It is kept under the
    // key "*" and joins the two damaged entries from the first launch instead of replacing them.
    Prepare("IAPInfos_OrderingStates", "{broken");
    Launch();
    EXPECT_TRUE(iap().m_OrderingStates().empty());
    EXPECT_EQ(Saved("IAPInfos_OrderingStates_Damaged"), R"({"5":"not a record","x":"{}","*":"{broken"})");
}

TEST_F(IAPManagerTest, AFailedStoreStartLeavesPurchasesOff) {
    Launch(Json{{"store", {{"init", "AppNotKnown"}}}});
    EXPECT_FALSE(iap().InitSuccess());
    EXPECT_FALSE(iap().NeedLogin);
    // Product details come from the store, so a valid table row has none when the store did not
    // start.
    EXPECT_FALSE(iap().__GetProductInfo(kGoldRow).has_value());
}

// Positions count from one: with N rows, 1 to N are valid, while 0 and N + 1 give no row instead
// of reading past the table.
TEST_F(IAPManagerTest, TheProductTableIsAddressedByPosition) {
    Launch();
    EXPECT_EQ(iap().m_PurchaseTableDatas().size(), PurchasesConfig::Datas().size());
    ASSERT_TRUE(iap().__GetPurchaseTableData(kGoldRow).has_value());
    EXPECT_EQ(iap().__GetPurchaseTableData(kGoldRow)->ProductID(), Row(kGoldRow).AndroidProductID);
    EXPECT_FALSE(iap().__GetPurchaseTableData(0).has_value());
    EXPECT_FALSE(iap().__GetPurchaseTableData(static_cast<int>(PurchasesConfig::Datas().size()) + 1));
    const auto product = iap().__GetProductInfo(kGoldRow);
    ASSERT_TRUE(product.has_value());
    EXPECT_TRUE(product->availableToPurchase);
    EXPECT_FALSE(product->metadata.localizedPriceString.empty());
    // Both a row with no time left to count and an id outside the table answer 0, so a caller
    // can't tell them apart by this value.
    EXPECT_EQ(iap().GetLeftSecondByTableID(kGoldRow), 0);
    EXPECT_EQ(iap().GetLeftSecondByTableID(-1), 0);
}

TEST_F(IAPManagerTest, EveryPayIsAnsweredOnceWithItsToastAndTheOverlayCloses) {
    struct Case {
        const char* outcome;
        std::vector<std::string> answers;
        int toast;
        int reward;
    };
    const int reward = Row(kGoldRow).Reward;
    // Each case lists the scripted outcome, the answer expected, the toast's text id and the coins
    // gained. The three ways to fail look the same to the player: one failure answer, text 1080
    // and no coins.
    for (const Case& c :
         {Case{"success", {kPaid}, 1079, reward}, Case{"cancel", {kFailed}, 1080, 0},
          Case{"decline", {kFailed}, 1080, 0}, Case{"SignatureInvalid", {kFailed}, 1080, 0}}) {
        SCOPED_TRACE(c.outcome);
        Launch(Json{{"store", {{"purchases", {c.outcome}}}}});
        const int gold = DataManager::GetGold();
        iap().Pay(Row(kGoldRow));
        // The overlay opens within Pay itself, before any frame has run; the store's answer then
        // closes it within three frames.
        EXPECT_TRUE(Waiting());
        Frames(3);
        EXPECT_EQ(answers, c.answers);
        EXPECT_FALSE(Waiting());
        EXPECT_EQ(LastToast(), LanguageManager::GetStr(c.toast));
        EXPECT_EQ(DataManager::GetGold(), gold + c.reward);
        // The record is removed after a failure as well as after a success, so no outcome leaves
        // an open order for the next launch.
        EXPECT_EQ(Saved("IAPInfos_OrderingStates"), "{}");
    }
}

TEST_F(IAPManagerTest, APendingPaymentIsAnsweredAtOnceAndDeliveredWhenBought) {
    Launch(Json{{"store", {{"purchases", {"pending"}}}}});
    const int gold = DataManager::GetGold();
    iap().Pay(Row(kGoldRow));
    Frames(3);
    // A pending payment is answered as failed, which frees the player from waiting. That answer is
    // not final, since the reward still comes if the purchase goes through later.
    EXPECT_EQ(answers, std::vector<std::string>{kFailed});
    EXPECT_EQ(LastToast(), LanguageManager::GetStr(1080));
    // Turns the pending time into frames at 60 a second, with five to spare; two seconds, for
    // instance, would give 125 frames.
    Frames(static_cast<int>(Store::Current().script().pendingSeconds * 60) + 5);
    EXPECT_EQ(DataManager::GetGold(), gold + Row(kGoldRow).Reward);
    EXPECT_EQ(LastToast(), LanguageManager::GetStr(1079));
    Launch();
    EXPECT_EQ(DataManager::GetGold(), gold + Row(kGoldRow).Reward) << "delivered once";
}

TEST_F(IAPManagerTest, PayingWithoutAStoreFailsAtOnce) {
    struct Case {
        const char* name;
        Json script;
        int frames;
    };
    for (const Case& c :
         {Case{"before initialisation", Json::object(), 0},
          Case{"after a failed initialisation", Json{{"store", {{"init", "PurchasingUnavailable"}}}}, 5}}) {
        SCOPED_TRACE(c.name);
        Launch(c.script, c.frames);
        std::vector<IAPFailedReason> reasons;
        // The listener is bound to no scene object and captures a local of this loop, so it is
        // removed by hand at the end of each round.
        iap().IAPPayFailedEvent.AddListener(platform::kUnbound,
                                            [&](int, IAPFailedReason reason) { reasons.push_back(reason); });
        iap().Pay(Row(kGoldRow));
        // No frame has been stepped since Pay, so the event and the message are both sent within
        // the call.
        EXPECT_EQ(reasons, std::vector<IAPFailedReason>{IAPFailedReason::NetErrorBeforeBuy});
        EXPECT_EQ(answers, std::vector<std::string>{kFailed});
        EXPECT_FALSE(Waiting());
        iap().IAPPayFailedEvent.RemoveAllListeners();
    }
}

TEST_F(IAPManagerTest, AProductOutsideTheTableFailsAndClosesTheOverlay) {
    Launch();
    PurchasesConfig unknown = Row(kGoldRow);
    // Only the id is wrong, one past the last row, while the product fields remain those of a real
    // row. The failure therefore shows that Pay looks the product up by its id.
    unknown.Id = static_cast<int>(PurchasesConfig::Datas().size()) + 1;
    iap().Pay(unknown);
    EXPECT_EQ(answers, std::vector<std::string>{kFailed});
    EXPECT_FALSE(Waiting());
}

TEST_F(IAPManagerTest, APayAgainWhileTheFirstIsOpenDropsTheRecordYetTheFirstIsDeliveredOnce) {
    Launch();
    const int gold = DataManager::GetGold();
    iap().Pay(Row(kGoldRow));
    iap().Pay(Row(kGoldRow));  // the overlay was tapped away
    // The second Pay fails at once and takes the shared record with it, but the first purchase is
    // still under way in the store.
    EXPECT_EQ(answers, std::vector<std::string>{kFailed});
    Frames(3);
    // The first purchase is paid out without its record, so the answers arrive in the reverse
    // order of the calls.
    EXPECT_EQ(answers, (std::vector<std::string>{kFailed, kPaid}));
    EXPECT_EQ(DataManager::GetGold(), gold + Row(kGoldRow).Reward);
    iap().Pay(Row(kGoldRow));  // a third starts anew
    Frames(3);
    EXPECT_EQ(DataManager::GetGold(), gold + 2 * Row(kGoldRow).Reward);
    // Three calls leave two transactions, because the second one never became a purchase.
    EXPECT_EQ(Store::Current().Ledger().size(), 2u);
}

TEST_F(IAPManagerTest, AnOwnedNonConsumableIsNotPaidForAgain) {
    Launch(Reports(Row(kBundleRow).AndroidProductID, "GPA.bundle"));
    const int gold = DataManager::GetGold();
    // Ownership is known as soon as the reported purchase has been delivered.
    EXPECT_TRUE(iap().HasNonConsumeProduct(kBundleRow));
    Launch();  // a new run knows it by its receipt
    iap().Pay(Row(kBundleRow));
    Frames(3);
    EXPECT_EQ(answers, std::vector<std::string>{kFailed});
    EXPECT_EQ(DataManager::GetGold(), gold);
    // The ledger still has one entry, so the refused Pay started no new purchase.
    EXPECT_EQ(Store::Current().Ledger().size(), 1u);
}

TEST_F(IAPManagerTest, APendingReceiptIsDeliveredOnceWhenItsProductIsPaidFor) {
    struct Case {
        const char* name;
        std::string records;
    };
    for (const Case& c : {Case{"matched by product", RecordOf(kGoldRow, 1)}, Case{"no record", "{}"}}) {
        SCOPED_TRACE(c.name);
        Prepare("IAPInfos_OrderingStates", c.records);
        // Read before the launch, so the check further down would also notice a reward given at
        // start-up, when the store has no payment to show for the interrupted record.
        const int gold = DataManager::GetGold();
        Launch();
        const std::string transaction = std::string("GPA.pending.") + c.name;
        // Puts a paid but unfinished transaction into the running store, after its start-up
        // reports are over. Pay then has to deliver this one, giving a single reward.
        Store::Current().AddPaid(Row(kGoldRow).AndroidProductID, transaction);
        iap().Pay(Row(kGoldRow));
        Frames(3);
        EXPECT_EQ(answers, std::vector<std::string>{kPaid});
        EXPECT_EQ(DataManager::GetGold(), gold + Row(kGoldRow).Reward);
        EXPECT_EQ(Saved("IAPInfos_OrderingStates"), "{}");
        const auto ledger = Store::Current().Ledger();
        EXPECT_TRUE(ledger.back().finished) << "confirmed once delivered";
        Launch();
        EXPECT_EQ(DataManager::GetGold(), gold + Row(kGoldRow).Reward);
    }
}

TEST_F(IAPManagerTest, ABuyerTellsTheStoreIsNotReadyAndDoesNotPay) {
    Launch(Json{{"store", {{"init", "PurchasingUnavailable"}}}});
    // Unlike Pay, which answers a missing store with a failure message, this entry point only
    // shows a toast and returns false. With no answer sent, a caller must go by the return value.
    EXPECT_FALSE(IAPManager::PayIfReady(Row(kGoldRow)));
    EXPECT_EQ(LastToast(), LanguageManager::GetStr(1078));
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(answers.empty());
}

TEST_F(IAPManagerTest, ARestoreIsAnsweredThroughItsEventAndItsCallback) {
    Launch();
    std::vector<bool> heard;
    // Not tied to a scene object and capturing a local, so the test removes the listener itself at
    // the end.
    iap().IAPTransactionsRestoredEvent.AddListener(platform::kUnbound, [&](bool ok) { heard.push_back(ok); });
    bool called = false;
    iap().Restore([&](bool) { called = true; });
    Frames(2);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(called);
    iap().IAPTransactionsRestoredEvent.RemoveAllListeners();
}

}  // namespace
