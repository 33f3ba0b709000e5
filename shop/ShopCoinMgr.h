#pragma once

#include <string>

#include "framework/core/IMsgReceiver.h"
#include "framework/core/VoidDelegate.h"
#include "meta/PanelMapBase.h"
#include "platform/scene/Ref.h"
#include "shop/IAPManager.h"

class PanelShop;
class ShopCoinItem;
namespace platform {
class SceneObject;
}

// The shop's gold section: one item per gold product, a bought first offer replaced by its follow-up.
class ShopCoinMgr : public PanelMapBase, public IMsgReceiver {
  public:
    platform::Ref<platform::SceneObject> trs_Coin;  // the item template, kept hidden
    platform::Ref<platform::SceneObject> trs_CoinContent;
    platform::Ref<PanelShop> panelShop;
    platform::Ref<IAPManager> iapManager;
    int index = 0;  // items made since the last reset

    void SetCoinConfig();
    // "MSG_IAP_PAY_SUCCESS_REFRESHUI" [reward type, row].
    void IAPSuccess(const VoidDelegate::Params& args);
    ShopCoinItem* CreateStoreItem(const IAPManager::PurchaseTableData& row, const std::string& price);
    // The item shown for a product id, or null.
    ShopCoinItem* ItemNamed(const std::string& productId) const;

  protected:
    void OnStart() override;

  private:
    // The section is as tall as its rows of items.
    void FitSection();
    void OnDestroy() override;
};
