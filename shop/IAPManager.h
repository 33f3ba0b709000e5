#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/tables/PurchasesConfig.h"
#include "framework/core/Singleton.h"
#include "platform/ui/Signal.h"

// The game's connection to the store's purchasing service. Results arrive only through its events.
class IAPManager : public Singleton<IAPManager> {
  public:
    // One product: its table id and its row of the product table.
    struct PurchaseTableData {
        int tableId = 0;
        PurchasesConfig Config;
    };

    // Switches the purchase manager's log lines.
    static inline bool IsDebug = false;

    platform::Signal<> IAPInitSuccessEvent;
    platform::Signal<std::string> IAPInitFailedEvent;      // failure reason
    platform::Signal<int, std::string> IAPPayFailedEvent;  // table id, failure reason
    platform::Signal<int> IAPPaySuccessEvent;              // table id
    platform::Signal<bool> IAPTransactionsRestoredEvent;   // success

    // Builds the product table from the purchases configuration. The store connection (and with it
    // InitSuccess and the events) comes with the purchase flow.
    void Init();
    bool InitSuccess = false;

    const std::vector<PurchaseTableData>& products() const { return products_; }
    // The product of a table id; none for an id without a row.
    std::optional<PurchaseTableData> __GetPurchaseTableData(int tableId) const;

    void Pay(const PurchasesConfig&) {}
    std::string LocalizedPrice(int) const { return {}; }
    bool HasReceipt(int) const { return false; }

  private:
    std::vector<PurchaseTableData> products_;
};
