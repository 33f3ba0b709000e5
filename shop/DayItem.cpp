/*
 * Draws one reward row into a cell and lets the stored day index decide which state it shows. Init
 * fills in what stays fixed, then calls RefreshUI, which can run again alone when the index
 * changes. A click on the video button closes the dialog and passes the request on as a message.
 */
#include "shop/DayItem.h"

#include <charconv>
#include <string>

#include "board/GlobalData.h"
#include "data/player/DataManager.h"
#include "data/tables/SkinConfig.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/text/LanguageManager.h"
#include "framework/text/LocalizationText.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/DialogMgr.h"

namespace {

constexpr int kChestType = 2;

// Gives 0 for text that doesn't start with a number or overflows an int, without throwing; "12a"
// gives 12.
int ParsedId(const std::string& text) {
    int id = 0;
    std::from_chars(text.data(), text.data() + text.size(), id);
    return id;
}

}  // namespace

void DayItem::Init(const DailyRewardItem& row, int index) {
    gameObject().SetName(std::to_string(index));
    gameObject().SetActive(true);
    if (mIconBg) GlobalData::GetShopRewardIcon(*mIconBg, row.rewardtype);
    const bool chest = row.rewardtype == kChestType;
    if (mIconText)
        LocalizationText::ShowLocalized(
            *mIconText, chest ? LanguageManager::GetStr(ParsedId(row.rewardId)) : std::to_string(row.num));
    ComponentEx::SetActive(mBox, chest);
    ComponentEx::SetActive(mBtn_BoxInfo, chest);
    WireButton(mBtn_Eva);
    WireButton(mBtn_BoxInfo);
    RefreshUI(index);
}

// With a stored index of 1, cells 0 and 1 are taken, cell 2 offers the video and cell 3 shows
// mNot. The toggle is on for cells 0 to 2, one further than the taken ones.
void DayItem::RefreshUI(int index) {
    const int day = DataManager::DailyRvIndex();
    const bool taken = day >= index;
    ComponentEx::SetActive(mCheck, taken);
    // Only hides the button: Init decides by reward kind whether it shows, so that has to run
    // first.
    if (taken) ComponentEx::SetActive(mBtn_BoxInfo, false);
    if (mToggle) mToggle->SetIsOnWithoutNotify(day + 1 >= index);
    ComponentEx::SetActive(mReceive, taken);
    ComponentEx::SetActive(mBtn_Eva, !taken && index == day + 1);
    ComponentEx::SetActive(mNot, !taken && index != day + 1);
}

void DayItem::OnClick(platform::Transform& clicked) {
    const std::string& name = clicked.gameObject().name();
    if (name == "Btn_BoxInfo") {
        DialogMgr::Instance().ShowDialog(DialogName::DialogShopBoxInfo, {0});
    } else if (name == "Btn_Eva") {
        // The dialog goes with this cell: nothing of it is touched after the hide.
        DialogMgr::Instance().HideDialog(DialogName::DialogDayReward);
        MsgDispatcher::SendMsg(nullptr, MsgName::MSG_DAILY_REWARD_CLICK, {});
    }
}

void DayItem::WireButton(const platform::Ref<platform::SceneObject>& button) {
    if (!button) return;
    // The handler holds a reference it can test instead of a bare this, and assigning it replaces
    // an earlier one, so a repeated Init doesn't make a click count twice.
    platform::Ref<DayItem> self(this);
    ComponentEx::GetOrAddComponent<ButtonEx>(button.Get())->onLeftClick =
        [self](platform::Transform& clicked) {
            if (self) self->OnClick(clicked);
        };
}
