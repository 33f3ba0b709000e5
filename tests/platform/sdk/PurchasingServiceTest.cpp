/*
 * Runs the store through whole launches of the game and checks what reaches its listener. Launch
 * puts a script in place, restarts the engine and registers a new listener, whose callbacks fill
 * reports, failures, initialized and initFailure for that launch alone. The data folder outlives
 * each engine, so a second Launch shows what the first one saved. The answer given to Launch
 * decides whether a reported purchase is finished at once or stays pending.
 */
#include "platform/sdk/PurchasingService.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "SdkRun.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/SdkScript.h"

using platform::Json;
using platform::PurchasingService;
using Reason = PurchasingService::PurchaseFailureReason;
using Result = PurchasingService::ProcessingResult;

namespace {

// A game that registers two products and answers every report as `answer` says.
class PurchasingServiceTest : public ::testing::Test {
  protected:
    // The script is static and outlives the fixture, so without this it would carry over into the
    // next test.
    ~PurchasingServiceTest() override { platform::SdkScript::Clear(); }

    // Asked for on each call, so that no reference is held across a Restart, which replaces the
    // engine.
    PurchasingService& store() { return PurchasingService::Current(); }

    // A new launch on the same device: the engine anew, the script applied, the store initialised.
    void Launch(Json script = Json::object(), Result answer = Result::Complete) {
        // The script goes in before the restart, so it is already there whenever the new engine's
        // store reads it.
        platform::SdkScript::Set(Json{{"store", std::move(script)}});
        run.Restart();
        reports.clear();
        failures.clear();
        initialized = false;
        initFailure.reset();
        owner = platform::SceneObject::Create("Game");
        PurchasingService::Listener listener;
        listener.initialized = [this] { initialized = true; };
        listener.initializeFailed = [this](PurchasingService::InitializationFailureReason reason,
                                           const std::string&) { initFailure = reason; };
        // The answer is captured by value because the listener outlives this call: purchases
        // reported in later frames still get it.
        listener.processPurchase = [this, answer](const PurchasingService::Product& product) {
            EXPECT_TRUE(product.hasReceipt);
            reports.push_back(product.transactionID);
            return answer;
        };
        listener.purchaseFailed = [this](const PurchasingService::Product&, Reason reason) {
            failures.push_back(reason);
        };
        // The third product is registered although the catalogue lacks it, which gives the tests a
        // product that is known but cannot be bought.
        store().Initialize({{"500_coins", PurchasingService::ProductType::Consumable},
                            {"bundle_starter", PurchasingService::ProductType::NonConsumable},
                            {"not_in_the_catalogue", PurchasingService::ProductType::Consumable}},
                           *owner, std::move(listener));
        // The callbacks of initialisation and the scripted reports have come by the end of these
        // frames, so tests can check right after Launch.
        Frames(3);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) run.engine().Step();
    }
    // The extra braces make a list of one report: product 500_coins with transaction T1 gives
    // {"report": [{"product": "500_coins", "transaction": "T1"}]}.
    static Json Report(const std::string& product, const std::string& transaction) {
        return Json{{"report", {{{"product", product}, {"transaction", transaction}}}}};
    }

    SdkRun run;
    platform::SceneObject* owner = nullptr;
    bool initialized = false;
    std::optional<PurchasingService::InitializationFailureReason> initFailure;
    std::vector<std::string> reports;
    std::vector<Reason> failures;
};

TEST_F(PurchasingServiceTest, ProductsCarryTheCataloguesPricesOnceInitialised) {
    Launch();
    EXPECT_TRUE(initialized);
    const auto coins = store().product("500_coins");
    ASSERT_TRUE(coins.has_value());
    EXPECT_TRUE(coins->availableToPurchase);
    EXPECT_EQ(coins->metadata.isoCurrencyCode, "USD");
    EXPECT_EQ(coins->metadata.localizedPriceString, "$0.99");
    EXPECT_FALSE(coins->hasReceipt);
    // A registered product is found even when it is unavailable; an id that was not registered
    // gives no value at all.
    EXPECT_FALSE(store().product("not_in_the_catalogue")->availableToPurchase);
    EXPECT_FALSE(store().product("never_registered").has_value());
}

TEST_F(PurchasingServiceTest, AnUnfinishedPurchaseIsReportedAtEveryStartUntilItIsFinished) {
    Launch(Report("500_coins", "T1"), Result::Pending);
    EXPECT_EQ(reports, std::vector<std::string>{"T1"});
    EXPECT_TRUE(store().product("500_coins")->hasReceipt);
    // This script holds no report, so T1 can only come from what the first launch saved.
    Launch(Json::object(), Result::Complete);
    EXPECT_EQ(reports, std::vector<std::string>{"T1"}) << "kept across runs";
    EXPECT_FALSE(store().product("500_coins")->hasReceipt) << "a finished consumable is consumed";
    Launch();
    EXPECT_TRUE(reports.empty());
    Launch(Report("500_coins", "T1"));
    EXPECT_EQ(reports, std::vector<std::string>{"T1"}) << "a scripted report comes, finished or not";
    // T1 was reported in three of the four launches, yet the ledger holds it once.
    ASSERT_EQ(store().Ledger().size(), 1u);
}

TEST_F(PurchasingServiceTest, AConfirmedPurchaseIsFinishedAndANonConsumablesReceiptStays) {
    Launch(Json{{"report",
                 {{{"product", "500_coins"}, {"transaction", "T1"}},
                  {{"product", "bundle_starter"}, {"transaction", "T2"}}}}},
           Result::Pending);
    // Confirming finishes a purchase that was answered with Pending. Both products are registered,
    // so the optionals can be dereferenced.
    store().ConfirmPendingPurchase(*store().product("500_coins"));
    store().ConfirmPendingPurchase(*store().product("bundle_starter"));
    Launch();
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(store().product("500_coins")->hasReceipt);
    const auto bundle = store().product("bundle_starter");
    EXPECT_TRUE(bundle->hasReceipt);
    EXPECT_EQ(bundle->transactionID, "T2");
}

TEST_F(PurchasingServiceTest, AScriptedInitialisationFailureReportsNothing) {
    // A report is scripted as well, so the empty list below shows that the failure held it back.
    Launch(Json{{"init", "NoProductsAvailable"},
                {"report", {{{"product", "500_coins"}, {"transaction", "T1"}}}}});
    EXPECT_FALSE(initialized);
    EXPECT_EQ(initFailure, PurchasingService::InitializationFailureReason::NoProductsAvailable);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(store().initialized());
}

TEST_F(PurchasingServiceTest, PurchasesMeetTheirScriptedOutcomes) {
    Launch(Json{{"purchases", {"cancel", "decline", "pending", "SignatureInvalid"}}});
    // Outcomes are used up in order, one for each purchase. The first four calls take the four
    // entries and the fifth finds none left.
    for (int i = 0; i < 5; ++i) store().InitiatePurchase("500_coins");
    store().InitiatePurchase("not_in_the_catalogue");
    Frames(2);
    EXPECT_EQ(failures, (std::vector<Reason>{Reason::UserCancelled, Reason::PaymentDeclined,
                                             Reason::ExistingPurchasePending, Reason::SignatureInvalid,
                                             Reason::ProductUnavailable}));
    EXPECT_EQ(reports.size(), 1u) << "the fifth purchase succeeds by default";
    // Frames are counted at sixty a second with five to spare: a wait of 2 seconds would give 125
    // frames.
    Frames(static_cast<int>(store().script().pendingSeconds * 60) + 5);
    EXPECT_EQ(reports.size(), 2u) << "the pending purchase is bought later";
}

TEST_F(PurchasingServiceTest, TheScriptCanEndTheProcessBeforeAReport) {
    // The launch runs in a child process, and SIGKILL gives it no chance to run destructors or
    // handlers. The purchase must therefore be on disk before the listener hears of it, and the
    // Launch below can learn of T1 only from the shared data folder.
    EXPECT_EXIT(Launch(Json{{"report", {{{"product", "500_coins"}, {"transaction", "T1"}}}},
                            {"killAt", "beforeReport"}}),
                ::testing::KilledBySignal(SIGKILL), "");
    platform::SdkScript::Clear();
    Launch();
    EXPECT_EQ(reports, std::vector<std::string>{"T1"}) << "the paid purchase was kept before the end";
}

}  // namespace
