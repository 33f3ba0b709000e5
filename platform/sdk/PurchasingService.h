#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/sdk/SdkJournal.h"
#include "platform/sdk/SdkStateFile.h"

namespace platform {

// The desktop stand-in for the store's purchasing client. The game initialises it with its product
// ids and a listener; the store answers frames later: initialised (or failed), then every paid
// purchase not yet finished, reported one by one. A reported purchase is finished when the listener
// answers Complete or the game confirms it; until then it is reported again after each initialisation.
//
// Titles, prices and currencies come from the catalogue (kCatalogueFile under the assets root); a
// product missing from it is not available to purchase. The ledger (kLedgerFile in the data folder,
// kept across runs) holds every paid transaction and whether it is finished; a non-consumable's
// receipt stays once paid. Every call goes to the journal.
//
// The --sdk-script entry "store" (all members optional):
//
//     {
//       "report":    [{"product": ID, "transaction": T}],   paid purchases added to the ledger and
//                                                          reported at this initialisation, finished or not
//       "purchases": ["success" | "cancel" | "decline" |   the next purchases' outcomes, in order
//                     "pending" | a failure reason name],  (then success); "pending": reason 1 now,
//                                                          bought pendingSeconds later
//       "init":      "ok" | "PurchasingUnavailable" |      how initialisation ends (default "ok")
//                    "NoProductsAvailable" | "AppNotKnown",
//       "killAt":    "started" | "paid" |                  the process ends at once there, as in a crash:
//                    "beforeReport" | "afterComplete"      a purchase opened, its payment kept, before the
//                                                          report, after the store finished a purchase
//     }
//
// Main thread only; answers are bound to the listener's owner and dropped with it or the engine.
class PurchasingService {
  public:
    static constexpr std::string_view kJournalFile = "store_journal.jsonl";
    static constexpr std::string_view kLedgerFile = "store_ledger.json";
    static constexpr std::string_view kCatalogueFile = "Store/catalogue.json";
    static constexpr Stage kStage = Stage::FrameEnd;

    // The store's own numbering.
    enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };
    enum class InitializationFailureReason {
        PurchasingUnavailable = 0,
        NoProductsAvailable = 1,
        AppNotKnown = 2
    };
    enum class PurchaseFailureReason {
        PurchasingUnavailable = 0,
        ExistingPurchasePending = 1,
        ProductUnavailable = 2,
        SignatureInvalid = 3,
        UserCancelled = 4,
        PaymentDeclined = 5,
        DuplicateTransaction = 6,
        Unknown = 7,
    };
    static std::string_view NameOf(InitializationFailureReason reason);
    static std::string_view NameOf(PurchaseFailureReason reason);
    // What the listener answers for a reported purchase: Complete finishes it.
    enum class ProcessingResult { Complete, Pending };

    struct ProductDefinition {
        std::string id;
        ProductType type = ProductType::Consumable;
    };
    struct ProductMetadata {
        std::string localizedTitle;
        std::string localizedDescription;
        std::string isoCurrencyCode;
        double localizedPrice = 0;
        std::string localizedPriceString;
    };
    struct Product {
        ProductDefinition definition;
        ProductMetadata metadata;
        bool availableToPurchase = false;
        // A paid consumable not yet finished, or a paid non-consumable.
        bool hasReceipt = false;
        std::string transactionID;
        std::string receipt;
    };

    struct Listener {
        std::function<void()> initialized;
        std::function<void(InitializationFailureReason reason, const std::string& message)> initializeFailed;
        std::function<ProcessingResult(const Product& product)> processPurchase;
        std::function<void(const Product& product, PurchaseFailureReason reason)> purchaseFailed;
    };

    // A purchase's scripted outcome: bought, or failed with a reason (pending: reason 1, bought later).
    struct Outcome {
        bool bought = true;
        bool pending = false;
        PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    };
    enum class KillPoint { None, Started, Paid, BeforeReport, AfterComplete };
    struct Script {
        std::optional<InitializationFailureReason> initFailure;
        std::deque<Outcome> purchases;  // then success
        KillPoint killAt = KillPoint::None;
        double pendingSeconds = 3.0;
    };

    static PurchasingService& Current();
    // Takes the current script file's entry "store" (SdkScript) over the defaults; its reports join
    // the ledger at once.
    explicit PurchasingService(Engine& engine);
    void RunStage() {}

    Script& script() { return script_; }
    // Applies a script entry "store" (see above); a member it does not know is logged and ignored.
    void ApplyEntry(const Json& entry);
    // Adds a paid transaction to the ledger (kept unless it is there already) and marks it to be
    // reported at the next initialisation even when finished.
    void AddPaid(std::string_view productId, std::string_view transaction);

    // Starts initialisation; the listener hears the answer a frame later, then each report.
    void Initialize(std::vector<ProductDefinition> products, const Living& owner, Listener listener);
    bool initialized() const { return initialized_; }
    // A product given at initialisation (with its state now), or none.
    std::optional<Product> product(std::string_view id) const;
    std::vector<Product> products() const;

    // Opens the purchase of a product. With a player at the controls, a sheet shows its title and
    // price and its buttons (Pay, Cancel, Decline, Pending) choose the outcome; otherwise the script
    // does, reported a frame later.
    void InitiatePurchase(std::string_view productId);
    // Finishes the purchase the product's receipt holds.
    void ConfirmPendingPurchase(const Product& product);
    // Answers, a frame later, whether the restore went through.
    void RestoreTransactions(std::function<void(bool success)> restored);
    // The description of the latest purchase failure, empty before one.
    const std::string& lastFailureDescription() const { return lastFailure_; }

    // Paid transactions of the ledger, finished or not, oldest first.
    struct Transaction {
        std::string id;
        std::string product;
        bool finished = false;
    };
    std::vector<Transaction> Ledger() const;
    std::vector<Json> Journal() const { return journal_.Read(); }

  private:
    void Note(std::string_view call, Json extra = Json::object());
    void Later(std::function<void()> action, double seconds = 0);
    void ReportUnfinished();
    void Report(const std::string& transaction);
    void Finish(const std::string& transaction);
    void Pay(const std::string& productId);
    void Resolve(const Product& product, Outcome outcome);
    // With a player at the controls: the purchase sheet, whose buttons choose the outcome.
    void OpenSheet(const Product& product);
    Product Describe(const ProductDefinition& definition) const;
    const ProductDefinition* DefinitionOf(std::string_view id) const;
    void KillIf(KillPoint point);
    Json LoadLedger() const;
    void SaveLedger();

    Engine& engine_;
    SdkJournal journal_;
    SdkStateFile ledgerFile_;
    Json ledger_;  // {"next": n, "transactions": [{"id", "product", "finished"}]}, saved at every change
    Json catalogue_;
    Script script_;
    std::vector<std::string> reportAnyway_;  // scripted reports, finished or not
    std::vector<ProductDefinition> definitions_;
    Ref<const Living> owner_;
    Listener listener_;
    bool initialized_ = false;
    std::string lastFailure_;
};

}  // namespace platform
