#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "shop/IAPManager.h"

class LocalizationText;
namespace platform {
class Image;
class SceneObject;
class Text;
}  // namespace platform

// One page of the shop's pack pager: the pack's picture, up to four of its items with their counts,
// its gold, name, badge and price; its "Buy" button pays it.
class ShopPackItem : public platform::Component {
  public:
    static constexpr size_t kShownItems = 4;

    platform::Ref<platform::Image> Img_Icon;
    std::array<platform::Ref<platform::Image>, kShownItems> Img_Prop;  // Img_Prop1..Img_Prop4
    platform::Ref<platform::SceneObject> Img_Get;
    platform::Ref<platform::Image> Img_Self;
    platform::Ref<LocalizationText> Text_Name;
    platform::Ref<LocalizationText> Text_Self;
    platform::Ref<platform::Text> Text_GetGold;
    platform::Ref<platform::Text> Text_USD;
    platform::Ref<platform::SceneObject> Bg;
    platform::Ref<platform::SceneObject> Bg1;
    IAPManager::PurchaseTableData purchaseTableData;

    void SetConfig(const IAPManager::PurchaseTableData& row, int page, const std::string& price);
    // Pays the pack, or the toast of text 1078 while purchases are not available.
    void OnClick();
    static platform::SpritePtr GetIcon(std::string_view name);
    // The icon of an item id (its PropsConfig row's Icon).
    static platform::SpritePtr GetIconById(int id);
    // The outline colour of a badge background.
    static std::string_view GetHotOutlineColor(std::string_view name);

  private:
    void FindViews();
    bool found_ = false;
};
