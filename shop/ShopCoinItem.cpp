/*
 * Shows one gold product and starts its payment when tapped. ShopCoinMgr calls SetConfig right
 * after adding the component, possibly before Start, so SetConfig finds the views itself and Start
 * only wires the tap. The row stored by SetConfig is what OnClick later pays.
 */
#include "shop/ShopCoinItem.h"

#include "framework/core/ComponentEx.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/StringAddUnit.h"
#include "framework/ui/ButtonEx.h"
#include "meta/MapManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void ShopCoinItem::FindViews() {
    // The search runs once per item; views it did not find stay null and are checked before use.
    if (found_) return;
    found_ = true;
    Img_Icon = ComponentEx::SeachTrs<platform::Image>(this, "Img_Icon");
    if (auto* badge = ComponentEx::SeachTrs<platform::Transform>(this, "Img_Self"))
        Img_Self = &badge->gameObject();
    Text_Self = ComponentEx::SeachTrs<platform::Text>(this, "Text_Self");
    Text_GetGold = ComponentEx::SeachTrs<platform::Text>(this, "Text_GetGold");
    Text_USD = ComponentEx::SeachTrs<platform::Text>(this, "Text_USD");
}

void ShopCoinItem::Start() {
    auto* bg = ComponentEx::SeachTrs<platform::Transform>(this, "BG");
    if (!bg) return;
    // The button is a separate component, so its handler holds a Ref and checks it before calling
    // the item.
    const platform::Ref<ShopCoinItem> self(this);
    ComponentEx::GetOrAddComponent<ButtonEx>(&bg->gameObject())->onLeftClick = [self](platform::Transform&) {
        if (self) self->OnClick();
    };
}

void ShopCoinItem::SetConfig(const IAPManager::PurchaseTableData& row, int /*index*/,
                             const std::string& price) {
    FindViews();
    gameObject().SetActive(true);
    purchaseConfig = row;
    const PurchasesConfig& config = row.Config;
    if (Text_GetGold) Text_GetGold->SetText("x" + StringAddUnit::AddUnit(config.Reward));
    // A Self of 20 reads "+20%"; at 0 the badge is hidden.
    if (Text_Self) Text_Self->SetText("+" + std::to_string(config.Self) + "%");
    ComponentEx::SetActive(Img_Self, config.Self != 0);
    if (Img_Icon) {
        Img_Icon->SetSprite(MapManager::Instance().GetIcon(config.Icon));
        // Must follow SetSprite, as the native size is that of the current sprite.
        Img_Icon->SetNativeSize();
    }
    if (Text_USD) Text_USD->SetText(price);
}

void ShopCoinItem::OnClick() {
    DebugUtils::Log("Coin Click", gameObject().name());
    IAPManager::PayIfReady(purchaseConfig.Config);
}
