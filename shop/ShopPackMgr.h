#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/IMsgReceiver.h"
#include "framework/core/IMsgSender.h"
#include "framework/core/VoidDelegate.h"
#include "meta/DotElem.h"
#include "meta/PanelMapBase.h"
#include "platform/core/Vec.h"
#include "platform/scene/Ref.h"
#include "shop/IAPManager.h"

class PanelShop;
namespace platform {
class RecyclingList;
class RecyclingListItem;
class SceneObject;
}  // namespace platform

// The shop's pack section: a snapping pager of the packs on sale with a dot per page; a bought pack
// leaves with its dot.
class ShopPackMgr : public PanelMapBase, public IMsgReceiver, public IMsgSender {
  public:
    static constexpr const char* kItemTemplate = "PackItem";

    platform::Ref<platform::RecyclingList> PackView;
    platform::Ref<platform::SceneObject> mBottom;
    platform::Ref<platform::SceneObject> mBottomItem;  // the dot template, children "Big" and "Small"
    platform::Ref<PanelShop> panelShop;
    platform::Ref<IAPManager> iapManager;
    std::vector<DotElem> mDotElemList;
    int mSelectCurPack = 0;  // kept for the view; nothing reads it

    void InitPackView();
    void InitDots();
    platform::RecyclingListItem* OnGetItemByIndex(platform::RecyclingList& list, int page);
    // The pack of a page with its price text; none outside the packs.
    std::optional<std::pair<IAPManager::PurchaseTableData, std::string>> GetPackPurchaseTable(int page) const;
    void OnSnapNearestChanged(int page);
    void UpdateAllDots();
    void OnEndDrag(platform::Vec2 velocity);
    // One page left (-1) or right (+1) of the snapped one.
    void OnLeftAndRightClick(int step);
    void OnDotClicked(int index);
    void OnClick(platform::Transform& target) override;
    // "MSG_IAP_PAY_SUCCESS_REFRESHUI" [reward type, row]: the bought pack's page and dot go. Its items
    // and the limited-time record come with every delivery from the purchase handler, not from here.
    void IAPSuccess(const VoidDelegate::Params& args);

    int PackCount() const;

  protected:
    void OnStart() override;
    void OnDestroy() override;
};
