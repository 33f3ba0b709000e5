/*
 * Fills one row of the coin-pack list from SkinBoxInfo and handles its click. Init decides whether
 * the pack is free and stores the row in boxInfo; OnClick relies on both, offering a rewarded
 * video for a free pack and a store purchase for the others.
 */
#include "shop/skin/SkinCoinItem.h"

#include <string>

#include "data/player/DataManager.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/text/LocalizationText.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "shop/IAPManager.h"
#include "shop/ShopManager.h"
#include "shop/skin/SkinManager.h"

void SkinCoinItem::Init(int index, bool show) {
    platform::SceneObject& root = gameObject();
    mFree = root.FindInDescendants("Free");
    mInfo = ComponentEx::SeachTrs<LocalizationText>(&root, "Text_Info");
    mTextBuy = ComponentEx::SeachTrs<LocalizationText>(&root, "Text_Buy");
    isSaveGold = !show;
    const SkinBoxInfo* row = SkinBoxInfo::Get(index + 1);
    // An index past the table leaves boxInfo empty: the row counts as not free and OnClick does
    // nothing.
    boxInfo = row ? std::optional<SkinBoxInfo>(*row) : std::nullopt;
    isFree = boxInfo && boxInfo->BoxType == 0;
    if (boxInfo && isFree) {
        if (mInfo) mInfo->SetText(boxInfo->BoxId, {});
    } else if (boxInfo && IAPManager::Instance().InitSuccess()) {
        if (const auto product = IAPManager::Instance().__GetPurchaseTableData(boxInfo->BoxId)) {
            const std::string& id = product->Config.AndroidProductID;
            // The label is the part of the product id before the first underscore: "500_coins"
            // would give "500". An id without one is shown whole.
            if (mInfo) mInfo->SetText(id.substr(0, id.find('_')));
            const std::string price = IAPManager::Instance().LocalizedPrice(boxInfo->BoxId);
            // With no price from the store yet, the text already on the label stays.
            if (mTextBuy && !price.empty()) mTextBuy->SetText(price);
        }
    }
    // Init may run again on the same object, so the listener is added once. It reads boxInfo and
    // isFree at the click and so follows the latest row.
    if (auto* button = root.GetComponent<platform::Button>(); button && !clickBound_) {
        clickBound_ = true;
        button->onClick.AddListener(*this, [this] { OnClick(); });
    }
    if (mFree) mFree->SetActive(isFree);
    if (mTextBuy) mTextBuy->gameObject().SetActive(!isFree);
}

void SkinCoinItem::OnClick() {
    if (!boxInfo) return;
    if (!isFree) {
        if (const auto product = IAPManager::Instance().__GetPurchaseTableData(boxInfo->BoxId))
            IAPManager::PayIfReady(product->Config);
        return;
    }
    // The flag is copied because the callback runs later, when this row may have been filled anew
    // or destroyed. For the same reason the callback does not capture this and sends its message
    // without a sender.
    const bool save = isSaveGold;
    SkinManager::Instance().GetCoinByRv([save](const Reward& reward) {
        if (save) DataManager::SaveGold(reward.Amount, "金币不足购买", true);
        ShopManager::Instance().RVProcessShowTopUI(true);
        MsgDispatcher::SendMsg(nullptr, MsgName::MSG_REFRESH_SKIN_BUY_CION_UI, {});
    });
}
