/*
 * Prepares the shop's two offer lists from the store's products and keeps the scrolling content as
 * tall as its visible sections. Start-up hides sections by sending the page its own removal
 * message, whose handler also refits the content. A successful payment comes in as one message and
 * goes out to the sections as another.
 */
#include "shop/PanelShop.h"

#include <algorithm>

#include "board/GlobalData.h"
#include "data/analytics/DotManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/TimeUtils.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

void PanelShop::OnStart() {
    PanelMapBase::OnStart();
    EnsureStarted();
}

void PanelShop::EnsureStarted() {
    if (started_) return;
    // Set before the work, so a call that arrives while start-up is still running returns at once.
    started_ = true;
    iapManager = &IAPManager::Instance();
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_IAP_PAY_SUCESS,
                               [this](const VoidDelegate::Params& args) { IAPPaySuccess(args); });
    MsgDispatcher::RegisterMsg(this, MsgName::REMOVE_SHOP_ITEM,
                               [this](const VoidDelegate::Params& args) { IsRemoveItem(args); });
    // Must follow the registrations: with no packs left it sends REMOVE_SHOP_ITEM, which this page
    // has to be listening for.
    SetConfig();
    if (!GlobalData::IsPassGuide())
        MsgDispatcher::SendMsg(this, MsgName::REMOVE_SHOP_ITEM, {kTutorialHiddenSection, false});
    // The removal handler fits the content too, but when nothing was hidden this is the call that
    // sizes it.
    FitContent();
}

// Both handlers capture this page, so they must not outlive it.
void PanelShop::OnDestroy() {
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_IAP_PAY_SUCESS);
    MsgDispatcher::CancelLogicMsg(this, MsgName::REMOVE_SHOP_ITEM);
}

bool PanelShop::IapInitSuccess() const {
    return iapManager && iapManager->InitSuccess();
}

void PanelShop::SetConfig() {
    // Cleared before the store check, so an uninitialised store leaves empty lists rather than
    // offers from an earlier call.
    goldPurchaseDic.clear();
    packPurchaseDic.clear();
    if (!IapInitSuccess()) return;
    const IAPManager& iap = *iapManager;
    ShopListing listing =
        ShopListing::Collect(iap.m_PurchaseTableDatas(), [&iap](int id) { return iap.__GetProductInfo(id); });
    goldPurchaseDic = std::move(listing.gold);
    packPurchaseDic = std::move(listing.packs);
    if (listing.noPacksLeft) MsgDispatcher::SendMsg(this, MsgName::REMOVE_SHOP_ITEM, {kPackSection, false});
}

void PanelShop::IsRemoveItem(const VoidDelegate::Params& args) {
    const auto index = args.empty() ? std::nullopt : AnyNumber(args[0]);
    // The range is checked on the number itself, before the cast to an unsigned index. The second
    // argument is not read: the message can only hide a section.
    if (!index || *index < 0 || *index >= static_cast<double>(mContents.size())) return;
    if (platform::SceneObject* section = mContents[static_cast<size_t>(*index)].Get())
        section->SetActive(false);
    FitContent();
}

void PanelShop::FitContent() {
    platform::RectTransform* content = mContent.Get();
    if (!content) return;
    const auto* group = content->GetComponent<platform::HorizontalOrVerticalLayoutGroup>();
    float height = 0;
    int shown = 0;
    for (const auto& section : mContents) {
        if (!section || !section->activeSelf()) continue;
        if (const auto* rect = section->GetComponent<platform::RectTransform>()) height += rect->size().y;
        ++shown;
    }
    // Gaps lie between shown sections only: heights 400 and 500 with spacing 20 and padding 10 at
    // each end give 940. The max keeps an empty page from subtracting a gap.
    if (group) {
        height += group->spacing() * static_cast<float>(std::max(0, shown - 1));
        height += group->padding().top + group->padding().bottom;
    }
    content->SetSizeDelta({content->sizeDelta().x, height});
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

void PanelShop::IAPPaySuccess(const VoidDelegate::Params& args) {
    // Noted before the row is looked at, so a message without a row still updates the time.
    DotManager::Instance().UserSet("last_pay_time", TimeUtils::GetNowDateTime());
    const auto* row = ArgPtr<IAPManager::PurchaseTableData>(args, 0);
    if (!row) return;
    MsgDispatcher::SendMsg(this, MsgName::MSG_IAP_PAY_SUCCESS_REFRESHUI, {row->Config.RewardType, *row});
}
