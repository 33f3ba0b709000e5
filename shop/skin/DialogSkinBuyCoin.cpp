/*
 * Lists the coin offers, one cell per SkinBoxInfo row, with a line telling how many coins are
 * still missing. OnInit stores the arguments, subscribes to two messages and then sends the
 * refresh message itself, which leads to the first text. A confirmed payment sends the same
 * message again, so the shortfall is recomputed from the gold held at that moment. Close ends both
 * subscriptions.
 */
#include "shop/skin/DialogSkinBuyCoin.h"

#include "data/analytics/DotManager.h"
#include "data/player/DataManager.h"
#include "data/tables/SkinBoxInfo.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/TimeUtils.h"
#include "framework/text/LocalizationText.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RecyclingList.h"
#include "shop/IAPManager.h"
#include "shop/skin/SkinCoinItem.h"

DialogSkinBuyCoin::DialogSkinBuyCoin() {
    dynamicLoad.Field(Text_Title, "Text_Title");
    dynamicLoad.Field(Text_Des, "Text_Des");
    dynamicLoad.Field(BuyScrollView, "BuyScrollView");
}

void DialogSkinBuyCoin::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    DialogBase::OnInit(std::move(args));
    const auto& given = dialogArgs();
    if (given.empty()) return;
    isShow = ArgOr<bool>(given, 0);
    // A missing or non-numeric second argument counts as 0 coins needed.
    coinsNeeded_ = static_cast<int>(given.size() > 1 ? AnyNumber(given[1]).value_or(0) : 0);
    // The title flag is read only when exactly three arguments came; with two, isShowTital keeps
    // its value, which starts as true.
    if (given.size() == 3) isShowTital = ArgOr<bool>(given, 2, true);
    if (Text_Des) Text_Des->gameObject().SetActive(isShow);
    if (Text_Title) Text_Title->gameObject().SetActive(isShowTital);

    // Cancelled before registering, so that running OnInit again on the same dialog does not leave
    // each handler registered twice.
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_IAP_PAY_SUCESS);
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_REFRESH_SKIN_BUY_CION_UI);
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_IAP_PAY_SUCESS,
                               [this](const VoidDelegate::Params& a) { IAPPaySuccess(a); });
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_REFRESH_SKIN_BUY_CION_UI,
                               [this](const VoidDelegate::Params& a) { RefreshUI(a); });
    // This has to follow the registrations above, or RefreshUI would not be reached by it.
    MsgDispatcher::SendMsg(this, MsgName::MSG_REFRESH_SKIN_BUY_CION_UI, {});

    platform::RecyclingList* list = BuyScrollView.Get();
    if (!list || list->isInitialized()) return;
    if (const auto size = list->TemplateSize("CoinItem")) list->SetItemSizes({}, {size->y});
    const platform::Ref<DialogSkinBuyCoin> self(this);
    list->InitListView(
        static_cast<int>(SkinBoxInfo::Datas().size()),
        [self](platform::RecyclingList& control, int index) -> platform::RecyclingListItem* {
            platform::RecyclingListItem* view = control.NewListItem("CoinItem");
            // The list keeps this callback beyond OnInit, so it goes through a Ref. It reads
            // isShow when a cell is requested, not when the list was set up.
            if (!view || !self) return view;
            ComponentEx::GetOrAddComponent<SkinCoinItem>(&view->gameObject())->Init(index, self->isShow);
            return view;
        });
}

// Needing 500 coins and holding 320 gives 180, which is put into the shortfall text; holding 600
// gives -100 and selects the other text. Without isShow the line is hidden, so nothing is written.
void DialogSkinBuyCoin::RefreshUI(const VoidDelegate::Params& /*args*/) {
    if (!isShow || !Text_Des) return;
    const int shortfall = coinsNeeded_ - DataManager::GetGold();
    if (shortfall < 0) {
        Text_Des->SetText(kTextEnough, {});
    } else {
        Text_Des->SetText(kTextShortfall, {shortfall});
    }
}

// The pay time is recorded for every success message, while the text is refreshed only when a row
// came along and a receipt for its ID exists.
void DialogSkinBuyCoin::IAPPaySuccess(const VoidDelegate::Params& args) {
    DotManager::Instance().UserSet("last_pay_time", TimeUtils::GetNowDateTime());
    const auto* row = ArgPtr<IAPManager::PurchaseTableData>(args, 0);
    if (row && IAPManager::Instance().HasReceipt(row->ID))
        MsgDispatcher::SendMsg(this, MsgName::MSG_REFRESH_SKIN_BUY_CION_UI, {});
}

void DialogSkinBuyCoin::OnClick(platform::Transform& target) {
    if (MyUtilities::IsFastClick()) return;
    if (target.gameObject().name() == "Btn_Close") Close();
}

void DialogSkinBuyCoin::Close() {
    // A second call stops here, so neither the cancelling nor the base close is repeated.
    if (isClose) return;
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_IAP_PAY_SUCESS);
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_REFRESH_SKIN_BUY_CION_UI);
    DialogBase::Close();
}
