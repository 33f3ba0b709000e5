/*
 * Takes a purchase from the buy button to its delivery and keeps enough on disk to finish it after
 * a restart. Pay checks the request, saves an ordering record and starts the store's purchase; the
 * store answers through ProcessPurchase or OnPurchaseFailed. A paid purchase goes through Deliver,
 * which raises the success event, remembers the transaction id, drops the record and commits. The
 * records, the finished ids and the set of rows awaiting an answer are shared by all these paths:
 * the ids stop a second delivery, and the set stops a second failure answer. Init must load the
 * saved state before it starts the store, since the store's callbacks rely on it.
 */
#include "shop/IAPManager.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "data/analytics/DotManager.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/TimeUtils.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/DialogMgr.h"
#include "platform/data/PreferenceStore.h"
#include "platform/json/Json.h"
#include "platform/loop/Engine.h"
#include "shell/ThirdPluginManager.h"

namespace {

using Store = platform::PurchasingService;
using platform::Json;

constexpr int kStoreNotReadyText = 1078;

// A subscription bought here runs this long; none of our products is one.
constexpr int64_t kSubscriptionSeconds = 30LL * 24 * 3600;

platform::PreferenceStore& Prefs() {
    return platform::Engine::Current().preferences();
}

// The whole text has to be a number that fits an int: "12" gives 12, while "12a", an empty text
// and an overflowing number give nothing.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Keeps what did not parse beside its key, so nothing the player paid for is thrown away: a JSON
// object of the damaged pieces, added to what an earlier start kept there.
void KeepDamaged(std::string_view key, const std::string& name, const std::string& text) {
    const std::string damagedKey = std::string(key) + "_Damaged";
    std::optional<Json> kept = platform::ParseJson(Prefs().GetString(damagedKey));
    // When nothing usable was kept before, a new object is started. A piece with the same name
    // replaces the earlier one; other names stay.
    if (!kept || !kept->is_object()) kept = Json::object();
    (*kept)[name] = text;
    Prefs().SetString(damagedKey, platform::DumpJson(*kept));
    DebugUtils::LogError({std::string("IAPManager"), "saved purchase data under " + std::string(key) +
                                                         " does not parse; kept under " + damagedKey});
}

}  // namespace

std::string_view NameOf(IAPFailedReason reason) {
    // This reason is raised here before the store is asked, so the store has no name for it. The
    // others share the store's numbers, which is what makes the cast valid.
    if (reason == IAPFailedReason::NetErrorBeforeBuy) return "NetErrorBeforeBuy";
    return Store::NameOf(static_cast<Store::PurchaseFailureReason>(reason));
}

std::string IAPManager::OrderingState::ToJson() const {
    Json record{
        {"TableID", TableID}, {"Status", static_cast<int>(Status)}, {"Currency", Currency}, {"Price", Price}};
    // Written only when set, so a record read back still tells an order without a transaction from
    // one that has an id.
    if (TransactionOrderID) record["TransactionOrderID"] = *TransactionOrderID;
    return platform::DumpJson(record);
}

// TableID and Status are required, and a record lacking either is refused whole. Currency, Price
// and TransactionOrderID may be absent or of another type: the first two then become empty and the
// last stays unset.
std::optional<IAPManager::OrderingState> IAPManager::OrderingState::FromJson(std::string_view text) {
    const std::optional<Json> record = platform::ParseJson(text);
    if (!record || !record->is_object()) return std::nullopt;
    const auto tableId = record->find("TableID");
    const auto status = record->find("Status");
    if (tableId == record->end() || !tableId->is_number_integer()) return std::nullopt;
    if (status == record->end() || !status->is_number_integer()) return std::nullopt;
    const int statusValue = status->get<int>();
    // Checked before the cast, so a saved number beyond LocalPaySuccess or below 0 can't become a
    // status that no branch handles.
    if (statusValue < 0 || statusValue > static_cast<int>(IAPOrderStatus::LocalPaySuccess))
        return std::nullopt;
    OrderingState state;
    state.TableID = tableId->get<int>();
    state.Status = static_cast<IAPOrderStatus>(statusValue);
    const auto text_of = [&](const char* key) {
        const auto it = record->find(key);
        return it != record->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    state.Currency = text_of("Currency");
    state.Price = text_of("Price");
    if (const auto it = record->find("TransactionOrderID"); it != record->end() && it->is_string()) {
        state.TransactionOrderID = it->get<std::string>();
    }
    return state;
}

template <class... Parts>
void IAPManager::Log(const Parts&... parts) {
    // Leaves before any text is put together, though the caller has already evaluated the
    // arguments.
    if (!IsDebug) return;
    std::ostringstream line;
    (line << ... << parts);
    DebugUtils::Log("IAPManager", line.str());
}

template <class... Parts>
void IAPManager::Error(const Parts&... parts) {
    if (!IsDebug) return;
    std::ostringstream line;
    (line << ... << parts);
    DebugUtils::LogError({std::string("IAPManager"), line.str()});
}

void IAPManager::Init() {
    // Cleared first so that a repeated Init does not append the rows twice. Lookups use a row's
    // position, so the table order must be kept: id 1 is found at index 0.
    purchaseTableDatas_.clear();
    for (const PurchasesConfig& row : PurchasesConfig::Datas()) {
        purchaseTableDatas_.push_back(PurchaseTableData::FromRow(row));
    }
    std::vector<Store::ProductDefinition> definitions;
    for (const PurchaseTableData& row : purchaseTableDatas_) {
        definitions.push_back({row.AndroidProductID, static_cast<Store::ProductType>(row.ProductType)});
    }

    // Each list is read only while it is empty, so a repeated Init neither replaces newer records
    // in memory nor doubles the ids.
    if (orderingStates_.empty()) __LoadOrderingStates();
    if (finishedIds_.empty()) __LoadIds(kFinishedOrderIDsKey, finishedIds_);
    if (finishedFailedIds_.empty()) __LoadIds(kFinishedFailedOrderIDsKey, finishedFailedIds_);

    // Sorts what an earlier run left behind. An order still InPay becomes QuitInPay: a payment
    // reported later can still claim it, but a failure no longer matches it. An order already
    // LocalPaySuccess was paid and not yet cleared, so it is queued until the store is
    // initialized.
    dueForDelivery_.clear();
    for (auto& [tableID, state] : orderingStates_) {
        if (state.Status == IAPOrderStatus::InPay) {
            state.Status = IAPOrderStatus::QuitInPay;
        } else if (state.Status == IAPOrderStatus::LocalPaySuccess) {
            dueForDelivery_.push_back(tableID);
        }
    }
    __SaveOrderingStates();

    Store::Listener listener;
    listener.initialized = [this] { OnInitialized(); };
    listener.initializeFailed = [this](Store::InitializationFailureReason reason,
                                       const std::string& message) { OnInitializeFailed(reason, message); };
    listener.processPurchase = [this](const Store::Product& product) { return ProcessPurchase(product); };
    listener.purchaseFailed = [this](const Store::Product& product, Store::PurchaseFailureReason reason) {
        OnPurchaseFailed(product, reason);
    };
    // Comes last because the store may call the listener from here on, and the callbacks need the
    // rows, records and ids loaded above.
    Store::Current().Initialize(std::move(definitions), *this, std::move(listener));
}

// The saved text is a JSON object whose names are row ids and whose values are strings, each
// holding a record's own JSON. It is therefore parsed twice, once outside and once per record.
void IAPManager::__LoadOrderingStates() {
    const std::string saved = Prefs().GetString(kOrderingStatesKey);
    if (saved.empty()) return;
    const std::optional<Json> outer = platform::ParseJson(saved);
    if (!outer || !outer->is_object()) {
        // The name "*" stands for the whole text, as no single record could be told apart.
        KeepDamaged(kOrderingStatesKey, "*", saved);
        return;
    }
    for (const auto& [name, value] : outer->items()) {
        const std::optional<int> tableID = ParseInt(name);
        std::optional<OrderingState> state =
            value.is_string() ? OrderingState::FromJson(value.get<std::string>()) : std::nullopt;
        // One damaged entry is set aside and the others still load. The save at the end of Init
        // then writes only the good ones, so the damaged piece has to be copied away here.
        if (!tableID || !state) {
            KeepDamaged(kOrderingStatesKey, name,
                        value.is_string() ? value.get<std::string>() : value.dump());
            continue;
        }
        orderingStates_[*tableID] = std::move(*state);
    }
}

void IAPManager::__SaveOrderingStates() const {
    Json outer = Json::object();
    for (const auto& [tableID, state] : orderingStates_) outer[std::to_string(tableID)] = state.ToJson();
    Prefs().SetString(kOrderingStatesKey, platform::DumpJson(outer));
}

// Appends to the list it is given. A text that is no JSON array is kept aside whole, while an
// entry that is not a string is passed over.
void IAPManager::__LoadIds(std::string_view key, std::vector<std::string>& ids) {
    const std::string saved = Prefs().GetString(key);
    if (saved.empty()) return;
    const std::optional<Json> list = platform::ParseJson(saved);
    if (!list || !list->is_array()) {
        KeepDamaged(key, "*", saved);
        return;
    }
    for (const Json& id : *list) {
        if (id.is_string()) ids.push_back(id.get<std::string>());
    }
}

void IAPManager::__SaveIds(std::string_view key, const std::vector<std::string>& ids) {
    Prefs().SetString(key, platform::DumpJson(Json(ids)));
}

std::optional<IAPManager::PurchaseTableData> IAPManager::__GetPurchaseTableData(int tableID) const {
    // Ids count from 1 and positions from 0: with 8 rows, ids 1 to 8 are valid and id 8 is read at
    // index 7. Id 0 and id 9 are logged and give nothing.
    if (tableID >= 1 && tableID <= static_cast<int>(purchaseTableDatas_.size())) {
        return purchaseTableDatas_[static_cast<std::size_t>(tableID - 1)];
    }
    Error(" 支付商品表格ID无效。", tableID);
    return std::nullopt;
}

// Gives nothing until the store is initialized, for an invalid row id, or when the store has no
// such product. Callers treat these cases alike.
std::optional<Store::Product> IAPManager::__GetProductInfo(int tableID) const {
    if (!m_Controller) return std::nullopt;
    const std::optional<PurchaseTableData> row = __GetPurchaseTableData(tableID);
    if (!row) return std::nullopt;
    return m_Controller->product(row->AndroidProductID);
}

std::optional<Store::ProductMetadata> IAPManager::__GetProductLocalizedInfo(int tableID) const {
    if (const std::optional<Store::Product> product = __GetProductInfo(tableID)) return product->metadata;
    return std::nullopt;
}

int IAPManager::__GetProductType(int tableID) const {
    // Unlike the row lookup above, an invalid id gives 0 here without an error in the log.
    if (tableID < 1 || tableID > static_cast<int>(purchaseTableDatas_.size())) return 0;
    return purchaseTableDatas_[static_cast<std::size_t>(tableID - 1)].ProductType;
}

float IAPManager::__GetProductLocalPrice(int tableID) const {
    if (tableID < 1 || tableID > static_cast<int>(purchaseTableDatas_.size())) return 0;
    return purchaseTableDatas_[static_cast<std::size_t>(tableID - 1)].Price;
}

int64_t IAPManager::GetLeftSecondByTableID(int tableID) const {
    // An id of 0 or less, or a row without an entry, counts as no time left.
    const auto found = tableID > 0 ? m_SubscriptionData.find(tableID) : m_SubscriptionData.end();
    const int64_t left = found == m_SubscriptionData.end() ? 0 : found->second;
    Log("IAP Subscription  数据表ID=", tableID, ", 剩余时间=", left);
    return left;
}

void IAPManager::SetLeftSecondByTableID(int tableID, int64_t seconds) {
    // Time is recorded only for a product the store knows, so nothing is stored before
    // initialization.
    if (!__GetProductInfo(tableID)) return;
    m_SubscriptionData[tableID] = seconds;
}

void IAPManager::OnSubscriptionTimeEnd(int tableID) {
    // The number of erased entries decides whether the event is raised, so calling this twice for
    // one row raises it once.
    if (tableID <= 0 || m_SubscriptionData.erase(tableID) == 0) return;
    IAPSunscriptionEvent.Invoke(tableID);
}

void IAPManager::OnInitialized() {
    // Set before anything else, because product lookups give nothing while it is null and
    // listeners of the success event may start a purchase at once.
    m_Controller = &Store::Current();
    for (const Store::Product& product : m_Controller->products()) {
        if (!product.availableToPurchase) continue;
        const Store::ProductMetadata& m = product.metadata;
        Log("[描述信息] ", m.localizedTitle, " - ", m.localizedDescription, " - ", m.isoCurrencyCode, " - ",
            m.localizedPrice, " - ", m.localizedPriceString, " - ", product.transactionID, " - ",
            product.receipt);
        Log("[定义信息] id = ", product.definition.id, ", type = ", static_cast<int>(product.definition.type),
            ", enabled = ", product.availableToPurchase ? "enabled" : "disabled");
    }
    NeedLogin = true;
    IAPInitSuccessEvent.Invoke();
    // The list is emptied before the loop starts, so an initialization reported again does not
    // repeat these deliveries, and a listener that changes the member does not disturb the loop.
    for (const int tableID : std::exchange(dueForDelivery_, {})) {
        // Looked up again each time, since the listeners called by an earlier delivery may have
        // finished or removed this record.
        const auto found = orderingStates_.find(tableID);
        if (found == orderingStates_.end() || found->second.Status != IAPOrderStatus::LocalPaySuccess)
            continue;
        // value_or hands over a copy of the id, which matters because Deliver erases the record
        // that holds the original.
        Deliver(tableID, found->second.TransactionOrderID.value_or(""), true);
    }
}

void IAPManager::OnInitializeFailed(Store::InitializationFailureReason reason) {
    OnInitializeFailed(reason, {});
}

void IAPManager::OnInitializeFailed(Store::InitializationFailureReason reason, const std::string& message) {
    Error(" 初始化 IAP 失败，原因：", Store::NameOf(reason), message.empty() ? "" : "  ", message);
    switch (reason) {
        case Store::InitializationFailureReason::PurchasingUnavailable:
            Log("payments are switched off on this device");
            break;
        case Store::InitializationFailureReason::NoProductsAvailable:
            Log("no product is available for purchase");
            break;
        case Store::InitializationFailureReason::AppNotKnown:
            Log("the application is not registered with the store");
            break;
    }
    // With no controller, product lookups give nothing and Pay starts no purchase.
    m_Controller = nullptr;
    IAPInitFailedEvent.Invoke(reason);
}

// A missing id is logged and still returned empty. The lists of finished ids never hold an empty
// one, so such a purchase is not taken for a repeat.
std::string IAPManager::__GetTransactionOrderID(const Store::Product& product) {
    if (product.transactionID.empty()) Error(" 获取订单ID错误，商品ID为：", product.definition.id);
    return product.transactionID;
}

std::optional<IAPManager::PurchaseTableData> IAPManager::RowOfProduct(const std::string& productID) const {
    // The first row with this product id wins when several rows share it. A record is needed to
    // know which of them was bought.
    const auto found =
        std::find_if(purchaseTableDatas_.begin(), purchaseTableDatas_.end(),
                     [&](const PurchaseTableData& row) { return row.AndroidProductID == productID; });
    if (found == purchaseTableDatas_.end()) return std::nullopt;
    return *found;
}

// The result points into orderingStates_ and must not be used after the record is erased. Callers
// take the TableID out of it before they call Deliver.
IAPManager::OrderingState* IAPManager::__GetOrderingStateByTransactionOrderID(
    const std::string& transactionOrderID) {
    if (transactionOrderID.empty()) {
        Log(" transactionOrderID 无效。");
        return nullptr;
    }
    for (auto& [tableID, state] : orderingStates_) {
        // A record without a transaction id equals no text, so orders still waiting for the store
        // are passed over.
        if (state.TransactionOrderID == transactionOrderID) return &state;
    }
    return nullptr;
}

IAPManager::OrderingState* IAPManager::__GetOrderingStateByProductID(const std::string& productID) {
    for (auto& [tableID, state] : orderingStates_) {
        // A record marked LocalPaySuccess already belongs to a transaction, so it is not offered
        // to another one for the same product.
        const bool open = state.Status == IAPOrderStatus::InPay || state.Status == IAPOrderStatus::QuitInPay;
        const std::optional<PurchaseTableData> row = __GetPurchaseTableData(tableID);
        if (open && row && row->AndroidProductID == productID) return &state;
    }
    return nullptr;
}

bool IAPManager::IsFinished(const std::string& transactionOrderID) const {
    const auto in = [&](const std::vector<std::string>& ids) {
        return std::find(ids.begin(), ids.end(), transactionOrderID) != ids.end();
    };
    // An id counts as finished whether it was delivered or set aside as failed. An empty id never
    // does; otherwise one purchase without an id would block all later ones.
    return !transactionOrderID.empty() && (in(finishedIds_) || in(finishedFailedIds_));
}

// Currency and price are noted as the store shows them when the order is made, and keep their
// defaults when it has no data. A record already held for the row is replaced.
void IAPManager::__AddOrderingState(int tableID) {
    OrderingState state;
    state.TableID = tableID;
    if (const std::optional<Store::ProductMetadata> metadata = __GetProductLocalizedInfo(tableID)) {
        state.Currency = metadata->isoCurrencyCode;
        state.Price = metadata->localizedPriceString;
    }
    orderingStates_[tableID] = std::move(state);
    __SaveOrderingStates();
}

void IAPManager::__RemoveOrderingState(int tableID) {
    Log("__RemoveOrderingState tableID = ", tableID);
    orderingStates_.erase(tableID);
    __SaveOrderingStates();
}

// False for an empty id or one already in either list, in which case nothing is added or saved.
bool IAPManager::__AddFinishedOrderID(const std::string& transactionOrderID) {
    if (transactionOrderID.empty() || IsFinished(transactionOrderID)) return false;
    finishedIds_.push_back(transactionOrderID);
    Log("增加已经完成的订单号", transactionOrderID);
    __SaveIds(kFinishedOrderIDsKey, finishedIds_);
    return true;
}

void IAPManager::__AddFinishedFailedOrderID(const std::string& transactionOrderID) {
    if (transactionOrderID.empty() || IsFinished(transactionOrderID)) return;
    finishedFailedIds_.push_back(transactionOrderID);
    __SaveIds(kFinishedFailedOrderIDsKey, finishedFailedIds_);
}

// Keeps purchase statistics: the first and latest time, the gap between the last two, the count
// and the total. With the latest time at 1000 and the clock at 1600, the interval becomes 600. On
// a first purchase both times read "0", so the first time is set and no interval is written.
void IAPManager::__SaveSuccessDotData(int tableID) {
    platform::PreferenceStore& prefs = Prefs();
    const std::string now = std::to_string(TimeUtils::GetCurrentTimeSeconds());
    const std::string first = prefs.GetString(kFirstTimeKey, "0");
    const std::string latest = prefs.GetString(kLatestTimeKey, "0");
    if (first == "0") prefs.SetString(kFirstTimeKey, now);
    int64_t latestSeconds = 0;
    // The number stays 0 when the text does not start with digits, and the interval is then left
    // alone.
    std::from_chars(latest.data(), latest.data() + latest.size(), latestSeconds);
    if (latestSeconds > 0) {
        prefs.SetString(kLatestIntervalKey,
                        std::to_string(TimeUtils::GetCurrentTimeSeconds() - latestSeconds));
    }
    // Overwritten only after the interval was worked out from the old value.
    prefs.SetString(kLatestTimeKey, now);
    prefs.SetInt(kTotalCountKey, prefs.GetInt(kTotalCountKey, 0) + 1);
    const std::optional<PurchaseTableData> row = __GetPurchaseTableData(tableID);
    // Adds the price from the table, not the localized store price, so the total does not mix
    // currencies. A row that is not found adds 0.
    prefs.SetFloat(kTotalMoneyKey, prefs.GetFloat(kTotalMoneyKey, 0) + (row ? row->Price : 0.0f));
}

bool IAPManager::Commit() {
    return Prefs().Commit();
}

// The steps are ordered so that the grant comes first and one Commit at the end writes the
// finished id, the removed record and the statistics together. The result tells the caller whether
// the store may be told that the purchase is finished. Callers check IsFinished beforehand or hold
// a paid record; this method delivers whatever it is given.
bool IAPManager::Deliver(int tableID, const std::string& transactionOrderID, bool removeRecord) {
    if (const auto waiting = awaitingAnswer_.find(tableID); waiting != awaitingAnswer_.end()) {
        // Removed before the event is raised, so a listener that starts another Pay for the same
        // row keeps its new entry.
        awaitingAnswer_.erase(waiting);
    }
    IAPPaySuccessEvent.Invoke(tableID);
    __AddFinishedOrderID(transactionOrderID);
    if (removeRecord) __RemoveOrderingState(tableID);
    __SaveSuccessDotData(tableID);
    return Commit();
}

// The store's report of a purchase. Complete lets the store close it, and Pending keeps it open,
// so Complete is returned for a receipt only after a successful Commit. If the Commit fails after
// a delivery, the purchase stays Pending; when it is reported again its id is already finished,
// and only the Commit is retried.
Store::ProcessingResult IAPManager::ProcessPurchase(const Store::Product& product) {
    const std::string& productID = product.definition.id;
    Log("ProcessPurchase ", productID);
    // Without a receipt there is nothing paid to deliver.
    if (!product.hasReceipt) return Store::ProcessingResult::Complete;
    const std::string x = __GetTransactionOrderID(product);
    const std::optional<PurchaseTableData> row = RowOfProduct(productID);
    if (!row) {
        // The product matches no row, so nothing can be granted. The id is remembered so that the
        // transaction is treated as settled from now on.
        __AddFinishedFailedOrderID(x);
        return Commit() ? Store::ProcessingResult::Complete : Store::ProcessingResult::Pending;
    }
    // Done before the check for finished ids, so ownership is also marked when the store reports
    // an old purchase again.
    if (product.definition.type == Store::ProductType::NonConsumable) {
        SetNonConsumeProductState(row->ID);
        InBuyNonConsume = false;
    } else if (product.definition.type == Store::ProductType::Subscription) {
        // The term starts only for a subscription asked for in this run; a report that arrives
        // unasked leaves the remaining time as it is.
        if (InBuySubscription) SetLeftSecondByTableID(row->ID, kSubscriptionSeconds);
        InBuySubscription = false;
    }
    // A finished transaction the store reports again is answered, never delivered twice.
    if (IsFinished(x)) {
        Log("支付完成，订单已经完成 ", x);
        return Commit() ? Store::ProcessingResult::Complete : Store::ProcessingResult::Pending;
    }
    int tableID = row->ID;
    bool ownRecord = true;
    // The transaction id is the surest match and is tried first. Failing that, an open order for
    // the same product is taken as the one just paid and is tied to this transaction. The record
    // also settles the row when several share a product.
    if (OrderingState* state = __GetOrderingStateByTransactionOrderID(x)) {
        tableID = state->TableID;
    } else if (OrderingState* open = __GetOrderingStateByProductID(productID)) {
        // Marked paid together with its id before delivery, since this is the state that Init
        // queues for delivery when it finds it saved.
        open->Status = IAPOrderStatus::LocalPaySuccess;
        open->TransactionOrderID = x;
        tableID = open->TableID;
        __SaveOrderingStates();
    } else {
        // No record of its own (dropped, lost, or bought elsewhere): delivered by its product, and a
        // record of the row waiting for another transaction stays.
        ownRecord = false;
    }
    const bool committed = Deliver(tableID, x, ownRecord);
    Log("支付完成 ", static_cast<int>(product.definition.type), " ，返回 Complete");
    return committed ? Store::ProcessingResult::Complete : Store::ProcessingResult::Pending;
}

void IAPManager::AnswerFailed(int tableID, IAPFailedReason reason) {
    // Only a row still waiting gets an answer, so further failure reports for the same Pay are
    // silent. The entry is removed before the event, which leaves a listener free to pay again.
    const auto waiting = awaitingAnswer_.find(tableID);
    if (waiting == awaitingAnswer_.end()) return;
    awaitingAnswer_.erase(waiting);
    IAPPayFailedEvent.Invoke(tableID, reason);
}

// True means that Pay was started, not that the purchase succeeded; the outcome arrives through
// the success and failure events.
bool IAPManager::PayIfReady(const PurchasesConfig& row) {
    if (!Instance().InitSuccess()) {
        ThirdPluginManager::ShowToast(LanguageManager::GetStr(kStoreNotReadyText));
        return false;
    }
    Instance().Pay(row);
    return true;
}

// The checks run from the cheapest to those that need the store, and each failing one answers with
// its own reason and returns. Past them, m_Controller is set and the product can be bought, which
// the methods for the single product types build on.
void IAPManager::Pay(const PurchasesConfig& row) {
    DialogMgr::Instance().ShowDialog(DialogName::DialogBuyWait, {});
    DotManager::Instance().SendTga("Purchase_Click",
                                   DotManager::EventValues{{"Purchase_type", row.AndroidProductID}});
    const int t = row.Id;
    // Whatever happens below, this Pay is answered once, so the overlay always closes.
    awaitingAnswer_.insert(t);
    if (t <= 0 || t > static_cast<int>(purchaseTableDatas_.size())) {
        Error(" 支付商品表格ID无效。", t);
        AnswerFailed(t, IAPFailedReason::ProductUnavailable);
        return;
    }
    // Initialization sets this flag to true, and a purchase goes on only while it is true.
    if (!NeedLogin) {
        Log(" 网络异常，请检查网络后再试。");
        AnswerFailed(t, IAPFailedReason::NetErrorBeforeBuy);
        return;
    }
    if (!m_Controller) {
        Log(" 初始化失败，无法调起支付。");
        AnswerFailed(t, IAPFailedReason::PurchasingUnavailable);
        return;
    }
    const std::optional<Store::Product> product = __GetProductInfo(t);
    if (!product || !product->availableToPurchase) {
        Log(" 商品不存在或无效，商品表格ID为", t);
        AnswerFailed(t, IAPFailedReason::ProductUnavailable);
        return;
    }
    // The store's own type decides the path, not the ProductType of the table row.
    switch (product->definition.type) {
        case Store::ProductType::Consumable:
            PayConsumable(t, *product);
            break;
        case Store::ProductType::NonConsumable:
            PayNonConsume(t);
            break;
        case Store::ProductType::Subscription:
            PaySubscription(t);
            break;
    }
}

// A consumable can be bought repeatedly, but a purchase the store still holds is settled before a
// new one starts.
void IAPManager::PayConsumable(int tableID, const Store::Product& product) {
    if (!product.hasReceipt) {
        __Pay(tableID);
        return;
    }
    // The store still holds an unfinished purchase of this product.
    const std::string x = __GetTransactionOrderID(product);
    Log("PayConsumable pending ", x, " finished=", IsFinished(x));
    if (IsFinished(x)) {
        // Delivered before: the store only missed being told, so it is told now and a new purchase starts.
        m_Controller->ConfirmPendingPurchase(product);
        __Pay(tableID);
        return;
    }
    int delivered = RowOfProduct(product.definition.id).value_or(PurchaseTableData{}).ID;
    bool ownRecord = true;
    if (OrderingState* state = __GetOrderingStateByTransactionOrderID(x)) {
        delivered = state->TableID;
    } else if (OrderingState* open = __GetOrderingStateByProductID(product.definition.id)) {
        // As in ProcessPurchase, the open order takes over the transaction before it is delivered.
        open->Status = IAPOrderStatus::LocalPaySuccess;
        open->TransactionOrderID = x;
        delivered = open->TableID;
        __SaveOrderingStates();
    } else {
        // A receipt no record knows is still a paid purchase: delivered by its product.
        ownRecord = false;
    }
    // The store hears that it is finished only once its delivery is on disk.
    if (Deliver(delivered, x, ownRecord)) m_Controller->ConfirmPendingPurchase(product);
    // When the held purchase belonged to the requested row, this Pay has been answered by its
    // delivery and no second charge follows. When it belonged to another row, the requested one
    // still needs its own purchase.
    if (delivered != tableID) __Pay(tableID);
}

void IAPManager::__Pay(int tableID) {
    const auto found = orderingStates_.find(tableID);
    if (found == orderingStates_.end()) {
        // The record has to exist before StartPurchase, which commits it ahead of the store's
        // dialog.
        __AddOrderingState(tableID);
        StartPurchase(tableID);
        Log("调起支付，商品表格ID为：", tableID);
        return;
    }
    Log("__Pay tableID = ", tableID, " status = ", static_cast<int>(found->second.Status));
    // This row was already paid for, so it is delivered now instead of being charged again. The
    // success event then answers this Pay.
    if (found->second.Status == IAPOrderStatus::LocalPaySuccess) {
        Deliver(tableID, found->second.TransactionOrderID.value_or(""), true);
        return;
    }
    // A stale open record: dropped, and this Pay starts nothing; the next one starts anew.
    __RemoveOrderingState(tableID);
    AnswerFailed(tableID, IAPFailedReason::ExistingPurchasePending);
}

void IAPManager::StartPurchase(int tableID) {
    // The record is on disk before the store can take the money.
    Commit();
    const std::optional<PurchaseTableData> row = __GetPurchaseTableData(tableID);
    // Needs m_Controller to be set; Pay has turned away the case where it is null before any
    // caller gets here.
    if (row) m_Controller->InitiatePurchase(row->AndroidProductID);
}

void IAPManager::PayNonConsume(int tableID) {
    const std::optional<Store::Product> product = __GetProductInfo(tableID);
    // Something bought once is not sold again: if either the saved mark or the store's receipt
    // shows ownership, the mark is renewed and the Pay ends as a duplicate.
    if (HasNonConsumeProduct(tableID) || (product && product->hasReceipt)) {
        SetNonConsumeProductState(tableID);
        AnswerFailed(tableID, IAPFailedReason::DuplicateTransaction);
        return;
    }
    InBuyNonConsume = true;
    // No earlier record is looked at, unlike in __Pay: an old order for this row is simply
    // replaced.
    __AddOrderingState(tableID);
    StartPurchase(tableID);
}

void IAPManager::PaySubscription(int tableID) {
    if (!m_Controller) {
        Log("IAP 初始化失败，无法调起支付。");
        AnswerFailed(tableID, IAPFailedReason::PurchasingUnavailable);
        return;
    }
    const std::optional<Store::Product> product = __GetProductInfo(tableID);
    if (!product || !product->availableToPurchase) {
        Log("IAP 商品不存在或无效，数据表ID为：", tableID);
        AnswerFailed(tableID, IAPFailedReason::ProductUnavailable);
        return;
    }
    // Lets ProcessPurchase start the term and OnPurchaseFailed accept a failure. No ordering
    // record is made here, so a failure is answered through the product's row.
    InBuySubscription = true;
    StartPurchase(tableID);
}

void IAPManager::OnPurchaseFailed(const Store::Product& product, Store::PurchaseFailureReason storeReason) {
    const std::string& productID = product.definition.id;
    if (productID.empty()) {
        Error(" 本地支付回调 product 无效。");
        return;
    }
    // Store reasons keep their numbers in IAPFailedReason, so the listeners get a single type for
    // both kinds of failure.
    const IAPFailedReason reason = static_cast<IAPFailedReason>(storeReason);
    const std::string description = m_Controller ? m_Controller->lastFailureDescription() : std::string();
    Log("IAP 支付失败，商品ID为：", productID, "，失败原因：", NameOf(reason), "，详细描述：",
        description.empty() ? "(none)" : description);
    const int rowID = RowOfProduct(productID).value_or(PurchaseTableData{}).ID;
    switch (product.definition.type) {
        case Store::ProductType::NonConsumable:
            InBuyNonConsume = false;
            break;
        case Store::ProductType::Subscription:
            // A failure that arrives while no subscription is being bought ends here, without an
            // answer.
            if (!InBuySubscription) return;
            InBuySubscription = false;
            break;
        case Store::ProductType::Consumable:
            break;
    }
    for (const auto& [tableID, state] : orderingStates_) {
        const std::optional<PurchaseTableData> row = __GetPurchaseTableData(tableID);
        // Only an order of this run can fail. One marked QuitInPay stays, as its payment may still
        // be reported.
        if (state.Status == IAPOrderStatus::InPay && row && row->AndroidProductID == productID) {
            // Copied because tableID refers into the record that the next call erases. The loop
            // must also end right after that, as its position is no longer valid.
            const int failed = tableID;
            __RemoveOrderingState(failed);
            AnswerFailed(failed, reason);
            return;
        }
    }
    // Its record is gone (or it had none), but a Pay of this run still waits for its answer.
    AnswerFailed(rowID, reason);
}

void IAPManager::Restore() {
    if (m_Controller)
        m_Controller->RestoreTransactions([this](bool success) { __OnTransactionsRestored(success); });
}

// The callback is stored first, so it is in place however soon the store answers. A later call
// replaces it.
void IAPManager::Restore(std::function<void(bool success)> callback) {
    m_RestoreCustomCallback = std::move(callback);
    Restore();
}

void IAPManager::__OnTransactionsRestored(bool success) {
    Log("IAP Subscription 订单Restore恢复 ", success ? "成功" : "失败", "。");
    for (const PurchaseTableData& row : purchaseTableDatas_) {
        if (row.ProductType != static_cast<int>(Store::ProductType::Subscription)) continue;
        const std::optional<Store::Product> product = __GetProductInfo(row.ID);
        // A subscription with a receipt gets the full 30 days, 2592000 seconds, counted anew; one
        // without a receipt gets 0.
        SetLeftSecondByTableID(row.ID, product && product->hasReceipt ? kSubscriptionSeconds : 0);
    }
    IAPTransactionsRestoredEvent.Invoke(true);
    if (m_RestoreCustomCallback) m_RestoreCustomCallback(success);
}
