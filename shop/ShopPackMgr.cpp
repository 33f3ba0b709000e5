/*
 * Runs a snapping pager over the panel's packPurchaseDic, with one dot per pack. The page number
 * indexes both that list and mDotElemList, so a bought pack has to leave both at the same
 * position. On start the dots and list are built from the current packs; afterwards drags, arrows
 * and dot taps only move the list, whose snap event redraws the dots. Removing the last pack also
 * asks for the whole section to go.
 */
#include "shop/ShopPackMgr.h"

#include <algorithm>

#include "framework/core/AnyArgs.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/ui/ButtonEx.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RecyclingList.h"
#include "shop/PagerRules.h"
#include "shop/PanelShop.h"
#include "shop/ShopListing.h"
#include "shop/ShopPackItem.h"

void ShopPackMgr::OnStart() {
    PanelMapBase::OnStart();
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_IAP_PAY_SUCCESS_REFRESHUI,
                               [this](const VoidDelegate::Params& args) { IAPSuccess(args); });
    iapManager = &IAPManager::Instance();
    // The panel is asked to start before InitPackView, which takes the number of dots and pages
    // from the panel's packs.
    if (panelShop) panelShop->EnsureStarted();
    InitPackView();
}

void ShopPackMgr::OnDestroy() {
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_IAP_PAY_SUCCESS_REFRESHUI);
}

int ShopPackMgr::PackCount() const {
    return panelShop ? static_cast<int>(panelShop->packPurchaseDic.size()) : 0;
}

void ShopPackMgr::InitPackView() {
    platform::RecyclingList* list = PackView.Get();
    // Leaving on an initialized list keeps the listeners and dots from being added a second time.
    if (!list || list->isInitialized()) return;
    list->snapEnabled = true;
    // Every drag's end decides its page itself (OnEndDrag), whatever the speed.
    list->snapVelocityThreshold = 99999;
    list->onEndDrag.AddListener(*this, [this](platform::Vec2 velocity) { OnEndDrag(velocity); });
    list->onSnapNearestChanged.AddListener(*this, [this](int /*page*/) { OnSnapNearestChanged(0); });
    // The dots are built before the list is filled. The closing UpdateAllDots needs both, since it
    // takes the snapped page from the list and marks the dot at that position.
    InitDots();
    list->InitListView(PackCount(), [this](platform::RecyclingList& control, int page) {
        return OnGetItemByIndex(control, page);
    });
    UpdateAllDots();
}

void ShopPackMgr::InitDots() {
    if (!mBottomItem || !mBottom) return;
    // The template stays hidden and serves only as a source, so each copy has to be switched on
    // itself.
    mBottomItem->SetActive(false);
    const platform::Ref<ShopPackMgr> self(this);
    for (int i = 0; i < PackCount(); ++i) {
        platform::SceneObject* dot = platform::Instantiate(*mBottomItem, mBottom.Get());
        if (!dot) continue;
        dot->SetActive(true);
        mDotElemList.push_back({dot, dot->FindInDescendants("Small"), dot->FindInDescendants("Big")});
        ComponentEx::GetOrAddComponent<ButtonEx>(dot)->onLeftClick = [self, i](platform::Transform&) {
            if (self) self->OnDotClicked(i);
        };
    }
}

// Bounds and pack data are checked before a view is taken from the list, so a page without data
// uses up no view. Null tells the list that there is no item.
platform::RecyclingListItem* ShopPackMgr::OnGetItemByIndex(platform::RecyclingList& list, int page) {
    if (page < 0 || page >= PackCount()) return nullptr;
    const auto pack = GetPackPurchaseTable(page);
    if (!pack) return nullptr;
    platform::RecyclingListItem* view = list.NewListItem(kItemTemplate);
    if (!view) return nullptr;
    ComponentEx::GetOrAddComponent<ShopPackItem>(view)->SetConfig(pack->first, page, pack->second);
    view->isInitialized = true;
    return view;
}

// While the store is ready, the page indexes the packs directly and the price is the store's
// localized text. Otherwise the result comes from the config table.
std::optional<std::pair<IAPManager::PurchaseTableData, std::string>> ShopPackMgr::GetPackPurchaseTable(
    int page) const {
    if (!panelShop || panelShop->packPurchaseDic.empty() || page < 0) return std::nullopt;
    if (panelShop->IapInitSuccess()) {
        if (page >= static_cast<int>(panelShop->packPurchaseDic.size())) return std::nullopt;
        const ShopOffer& offer = panelShop->packPurchaseDic[static_cast<size_t>(page)];
        return std::pair{offer.row, offer.product.metadata.localizedPriceString};
    }
    // The store stopped reporting itself ready after the lists were filled: the last pack at its
    // table price.
    const auto& rows = PurchasesConfig::Datas();
    // The search runs from the back, so its first match is the last fitting row of the table.
    // Without a match there is no page to show.
    const auto last = std::find_if(rows.rbegin(), rows.rend(), [](const PurchasesConfig& row) {
        return row.RewardType == "Pack" && row.ProductType == 1;
    });
    if (last == rows.rend()) return std::nullopt;
    return std::pair{PanelShop::GetPurchaseTableData(*last), ShopListing::TablePrice(last->Price)};
}

void ShopPackMgr::OnSnapNearestChanged(int /*page*/) {
    UpdateAllDots();
}

// The page must lie within both the packs and the dots; otherwise the dots stay as they are. With
// three dots and page 1, dot 1 shows its big form and dots 0 and 2 their small one.
void ShopPackMgr::UpdateAllDots() {
    const platform::RecyclingList* list = PackView.Get();
    if (!list) return;
    const int page = list->CurSnapNearestItemIndex();
    if (page < 0 || page >= PackCount() || page >= static_cast<int>(mDotElemList.size())) return;
    for (int j = 0; j < static_cast<int>(mDotElemList.size()); ++j) {
        ComponentEx::SetActive(mDotElemList[j].mDotSmall, j != page);
        ComponentEx::SetActive(mDotElemList[j].mDotBig, j == page);
    }
}

void ShopPackMgr::OnEndDrag(platform::Vec2 velocity) {
    if (platform::RecyclingList* list = PackView.Get()) PagerRules::SnapAfterDrag(*list, velocity.x);
}

// A step needs a valid snapped page to start from. With no packs left, PackCount is 0 and every
// page fails the check.
void ShopPackMgr::OnLeftAndRightClick(int step) {
    platform::RecyclingList* list = PackView.Get();
    if (!list) return;
    const int page = list->CurSnapNearestItemIndex();
    if (page < 0 || page >= PackCount()) return;
    list->SnapTo(page + step, true);
}

void ShopPackMgr::OnDotClicked(int index) {
    if (platform::RecyclingList* list = PackView.Get()) PagerRules::SnapTowardDot(*list, index, PackCount());
}

void ShopPackMgr::OnClick(platform::Transform& target) {
    PanelMapBase::OnClick(target);
    const std::string& name = target.gameObject().name();
    if (name == "Btn_Left") OnLeftAndRightClick(-1);
    if (name == "Btn_Right") OnLeftAndRightClick(+1);
}

// Only a "Pack" purchase whose ID is still listed gets past the checks, so a message for a pack
// that has already left changes nothing.
void ShopPackMgr::IAPSuccess(const VoidDelegate::Params& args) {
    const auto* type = ArgPtr<std::string>(args, 0);
    const auto* bought = ArgPtr<IAPManager::PurchaseTableData>(args, 1);
    if (!type || !bought || *type != "Pack" || !panelShop) return;
    // A reference, not a copy: the erase below must shorten the panel's own list, which PackCount
    // and GetPackPurchaseTable read.
    auto& packs = panelShop->packPurchaseDic;
    const auto held = std::find_if(packs.begin(), packs.end(),
                                   [bought](const ShopOffer& offer) { return offer.row.ID == bought->ID; });
    if (held == packs.end()) return;
    // The bought pack's own dot: the snapped page's in play, but a purchase delivered while
    // another page is shown must not take that page's dot.
    const auto page = static_cast<size_t>(held - packs.begin());
    // The position is computed before this erase, which invalidates held. With packs A, B and C
    // and B bought, page is 1; dot 1 goes too, and C moves up to page 1.
    packs.erase(held);
    if (page < mDotElemList.size()) {
        if (platform::SceneObject* root = mDotElemList[page].mDotElemRoot.Get()) {
            root->SetActive(false);
            platform::Destroy(root);
        }
        mDotElemList.erase(mDotElemList.begin() + static_cast<std::ptrdiff_t>(page));
    }
    platform::RecyclingList* list = PackView.Get();
    if (list) {
        // The count is taken from the shortened list. The refresh follows because a shown page may
        // now stand for another pack, as page 1 does once C has taken B's place.
        list->SetItemCountKeepPosition(static_cast<int>(packs.size()));
        list->RefreshAllShownItems();
    }
    // The dots are redrawn only after the list has its new count, because the snapped page is read
    // from it.
    UpdateAllDots();
    // Sent last, when the list, the dots and the data already agree that nothing is left.
    if (packs.empty())
        MsgDispatcher::SendMsg(this, MsgName::REMOVE_SHOP_ITEM, {PanelShop::kPackSection, false});
}
