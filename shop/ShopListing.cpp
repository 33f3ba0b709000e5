/*
 * Filters product rows down to what the shop may offer, in one pass and in the order given. With
 * the store answering, Collect judges each row by reward type, product type and receipt. Without
 * it, OfflineGold picks rows straight from the config table and TablePrice turns a price into
 * text.
 */
#include "shop/ShopListing.h"

#include <array>
#include <charconv>

namespace {

constexpr int kConsumable = 0;
constexpr int kNonConsumable = 1;
constexpr int kLastOfferedOffline = 6;

}  // namespace

ShopListing ShopListing::Collect(const std::vector<IAPManager::PurchaseTableData>& table,
                                 const ProductOf& productOf) {
    ShopListing listing;
    bool packRowSeen = false;
    for (const IAPManager::PurchaseTableData& row : table) {
        const auto product = productOf(row.ID);
        if (!product) continue;
        const std::string& type = row.Config.RewardType;
        if (type == "Gold") {
            bool listed = false;
            if (row.ProductType == kConsumable) {
                if (row.ID <= kFollowUpOffset) {
                    listed = true;
                } else {
                    // Row 8, for instance, shows only while the store reports a receipt for row 2;
                    // if the store has no product for row 2, row 8 stays out too.
                    const auto first = productOf(row.ID - kFollowUpOffset);
                    listed = first && first->hasReceipt;
                }
            } else if (row.ProductType == kNonConsumable) {
                listed = !product->hasReceipt;
            }
            if (listed) listing.gold.push_back({row, *product});
        } else if (type == "Pack") {
            packRowSeen = true;
            if (row.ProductType == kNonConsumable && !product->hasReceipt)
                listing.packs.push_back({row, *product});
        }
    }
    // Judged once the walk is over: a consumable pack row before the first listed one must not hide
    // the section.
    listing.noPacksLeft = packRowSeen && listing.packs.empty();
    return listing;
}

// The result points into `rows`, so it holds only while that vector stays unchanged.
std::vector<const PurchasesConfig*> ShopListing::OfflineGold(const std::vector<PurchasesConfig>& rows) {
    std::vector<const PurchasesConfig*> offered;
    for (const PurchasesConfig& row : rows) {
        if (row.RewardType == "Gold" && (row.Id == kLastOfferedOffline || row.ProductType == kNonConsumable))
            offered.push_back(&row);
    }
    return offered;
}

std::string ShopListing::TablePrice(float price) {
    std::array<char, 32> text{};
    // Without a precision, to_chars writes the shortest digits that read back as the same float,
    // so 0.99f gives 0.99.
    const auto end = std::to_chars(text.data(), text.data() + text.size(), price).ptr;
    return std::string(text.data(), end);
}
