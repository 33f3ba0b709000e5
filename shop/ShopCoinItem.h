#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "shop/IAPManager.h"

namespace platform {
class Image;
class SceneObject;
class Text;
}  // namespace platform

// One gold product of the shop: its icon, bonus badge, gold and price; a tap on "BG" buys it.
class ShopCoinItem : public platform::Component {
  public:
    platform::Ref<platform::Image> Img_Icon;
    platform::Ref<platform::SceneObject> Img_Self;
    platform::Ref<platform::Text> Text_Self;
    platform::Ref<platform::Text> Text_GetGold;
    platform::Ref<platform::Text> Text_USD;
    IAPManager::PurchaseTableData purchaseConfig;

    void SetConfig(const IAPManager::PurchaseTableData& row, int index, const std::string& price);
    // Pays the product, or the toast of text 1078 while purchases are not available.
    void OnClick();

  protected:
    void Start() override;

  private:
    void FindViews();
    bool found_ = false;
};
