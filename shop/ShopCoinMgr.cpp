/*
 * Fills the gold section with copies of a hidden template, one per product, and sizes the section
 * to fit. Each copy is named after its Android product id, which is how a bought item is found
 * again. Items come from the panel's store offers when purchases are initialised, otherwise from
 * the offline table. A purchase message swaps a first offer for its follow-up, and the height is
 * then worked out anew.
 */
#include "shop/ShopCoinMgr.h"

#include <algorithm>

#include "framework/core/AnyArgs.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "shop/PanelShop.h"
#include "shop/ShopCoinItem.h"
#include "shop/ShopListing.h"

void ShopCoinMgr::OnStart() {
    PanelMapBase::OnStart();
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_IAP_PAY_SUCCESS_REFRESHUI,
                               [this](const VoidDelegate::Params& args) { IAPSuccess(args); });
    ComponentEx::SetActive(trs_Coin, false);
    if (panelShop) {
        // The panel's own start may not have run yet; iapManager and the offers are read from it
        // just below.
        panelShop->EnsureStarted();
        iapManager = panelShop->iapManager;
    }
    SetCoinConfig();
    FitSection();
}

void ShopCoinMgr::OnDestroy() {
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_IAP_PAY_SUCCESS_REFRESHUI);
}

// Store offers carry the localized price string; without the store the price text is made from the
// table row.
void ShopCoinMgr::SetCoinConfig() {
    if (!panelShop) return;
    if (panelShop->IapInitSuccess()) {
        for (const ShopOffer& offer : panelShop->goldPurchaseDic)
            CreateStoreItem(offer.row, offer.product.metadata.localizedPriceString);
        return;
    }
    for (const PurchasesConfig* row : ShopListing::OfflineGold(PurchasesConfig::Datas()))
        CreateStoreItem(PanelShop::GetPurchaseTableData(*row), ShopListing::TablePrice(row->Price));
}

ShopCoinItem* ShopCoinMgr::CreateStoreItem(const IAPManager::PurchaseTableData& row,
                                           const std::string& price) {
    if (!trs_Coin || !trs_CoinContent) return nullptr;
    platform::SceneObject* object = platform::Instantiate(*trs_Coin, trs_CoinContent.Get());
    if (!object) return nullptr;
    // ItemNamed looks items up by this name, so it must stay the product id.
    object->SetName(row.AndroidProductID);
    ++index;
    auto* item = object->GetOrAddComponent<ShopCoinItem>();
    item->SetConfig(row, 0, price);
    return item;
}

ShopCoinItem* ShopCoinMgr::ItemNamed(const std::string& productId) const {
    if (!trs_CoinContent) return nullptr;
    for (platform::SceneObject* child : trs_CoinContent->children()) {
        // Hidden children are passed over, so an item just switched off by a purchase no longer
        // counts as shown.
        if (child->activeSelf() && child->name() == productId) return child->GetComponent<ShopCoinItem>();
    }
    return nullptr;
}

void ShopCoinMgr::IAPSuccess(const VoidDelegate::Params& args) {
    const auto* type = ArgPtr<std::string>(args, 0);
    const auto* bought = ArgPtr<IAPManager::PurchaseTableData>(args, 1);
    // Only gold rows up to the last first offer have a follow-up, whose ID is the bought ID plus a
    // fixed offset. Other purchases leave the section as it is.
    if (!type || !bought || *type != "Gold" || bought->ID > ShopListing::kLastFirstOffer) return;
    if (!iapManager) return;
    const auto followUp = iapManager->__GetPurchaseTableData(bought->ID + ShopListing::kFollowUpOffset);
    if (!followUp) return;
    if (ShopCoinItem* item = ItemNamed(bought->AndroidProductID)) {
        // Gone from the layout now, not only at the end of the frame.
        item->gameObject().SetActive(false);
        platform::Destroy(&item->gameObject());
    }
    // If the message comes again for the same purchase, the follow-up is already on show and no
    // second copy is made.
    if (ItemNamed(followUp->AndroidProductID)) return;
    index = 0;
    CreateStoreItem(*followUp, iapManager->LocalizedPrice(followUp->ID));
    FitSection();
}

// Call after items are added or removed. Only active children count, so the hidden template and
// removed items take no room.
void ShopCoinMgr::FitSection() {
    auto* section = GetComponent<platform::RectTransform>();
    const auto* grid = trs_CoinContent ? trs_CoinContent->GetComponent<platform::GridLayoutGroup>() : nullptr;
    auto* items = trs_CoinContent ? trs_CoinContent->GetComponent<platform::RectTransform>() : nullptr;
    if (!section || !grid || !items) return;
    int shown = 0;
    for (const platform::SceneObject* child : trs_CoinContent->children())
        shown += child->activeSelf() ? 1 : 0;
    const int columns = std::max(1, grid->constraintCount());
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, and 6 give 2. The minimum of one
    // column keeps the division valid.
    const int rows = (shown + columns - 1) / columns;
    // There is one gap fewer than rows: 3 rows of 200 with a spacing of 20 make 640. With no rows
    // the maximum keeps the gap count at 0.
    const float height = static_cast<float>(rows) * grid->cellSize().y +
                         static_cast<float>(std::max(0, rows - 1)) * grid->spacing().y;
    // The grid keeps its distance from the section's top; the section keeps as much below it.
    const float above = -items->anchoredPosition().y;
    const float below = 30;
    items->SetSizeDelta({items->sizeDelta().x, height});
    // With the grid 80 below the top, a grid height of 640 gives 80 + 640 + 30 = 750.
    section->SetSizeDelta({section->sizeDelta().x, above + height + below});
    // Comes last, since the panel's content can only be fitted once this section has its new
    // height.
    if (panelShop) panelShop->FitContent();
}
