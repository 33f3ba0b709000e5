/*
 * Lets the player choose a number of tickets and buy them with gold. Each opening starts again
 * from one ticket; the steppers change mNum and RefreshUI redraws the count, the price and the
 * stepper icons from it. Buying hands the count to DataManager, with one callback for success and
 * one for too little gold.
 */
#include "meta/challenge/DialogTicketBuy.h"

#include <algorithm>
#include <string>

#include "board/GameSetting.h"
#include "data/analytics/DotManager.h"
#include "data/player/DataManager.h"
#include "framework/core/MyUtilities.h"
#include "framework/text/LanguageManager.h"
#include "framework/text/LocalizationText.h"
#include "meta/DailyChallengeManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ThirdPluginManager.h"

namespace {

// "type" 1: bought, 2: closed without buying.
void SendTicketClick(int type) {
    DotManager::Instance().sendEvent("dailybattle_page_click_ticket", DottingType::Tga,
                                     DotManager::EventValues{{"type", type}});
}

void ShowSprite(const platform::Ref<platform::Image>& image, std::string_view name) {
    if (image) image->SetSprite(DailyChallengeManager::Instance().GetSprite(name));
}

}  // namespace

DialogTicketBuy::DialogTicketBuy() {
    dynamicLoad.Field(Text_Num, "Text_Num");
    dynamicLoad.Field(Text_Des, "Text_Des");
    dynamicLoad.Field(Btn_Add, "Btn_Add");
    dynamicLoad.Field(Btn_Sub, "Btn_Sub");
}

void DialogTicketBuy::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    maskStyle(DialogMaskSytle::Open);
    DialogBase::OnInit(std::move(args));
    mNum = kMinNum;
    RefreshUI();
}

// Asks about the next ticket, not the chosen count: at a price of 100 with 3 chosen, it needs 400
// gold. The product is taken in 64 bits so that a high price cannot overflow it.
bool DialogTicketBuy::isCanBuy() const {
    return static_cast<long long>(DataManager::GetGold()) >=
           static_cast<long long>(GameSetting::Ins().ticketCast) * (mNum + 1);
}

void DialogTicketBuy::RefreshUI() {
    ShowSprite(Btn_Add, isCanBuy() ? "ic_Challenge_plus" : "ic_Challenge_plus_hui");
    ShowSprite(Btn_Sub, mNum == kMinNum ? "ic_Challenge_minus_hui" : "ic_Challenge_minus");
    if (Text_Num) Text_Num->SetText(std::to_string(mNum));
    if (Text_Des) Text_Des->SetText(kPriceText, {mNum * GameSetting::Ins().ticketCast});
}

void DialogTicketBuy::OnClick(platform::Transform& target) {
    const std::string& name = target.gameObject().name();
    // The steppers take quick taps; the buy and close buttons are guarded against a double tap.
    if (name == "Btn_Add") {
        if (!isCanBuy()) return;
        // The clamp holds the upper end: at 999 a further tap leaves 999, however much gold there
        // is.
        mNum = std::clamp(mNum + 1, kMinNum, kMaxNum);
        RefreshUI();
    } else if (name == "Btn_Sub") {
        mNum = std::clamp(mNum - 1, kMinNum, kMaxNum);
        RefreshUI();
    } else if (name == "Btn_Buy") {
        if (isClose || MyUtilities::IsFastClick()) return;
        // The first ticket is never checked against the gold, so the purchase itself can fail and
        // then shows a toast. The dialog closes after the call in either case.
        DataManager::BuyTicketsByGold(
            mNum, [] { SendTicketClick(1); },
            [] { ThirdPluginManager::ShowToast(LanguageManager::GetStr(kNoGoldText)); });
        Close();
    } else if (name == "Btn_Close") {
        if (isClose || MyUtilities::IsFastClick()) return;
        // Sent only on this path, so that a purchase is not also reported as a close without
        // buying.
        SendTicketClick(2);
        Close();
    }
}
