#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/tables/ConfigTable.h"

// The store products, one row per product. The purchase flow addresses a product by its position, so
// row n (from 0) holds `Id` n + 1.
struct PurchasesConfig : ConfigTable<PurchasesConfig> {
    static constexpr const char* configName = "PurchasesConfig";

    int Id = 0;
    std::string Comment;
    int ProductType = 0;  // the store's numbering: 0 consumable, 1 non-consumable, 2 subscription
    std::string AndroidProductID;
    std::string IosProductID;
    std::string Currency;
    float Price = 0;         // shown when the store's own price is not available
    int Reward = 0;          // coins given with the product
    std::string RewardType;  // "Gold" a coin pack, "Pack" a bundle
    bool IsHot = false;
    int Self = 0;  // bonus in percent
    std::string Icon;
    std::vector<std::string> propIds;  // a bundle's items as "<item id>_<amount>"
    int LanguageID = 0;                // text key of a bundle's name
    int HotStr = 0;                    // text key of a bundle's highlight label
    std::string HotIcon;
    std::string PropIcon;  // not read

    // One entry of propIds: the item id and the count after the underscore (none when it is missing
    // or not a number).
    struct PackEntry {
        int id = 0;
        std::optional<int> count;
    };
    // The entries of propIds whose item id is a number, in order.
    std::vector<PackEntry> PackEntries() const;

    PLATFORM_JSON_FIELDS(Id, Comment, ProductType, AndroidProductID, IosProductID, Currency, Price, Reward,
                         RewardType, IsHot, Self, Icon, propIds, LanguageID, HotStr, HotIcon, PropIcon)
};
