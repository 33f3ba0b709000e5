#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/PurchasesConfig.h"
#include "shop/IAPManager.h"

// One product the shop lists: its table row and the store's record of it.
struct ShopOffer {
    IAPManager::PurchaseTableData row;
    IAPManager::Store::Product product;
};

// Which of the store's products the shop lists, in product-table order. Pure rules over the table
// and the store's answers, so the screens only draw them.
struct ShopListing {
    // Gold row n + kFollowUpOffset is the offer that replaces gold row n once n is bought.
    static constexpr int kFollowUpOffset = 6;
    static constexpr int kLastFirstOffer = 5;  // rows 1..5 have a follow-up; row 6 stays

    std::vector<ShopOffer> gold;
    std::vector<ShopOffer> packs;
    // Some pack row was looked at and none is listed: the pack section has nothing to show.
    bool noPacksLeft = false;

    using ProductOf = std::function<std::optional<IAPManager::Store::Product>(int tableId)>;

    // Gold: consumables 1..6, a consumable follow-up only once its first offer holds a receipt, a
    // non-consumable only without a receipt, never a subscription. Packs: non-consumables without a
    // receipt. Rows the store has no product for are left out.
    static ShopListing Collect(const std::vector<IAPManager::PurchaseTableData>& table,
                               const ProductOf& productOf);

    // With purchases not initialised: the gold rows offered at table prices, row 6 and the
    // non-consumables.
    static std::vector<const PurchasesConfig*> OfflineGold(const std::vector<PurchasesConfig>& rows);
    // A table price as shown without the store: the number as the table has it (0.99, 49.99, 5).
    static std::string TablePrice(float price);
};
