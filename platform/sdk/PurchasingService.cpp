/*
 * Describes products from a catalogue file, takes purchases through an on-screen sheet or scripted
 * outcomes, and keeps paid transactions in a ledger saved to disk. A payment is written to the
 * ledger first, then handed to the listener's processPurchase, and marked finished when that
 * returns Complete or the game confirms it later. What is still unfinished is reported again after
 * the next successful Initialize, even in a new process. Initialize must come first, since answers
 * run on timers bound to the owner it is given. Scripted kill points can end the process in
 * between.
 */
#include "platform/sdk/PurchasingService.h"

#include <algorithm>
#include <csignal>
#include <utility>

#include "platform/core/Log.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/Files.h"
#include "platform/loop/EngineService.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/SdkPlayer.h"
#include "platform/sdk/SdkScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuild.h"

namespace platform {
namespace {

constexpr int kSheetOrder = 110;  // above the game's dialogs and the ad pages
constexpr Color kSheetColor{0.96f, 0.96f, 0.97f, 1};
constexpr Color kInk{0.12f, 0.12f, 0.16f, 1};

// The ledger: {"next": n, "transactions": [{"id", "product", "finished"}]}.
constexpr const char* kTransactions = "transactions";
constexpr const char* kNext = "next";

constexpr PurchasingService::PurchaseFailureReason kFailureReasons[] = {
    PurchasingService::PurchaseFailureReason::PurchasingUnavailable,
    PurchasingService::PurchaseFailureReason::ExistingPurchasePending,
    PurchasingService::PurchaseFailureReason::ProductUnavailable,
    PurchasingService::PurchaseFailureReason::SignatureInvalid,
    PurchasingService::PurchaseFailureReason::UserCancelled,
    PurchasingService::PurchaseFailureReason::PaymentDeclined,
    PurchasingService::PurchaseFailureReason::DuplicateTransaction,
    PurchasingService::PurchaseFailureReason::Unknown,
};
constexpr PurchasingService::InitializationFailureReason kInitFailures[] = {
    PurchasingService::InitializationFailureReason::PurchasingUnavailable,
    PurchasingService::InitializationFailureReason::NoProductsAvailable,
    PurchasingService::InitializationFailureReason::AppNotKnown,
};

constexpr std::pair<PurchasingService::KillPoint, std::string_view> kKillPoints[] = {
    {PurchasingService::KillPoint::Started, "started"},
    {PurchasingService::KillPoint::Paid, "paid"},
    {PurchasingService::KillPoint::BeforeReport, "beforeReport"},
    {PurchasingService::KillPoint::AfterComplete, "afterComplete"},
};

std::optional<PurchasingService::KillPoint> KillPointNamed(const std::string& name) {
    for (const auto& [point, text] : kKillPoints) {
        if (text == name) return point;
    }
    return std::nullopt;
}

std::string_view KillPointName(PurchasingService::KillPoint point) {
    for (const auto& [known, text] : kKillPoints) {
        if (known == point) return text;
    }
    return "none";
}

// A file that is missing, does not parse or holds something other than an object gives an empty
// catalogue. Products can still be defined then, but none becomes available, so purchases fail
// with ProductUnavailable.
Json LoadCatalogue() {
    const std::filesystem::path file = AssetsRoot() / PurchasingService::kCatalogueFile;
    const std::optional<std::string> text = ReadFileBytes(file);
    std::optional<Json> catalogue = text ? ParseJson(*text) : std::nullopt;
    if (catalogue && catalogue->is_object()) return *catalogue;
    Log::Error("Store: the catalogue " + file.string() + " cannot be read; no product is available");
    return Json::object();
}

}  // namespace

std::string_view PurchasingService::NameOf(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "";
}

// These texts are also the words a script's "purchases" may use and what the journal and
// lastFailure_ carry, so changing one changes which scripts are understood.
std::string_view PurchasingService::NameOf(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "";
}

PurchasingService& PurchasingService::Current() {
    return ServiceOf<PurchasingService>(Engine::Current());
}

// Members are initialised in the order the class declares them, so ledgerFile_ has to be declared
// before ledger_, which is loaded through it. The script entry is applied last because its
// "report" member adds transactions to the loaded ledger.
PurchasingService::PurchasingService(Engine& engine)
    : engine_(engine),
      journal_(engine.dataDir() / kJournalFile),
      ledgerFile_(engine.dataDir() / kLedgerFile),
      ledger_(LoadLedger()),
      catalogue_(LoadCatalogue()) {
    if (const Json* entry = SdkScript::Entry("store")) ApplyEntry(*entry);
}

void PurchasingService::ApplyEntry(const Json& entry) {
    if (!entry.is_object()) {
        Log::Error("Store: the script's \"store\" entry is not an object; ignored");
        return;
    }
    // A known key whose value is of the wrong kind falls through to the last branch and is logged
    // there like an unknown key.
    for (const auto& [key, value] : entry.items()) {
        if (key == "report" && value.is_array()) {
            for (const Json& report : value) {
                const std::string product = report.is_object() ? report.value("product", "") : "";
                const std::string transaction = report.is_object() ? report.value("transaction", "") : "";
                if (product.empty() || transaction.empty()) {
                    Log::Error("Store: a scripted report needs a product and a transaction: " +
                               DumpJson(report));
                    continue;
                }
                AddPaid(product, transaction);
            }
        } else if (key == "purchases" && value.is_array()) {
            for (const Json& outcome : value) {
                const std::string name = outcome.is_string() ? outcome.get<std::string>() : "";
                if (name == "success") {
                    script_.purchases.push_back({});
                } else if (name == "cancel") {
                    script_.purchases.push_back({false, false, PurchaseFailureReason::UserCancelled});
                } else if (name == "decline") {
                    script_.purchases.push_back({false, false, PurchaseFailureReason::PaymentDeclined});
                } else if (name == "pending") {
                    script_.purchases.push_back(
                        {false, true, PurchaseFailureReason::ExistingPurchasePending});
                } else {
                    const auto* reason =
                        std::find_if(std::begin(kFailureReasons), std::end(kFailureReasons),
                                     [&](PurchaseFailureReason r) { return NameOf(r) == name; });
                    if (reason == std::end(kFailureReasons)) {
                        Log::Error("Store: the scripted purchase outcome " + DumpJson(outcome) +
                                   " is not one it knows; success instead");
                        script_.purchases.push_back({});
                    } else {
                        script_.purchases.push_back({false, false, *reason});
                    }
                }
            }
        } else if (key == "init" && value.is_string()) {
            const std::string name = value.get<std::string>();
            const auto* reason =
                std::find_if(std::begin(kInitFailures), std::end(kInitFailures),
                             [&](InitializationFailureReason r) { return NameOf(r) == name; });
            if (reason != std::end(kInitFailures)) {
                script_.initFailure = *reason;
            } else if (name != "ok") {
                Log::Error("Store: the scripted init " + DumpJson(value) + " is not one it knows; ignored");
            }
        } else if (key == "killAt" && KillPointNamed(value.is_string() ? value.get<std::string>() : "")) {
            script_.killAt = *KillPointNamed(value.get<std::string>());
        } else {
            Log::Error("Store: the script's member \"" + key + "\": " + DumpJson(value) +
                       " is not one it knows; ignored");
        }
    }
}

// Puts in an empty array and a next of 1 where the saved value is absent or of another kind,
// because Pay, AddPaid and Finish use them without checking. The repair stays in memory until the
// next SaveLedger.
Json PurchasingService::LoadLedger() const {
    Json ledger = ledgerFile_.Load();
    if (!ledger.contains(kTransactions) || !ledger[kTransactions].is_array())
        ledger[kTransactions] = Json::array();
    if (!ledger.contains(kNext) || !ledger[kNext].is_number_integer()) ledger[kNext] = 1;
    return ledger;
}

void PurchasingService::SaveLedger() {
    ledgerFile_.Save(ledger_);
}

// Builds fresh copies on each call, so a caller can walk the result while the ledger itself
// changes. Entries that are not objects are left out.
std::vector<PurchasingService::Transaction> PurchasingService::Ledger() const {
    std::vector<Transaction> all;
    for (const Json& t : ledger_[kTransactions]) {
        if (!t.is_object()) continue;
        all.push_back({t.value("id", ""), t.value("product", ""), t.value("finished", false)});
    }
    return all;
}

// Records a payment made outside InitiatePurchase. An id already in the ledger is not added again,
// yet it is still queued in reportAnyway_: one saved as finished in an earlier run stays a single
// finished entry and is reported once more after Initialize.
void PurchasingService::AddPaid(std::string_view productId, std::string_view transaction) {
    Json& transactions = ledger_[kTransactions];
    const bool known = std::any_of(transactions.begin(), transactions.end(),
                                   [&](const Json& t) { return t.value("id", "") == transaction; });
    if (!known) {
        transactions.push_back({{"id", transaction}, {"product", productId}, {"finished", false}});
        SaveLedger();
    }
    reportAnyway_.emplace_back(transaction);
    Note("paid", {{"product", productId}, {"transaction", transaction}, {"known", known}});
}

void PurchasingService::Note(std::string_view call, Json extra) {
    Json entry{{"sdk", "store"}, {"call", call}};
    entry.update(extra);
    journal_.Write(entry);
}

// Without a living owner the action is dropped and nobody is told, so before Initialize a purchase
// or a restore gets no answer.
void PurchasingService::Later(std::function<void()> action, double seconds) {
    const Living* owner = owner_.Get();
    if (!owner) return;
    engine_.timers().After(seconds, *owner, std::move(action));
}

// SIGKILL cannot be caught, so no destructor or exit handler runs and the next start sees just
// what was saved by then. The journal line has to come first for the same reason.
void PurchasingService::KillIf(KillPoint point) {
    if (script_.killAt != point) return;
    Note("killed", {{"at", KillPointName(point)}});
    Log::Info("Store: the process ends here, as the script asks");
    std::raise(SIGKILL);
}

void PurchasingService::Initialize(std::vector<ProductDefinition> products, const Living& owner,
                                   Listener listener) {
    Json ids = Json::array();
    for (const ProductDefinition& p : products)
        ids.push_back({{"id", p.id}, {"type", static_cast<int>(p.type)}});
    Note("initialize", {{"products", ids}});
    definitions_ = std::move(products);
    owner_ = &owner;
    listener_ = std::move(listener);
    // With initFailure set the listener hears of the failure, initialized_ is not set and no
    // unfinished purchase is reported. On success the reports wait for a further timer, so the
    // game's initialized callback has returned before they begin.
    Later([this] {
        if (script_.initFailure) {
            const InitializationFailureReason reason = *script_.initFailure;
            Note("initializeFailed", {{"reason", NameOf(reason)}});
            if (listener_.initializeFailed) listener_.initializeFailed(reason, "the store is not reachable");
            return;
        }
        initialized_ = true;
        Note("initialized");
        if (listener_.initialized) listener_.initialized();
        Later([this] { ReportUnfinished(); });
    });
}

// Collects the ids first and reports afterwards, since a report can finish transactions or let the
// listener start new ones. Clearing reportAnyway_ makes a scripted repeat happen a single time,
// while unfinished transactions come back with each successful Initialize.
void PurchasingService::ReportUnfinished() {
    std::vector<std::string> due;
    for (const Transaction& t : Ledger()) {
        const bool scripted =
            std::find(reportAnyway_.begin(), reportAnyway_.end(), t.id) != reportAnyway_.end();
        if (!t.finished || scripted) due.push_back(t.id);
    }
    reportAnyway_.clear();
    for (const std::string& transaction : due) Report(transaction);
}

const PurchasingService::ProductDefinition* PurchasingService::DefinitionOf(std::string_view id) const {
    const auto found = std::find_if(definitions_.begin(), definitions_.end(),
                                    [&](const ProductDefinition& p) { return p.id == id; });
    return found == definitions_.end() ? nullptr : &*found;
}

// Starts with nothing available and no receipt. A product the catalogue does not list keeps empty
// metadata and cannot be bought; a listed one can be once the store has started.
PurchasingService::Product PurchasingService::Describe(const ProductDefinition& definition) const {
    Product product{definition, {}, false, false, {}, {}};
    const Json& listed = catalogue_.contains("products") ? catalogue_["products"] : Json::object();
    if (listed.is_object() && listed.contains(definition.id) && listed[definition.id].is_object()) {
        const Json& entry = listed[definition.id];
        product.metadata = {entry.value("title", definition.id), entry.value("description", ""),
                            entry.value("currency", "USD"), entry.value("price", 0.0),
                            entry.value("priceString", "")};
        product.availableToPurchase = initialized_;
    }
    // The latest transaction holding a receipt: unfinished, or any paid one of a non-consumable.
    for (const Transaction& t : Ledger()) {
        // Later entries overwrite earlier ones. For a consumable with transaction 1 finished and 2
        // and 3 unfinished, 1 is skipped and the receipt ends up being that of 3.
        if (t.product != definition.id) continue;
        if (t.finished && definition.type == ProductType::Consumable) continue;
        product.hasReceipt = true;
        product.transactionID = t.id;
        product.receipt =
            DumpJson(Json{{"Store", "GooglePlay"}, {"TransactionID", t.id}, {"productId", t.product}});
    }
    return product;
}

std::optional<PurchasingService::Product> PurchasingService::product(std::string_view id) const {
    if (const ProductDefinition* definition = DefinitionOf(id)) return Describe(*definition);
    return std::nullopt;
}

std::vector<PurchasingService::Product> PurchasingService::products() const {
    std::vector<Product> all;
    for (const ProductDefinition& definition : definitions_) all.push_back(Describe(definition));
    return all;
}

// Hands one paid transaction to the game. On a Pending answer it stays unfinished until
// ConfirmPendingPurchase or a report after a later Initialize. An id not in the ledger is ignored.
void PurchasingService::Report(const std::string& transaction) {
    const std::vector<Transaction> ledger = Ledger();
    const auto found =
        std::find_if(ledger.begin(), ledger.end(), [&](const Transaction& t) { return t.id == transaction; });
    if (found == ledger.end()) return;
    const ProductDefinition* definition = DefinitionOf(found->product);
    // Nothing is finished here, so an unfinished purchase of an undefined product is kept and can
    // be delivered after a later Initialize that defines it.
    if (!definition) {
        Note("unknownProduct", {{"product", found->product}, {"transaction", transaction}});
        return;
    }
    KillIf(KillPoint::BeforeReport);
    Product product = Describe(*definition);
    // Describe gives the latest receipt, which may belong to another transaction, and gives none
    // for a finished consumable that a script reports again, so the three fields are set to the
    // transaction at hand.
    product.hasReceipt = true;
    product.transactionID = transaction;
    product.receipt = DumpJson(
        Json{{"Store", "GooglePlay"}, {"TransactionID", transaction}, {"productId", found->product}});
    Note("report", {{"product", found->product}, {"transaction", transaction}});
    // Without a handler the purchase counts as Pending, so a paid item is not marked finished
    // before anything was granted for it.
    const ProcessingResult result =
        listener_.processPurchase ? listener_.processPurchase(product) : ProcessingResult::Pending;
    Note("processed", {{"transaction", transaction},
                       {"result", result == ProcessingResult::Complete ? "Complete" : "Pending"}});
    if (result == ProcessingResult::Complete) {
        Finish(transaction);
        KillIf(KillPoint::AfterComplete);
    }
}

// The entry is marked and kept rather than removed: Describe takes a non-consumable's receipt from
// finished entries too, and AddPaid knows repeated ids by them. An unknown id changes no entry,
// though the save and the journal line still happen.
void PurchasingService::Finish(const std::string& transaction) {
    for (Json& t : ledger_[kTransactions]) {
        if (t.value("id", "") == transaction) t["finished"] = true;
    }
    SaveLedger();
    Note("finished", {{"transaction", transaction}});
}

void PurchasingService::ConfirmPendingPurchase(const Product& product) {
    Note("confirm", {{"product", product.definition.id}, {"transaction", product.transactionID}});
    // An empty id would match ledger entries that have no id and mark them finished.
    if (product.transactionID.empty()) return;
    Finish(product.transactionID);
    KillIf(KillPoint::AfterComplete);
}

// Saves the new transaction and the raised counter together, before the game hears of it, so a
// process that ends at Paid still has the purchase to report on the next start and does not give
// its number out again. With next at 3, the transaction id ends in 3 and the ledger then holds 4.
void PurchasingService::Pay(const std::string& productId) {
    const int next = ledger_[kNext].get<int>();
    ledger_[kNext] = next + 1;
    const std::string transaction = "GPA.stand-in." + std::to_string(next);
    ledger_[kTransactions].push_back({{"id", transaction}, {"product", productId}, {"finished", false}});
    SaveLedger();
    Note("paid", {{"product", productId}, {"transaction", transaction}, {"known", false}});
    KillIf(KillPoint::Paid);
    Report(transaction);
}

// Decides the outcome in three steps: the next scripted one or the default, then a refusal if the
// product cannot be bought, then the player's choice if a sheet opens. Each call uses up one
// scripted outcome, even when a refusal or the sheet overrides it. With "purchases" of cancel and
// success and no sheet, the first call fails with UserCancelled, the second pays, and the third
// takes the default, which pays too.
void PurchasingService::InitiatePurchase(std::string_view productId) {
    const std::string id(productId);
    Outcome outcome;
    if (!script_.purchases.empty()) {
        outcome = script_.purchases.front();
        script_.purchases.pop_front();
    }
    // this-> is needed because the new variable product already hides the method of that name in
    // its own initialiser.
    const std::optional<Product> product = this->product(id);
    // A product that cannot be bought fails at once, without a sheet, as the store's own does.
    bool refused = true;
    if (!product || !product->availableToPurchase) {
        outcome = {false, false, PurchaseFailureReason::ProductUnavailable};
    } else if (product->hasReceipt && product->definition.type == ProductType::NonConsumable) {
        // Only a non-consumable is refused for its receipt, finished or not. A consumable with an
        // unfinished transaction can be bought again.
        outcome = {false, false, PurchaseFailureReason::DuplicateTransaction};
    } else {
        refused = false;
    }
    const bool sheet = !refused && !NoPlayerAtTheControls(engine_);
    Note("purchase", {{"product", id},
                      {"outcome", sheet             ? "sheet"
                                  : outcome.bought  ? "success"
                                  : outcome.pending ? "pending"
                                                    : std::string(NameOf(outcome.reason))}});
    KillIf(KillPoint::Started);
    Product asked;
    asked.definition.id = id;
    if (product) asked = *product;
    if (sheet) {
        OpenSheet(asked);
    } else {
        Later([this, asked, outcome] { Resolve(asked, outcome); });
    }
}

// Settles a purchase from the sheet or the script; bought wins and leaves the other two fields
// unused. A pending one is heard of twice: purchaseFailed first, with ExistingPurchasePending,
// then pendingSeconds later a normal payment through processPurchase. Until that timer fires the
// ledger holds nothing of it.
void PurchasingService::Resolve(const Product& product, Outcome outcome) {
    const std::string id = product.definition.id;
    if (outcome.bought) {
        Pay(id);
        return;
    }
    lastFailure_ = "the purchase of " + id + " failed: " + std::string(NameOf(outcome.reason));
    if (listener_.purchaseFailed) listener_.purchaseFailed(product, outcome.reason);
    if (outcome.pending) Later([this, id] { Pay(id); }, script_.pendingSeconds);
}

void PurchasingService::OpenSheet(const Product& product) {
    const Living* owner = owner_.Get();
    if (!owner) return;
    SceneObject* root = UiBuild::CreateOverlayCanvas("PurchaseSheet", kSheetOrder, true);
    SceneObject* veil = UiBuild::CreateRect("Veil", *root, {0, 0}, {1, 1});
    veil->AddComponent<Image>()->SetColor({0, 0, 0, 0.6f});  // takes every touch meant for the game
    SceneObject* sheet = UiBuild::CreateRect("Sheet", *root, {0, 0}, {1, 0.45f});
    sheet->AddComponent<Image>()->SetColor(kSheetColor);
    SceneObject* title = UiBuild::CreateRect("Title", *sheet, {0, 0.78f}, {1, 0.95f}, {-60, 0});
    UiBuild::AddLabel(
        *title,
        product.metadata.localizedTitle.empty() ? product.definition.id : product.metadata.localizedTitle, 40,
        kInk);
    SceneObject* price = UiBuild::CreateRect("Price", *sheet, {0, 0.62f}, {1, 0.78f}, {-60, 0});
    UiBuild::AddLabel(*price, product.metadata.localizedPriceString, 36, kInk);
    struct Choice {
        const char* name;
        const char* label;
        Vec2 at;
        Color fill;
        Outcome outcome;
    };
    const Choice choices[] = {
        {"Btn_Pay", "Pay", {-150, 60}, {0.16f, 0.55f, 0.27f, 1}, {}},
        {"Btn_Cancel",
         "Cancel",
         {150, 60},
         {0.45f, 0.47f, 0.52f, 1},
         {false, false, PurchaseFailureReason::UserCancelled}},
        {"Btn_Decline",
         "Decline",
         {-150, -80},
         {0.75f, 0.25f, 0.22f, 1},
         {false, false, PurchaseFailureReason::PaymentDeclined}},
        {"Btn_Pending",
         "Pending",
         {150, -80},
         {0.85f, 0.6f, 0.15f, 1},
         {false, true, PurchaseFailureReason::ExistingPurchasePending}},
    };
    Ref<SceneObject> handle = root;
    for (const Choice& choice : choices) {
        // Both anchors are the same point, so {260, 100} is the button's size. Centres lie 300
        // apart across (-150 and 150) and 140 apart down (60 and -80), which leaves gaps of 40
        // both ways.
        SceneObject* button =
            UiBuild::CreateRect(choice.name, *sheet, {0.5f, 0.35f}, {0.5f, 0.35f}, {260, 100}, choice.at);
        button->AddComponent<Image>()->SetColor(choice.fill);
        // product and choice are captured by value because a click comes after this method has
        // returned and its locals are gone.
        button->AddComponent<Button>()->onClick.AddListener(*root, [this, handle, product, choice] {
            Note("sheet", {{"product", product.definition.id}, {"choice", choice.label}});
            if (SceneObject* open = handle.Get()) Destroy(open);
            Resolve(product, choice.outcome);
        });
        UiBuild::AddLabel(*button, choice.label, 34, {1, 1, 1, 1});
    }
}

// Reports no purchase by itself; receipts are read from the products. Success is whether the store
// has started when the answer is given, not when the call was made.
void PurchasingService::RestoreTransactions(std::function<void(bool success)> restored) {
    Note("restore");
    Later([this, restored = std::move(restored)] {
        if (restored) restored(initialized_);
    });
}

}  // namespace platform
