#include "shop/IAPManager.h"

#include <algorithm>

#include "platform/core/Log.h"

void IAPManager::Init() {
    products_.clear();
    for (const PurchasesConfig& row : PurchasesConfig::Datas()) products_.push_back({row.Id, row});
    if (IsDebug) platform::Log::Info("IAP: " + std::to_string(products_.size()) + " products");
}

std::optional<IAPManager::PurchaseTableData> IAPManager::__GetPurchaseTableData(int tableId) const {
    const auto found =
        std::find_if(products_.begin(), products_.end(),
                     [tableId](const PurchaseTableData& product) { return product.tableId == tableId; });
    if (found != products_.end()) return *found;
    if (const PurchasesConfig* row = PurchasesConfig::Get(tableId)) return PurchaseTableData{tableId, *row};
    return std::nullopt;
}
