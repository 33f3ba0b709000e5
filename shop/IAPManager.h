#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/PurchasesConfig.h"
#include "framework/core/SingletonGetMono.h"
#include "platform/sdk/PurchasingService.h"
#include "platform/ui/Signal.h"

// The state of a purchase record.
enum class IAPOrderStatus : uint8_t {
    InPay = 0,            // started in this run
    QuitInPay = 1,        // found in InPay at start-up: the game ended while the purchase was open
    LocalPaySuccess = 2,  // the store reported it bought; delivery is due
};

// The reason of a failed payment: 0 to 7 are the store's own, 10 the flow's.
enum class IAPFailedReason : uint8_t {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
    NetErrorBeforeBuy = 10,
};
std::string_view NameOf(IAPFailedReason reason);

// The game's only connection to the store's purchasing service. It turns the product table into
// store products, keeps a saved record of every purchase under way so that one interrupted by a quit
// or a crash is still delivered, remembers the finished transactions and reports each result through
// its events. Main thread only.
class IAPManager : public SingletonGetMono<IAPManager> {
  public:
    using Store = platform::PurchasingService;

    // One product: its row of the product table.
    struct PurchaseTableData {
        int ID = 0;
        std::string Comment;
        int ProductType = 0;
        std::string AndroidProductID;
        std::string iOSProductID;
        std::string Currency;
        float Price = 0;
        PurchasesConfig Config;

        const std::string& ProductID() const { return AndroidProductID; }
        static PurchaseTableData FromRow(const PurchasesConfig& row) {
            return {row.Id,           row.Comment,  row.ProductType, row.AndroidProductID,
                    row.IosProductID, row.Currency, row.Price,       row};
        }
    };

    // One purchase under way, saved as its own JSON text.
    struct OrderingState {
        int TableID = 0;
        IAPOrderStatus Status = IAPOrderStatus::InPay;
        std::string Currency;  // the store's currency code when the purchase started
        std::string Price;     // the store's price text then
        std::optional<std::string> TransactionOrderID;

        std::string ToJson() const;
        static std::optional<OrderingState> FromJson(std::string_view text);
    };

    // The saved keys, written straight to the preference store.
    static constexpr std::string_view kOrderingStatesKey = "IAPInfos_OrderingStates";
    static constexpr std::string_view kDamagedOrderingStatesKey = "IAPInfos_OrderingStates_Damaged";
    static constexpr std::string_view kFinishedOrderIDsKey = "IAPInfos_FinishedOrderIDs";
    static constexpr std::string_view kFinishedFailedOrderIDsKey = "IAPInfos_FinishedFailedOrderIDs";
    static constexpr std::string_view kFirstTimeKey = "IAPInfos_FinishedOrderFirstTime";
    static constexpr std::string_view kLatestTimeKey = "IAPInfos_FinishedOrderLatestTime";
    static constexpr std::string_view kLatestIntervalKey = "IAPInfos_FinishedOrderLatestTimeInterval";
    static constexpr std::string_view kTotalCountKey = "IAPInfos_FinishedOrderTotalCount";
    static constexpr std::string_view kTotalMoneyKey = "IAPInfos_FinishedOrderTotalMoney";

    // The purchase manager's log lines (true until start-up sets it from the log switch).
    static inline bool IsDebug = true;
    static void SetIsDebug(bool on) { IsDebug = on; }

    platform::Signal<> IAPInitSuccessEvent;
    platform::Signal<Store::InitializationFailureReason> IAPInitFailedEvent;
    platform::Signal<int, IAPFailedReason> IAPPayFailedEvent;  // table id, reason
    platform::Signal<int> IAPPaySuccessEvent;                  // table id
    platform::Signal<bool> IAPTransactionsRestoredEvent;       // success
    platform::Signal<int> IAPSunscriptionEvent;                // table id whose subscription ended

    // Builds the product table, reloads the saved records and starts the store (start-up only).
    void Init();
    // The one entry for a purchase: opens the wait overlay and ends in exactly one pay event (and so
    // one "MSG_IAP_PAY_SUCESS" or "MSG_IAP_PAY_FAIL") for the row.
    void Pay(const PurchasesConfig& row);
    // The buyers' rule: with the store not initialised, the toast of text 1078 and no Pay; otherwise
    // Pay. False when it did not pay.
    static bool PayIfReady(const PurchasesConfig& row);
    // Asks the store to restore transactions; the form with a callback keeps it and calls it after.
    void Restore();
    void Restore(std::function<void(bool success)> callback);
    bool InitSuccess() const { return m_Controller != nullptr; }
    bool NeedLogin = false;  // set once the store reported itself initialised
    bool InBuyNonConsume = false;
    bool InBuySubscription = false;
    bool NonConsumeRestored = false;

    const std::vector<PurchaseTableData>& m_PurchaseTableDatas() const { return purchaseTableDatas_; }
    // The row at position tableID - 1; none (logged) outside 1..row count.
    std::optional<PurchaseTableData> __GetPurchaseTableData(int tableID) const;
    // The store's product of the row, none when the row is missing or the store not initialised.
    std::optional<Store::Product> __GetProductInfo(int tableID) const;
    std::optional<Store::ProductMetadata> __GetProductLocalizedInfo(int tableID) const;
    int __GetProductType(int tableID) const;
    float __GetProductLocalPrice(int tableID) const;

    bool HasNonConsumeProduct(int tableID) const { return m_NonConsumeState.contains(tableID); }
    void SetNonConsumeProductState(int tableID) { m_NonConsumeState.try_emplace(tableID, 1); }
    int64_t GetLeftSecondByTableID(int tableID) const;
    void SetLeftSecondByTableID(int tableID, int64_t seconds);
    void OnSubscriptionTimeEnd(int tableID);

    // The store's callbacks.
    void OnInitialized();
    void OnInitializeFailed(Store::InitializationFailureReason reason);
    void OnInitializeFailed(Store::InitializationFailureReason reason, const std::string& message);
    Store::ProcessingResult ProcessPurchase(const Store::Product& product);
    void OnPurchaseFailed(const Store::Product& product, Store::PurchaseFailureReason reason);

    // Records, in map order.
    const std::map<int, OrderingState>& m_OrderingStates() const { return orderingStates_; }
    const std::vector<std::string>& m_FinishedTransactionOrderIDs() const { return finishedIds_; }
    const std::vector<std::string>& m_FinishedFailedTransactionOrderIDs() const { return finishedFailedIds_; }

    // The store's price text of the row; empty (the caller keeps its own) when the store has none.
    std::string LocalizedPrice(int tableID) const {
        const auto info = __GetProductLocalizedInfo(tableID);
        return info ? info->localizedPriceString : std::string();
    }
    bool HasReceipt(int tableID) const {
        const auto product = __GetProductInfo(tableID);
        return product && product->hasReceipt;
    }

  private:
    template <class... Parts>
    static void Log(const Parts&... parts);
    template <class... Parts>
    static void Error(const Parts&... parts);

    void __LoadOrderingStates();
    void __SaveOrderingStates() const;
    static void __LoadIds(std::string_view key, std::vector<std::string>& ids);
    static void __SaveIds(std::string_view key, const std::vector<std::string>& ids);
    void __AddOrderingState(int tableID);
    void __RemoveOrderingState(int tableID);
    bool __AddFinishedOrderID(const std::string& transactionOrderID);
    void __AddFinishedFailedOrderID(const std::string& transactionOrderID);
    bool IsFinished(const std::string& transactionOrderID) const;
    OrderingState* __GetOrderingStateByTransactionOrderID(const std::string& transactionOrderID);
    OrderingState* __GetOrderingStateByProductID(const std::string& productID);
    std::optional<PurchaseTableData> RowOfProduct(const std::string& productID) const;
    static std::string __GetTransactionOrderID(const Store::Product& product);
    void __SaveSuccessDotData(int tableID);
    void PayConsumable(int tableID, const Store::Product& product);
    void __Pay(int tableID);
    void PayNonConsume(int tableID);
    void PaySubscription(int tableID);
    void StartPurchase(int tableID);
    void __OnTransactionsRestored(bool success);
    // The pay-failed event for a Pay of this run still unanswered; nothing for another.
    void AnswerFailed(int tableID, IAPFailedReason reason);
    // Delivers table id t with transaction x: the success event, the finished id, the record's removal
    // (with `removeRecord`) and the statistics, committed together. False when they could not reach
    // the disk.
    bool Deliver(int tableID, const std::string& transactionOrderID, bool removeRecord);
    static bool Commit();

    std::vector<PurchaseTableData> purchaseTableDatas_;
    std::map<int, OrderingState> orderingStates_;
    std::vector<std::string> finishedIds_;
    std::vector<std::string> finishedFailedIds_;
    std::vector<int> dueForDelivery_;  // LocalPaySuccess records found at start-up
    Store* m_Controller = nullptr;
    std::map<int, int> m_NonConsumeState;
    std::map<int, int64_t> m_SubscriptionData;
    std::function<void(bool)> m_RestoreCustomCallback;
    std::multiset<int> awaitingAnswer_;  // a table id for each Pay of this run not yet answered
};
