/*
 * Pays the reward of the stored day index while the dialog opens, and shows the day's cells with a
 * countdown to midnight. OnInit copies the row, builds the cells, starts the timer and then grants
 * coins or diamonds; a chest waits for OnShowed. After that the balance texts follow the currency
 * messages, and the timer's last tick sets the day index back to 0.
 */
#include "shop/DialogDayReward.h"

#include <algorithm>

#include "data/player/DataManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/StringAddUnit.h"
#include "framework/core/TimeUtils.h"
#include "meta/DailyRewardDays.h"
#include "meta/DayKey.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shop/DayItem.h"
#include "shop/ShopManager.h"

namespace {

constexpr int kCoins = 0;
constexpr int kDiamonds = 1;
constexpr int kChest = 2;

// A message without a first argument shows a balance of 0.
void ShowBalance(const platform::Ref<platform::Text>& text, const VoidDelegate::Params& args) {
    if (text) text->SetText(StringAddUnit::AddUnit(ArgOr<int>(args, 0)));
}

}  // namespace

DialogDayReward::DialogDayReward() {
    dynamicLoad.Field(Slider, "Slider");
    dynamicLoad.Field(Item, "Item");
    dynamicLoad.Field(Content, "Content");
    dynamicLoad.Field(Text_Time, "Text_Time");
    dynamicLoad.Field(Text_Gold, "Text_Gold");
    dynamicLoad.Field(Text_Diamond, "Text_Diamond");
    CurrencyFlight::BindViews(dynamicLoad, *this);
}

void DialogDayReward::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    DialogBase::OnInit(std::move(args));
    // Item is the pattern the cells are copied from, so it stays hidden itself; DayItem::Init
    // switches each copy on.
    ComponentEx::SetActive(Item, false);
    // Read before Grant, so both texts start from the totals without this opening's reward.
    if (Text_Gold) Text_Gold->SetText(StringAddUnit::AddUnit(DataManager::GetGold()));
    if (Text_Diamond) Text_Diamond->SetText(StringAddUnit::AddUnit(DataManager::GetDiamond()));
    // Only a row inside the table is granted: a short table is broken data, not a reward.
    dailyRewardItem.reset();
    // The row is copied, so OnShowed still pays the chest of this opening even if the stored index
    // has moved on by then.
    if (const DailyRewardItem* row = DailyRewardDays::DayRow(DataManager::DailyRvIndex()))
        dailyRewardItem = *row;
    BuildCells();
    StartCountdown();
    // The index is only read here, not moved on, so the cell of the row being granted is already
    // drawn as taken: RefreshUI counts the stored index itself as taken.
    Grant();
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_CHANGE_GOLD,
                               [this](const VoidDelegate::Params& p) { ShowBalance(Text_Gold, p); });
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_CHANGE_DIAMOND,
                               [this](const VoidDelegate::Params& p) { ShowBalance(Text_Diamond, p); });
}

void DialogDayReward::BuildCells() {
    const std::vector<DailyRewardItem>& rows = DataManager::SkinConfig().DailyReward;
    // An index past the slider's end is held at its maximum: index 5 on a slider up to 4 shows 4.
    if (Slider)
        Slider->SetValue(std::min(Slider->maxValue(), static_cast<float>(DataManager::DailyRvIndex())));
    cells_.clear();
    if (!Item || !Content) return;
    // Tick refreshes the cells by their position in cells_, which is taken as the day index, so
    // they must be added in the order of the rows.
    for (size_t i = 0; i < rows.size(); ++i) {
        platform::SceneObject* copy = platform::Instantiate(*Item, Content.Get());
        auto* cell = copy->GetComponent<DayItem>();
        if (!cell) continue;
        cell->Init(rows[i], static_cast<int>(i));
        cells_.emplace_back(cell);
    }
}

// Whole minutes only, rounded down: 3725 seconds give 1 hour and 125 / 60 = 2 minutes, "1h02m",
// and 59 seconds give "0h00m". Negative time counts as 0, which a tick after midnight relies on.
std::string DialogDayReward::CountdownText(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    const int64_t minutes = seconds % 3600 / 60;
    return std::to_string(seconds / 3600) + "h" + (minutes < 10 ? "0" : "") + std::to_string(minutes) + "m";
}

void DialogDayReward::StartCountdown() {
    // The end is kept as a fixed point in time and the rest is worked out from the clock at each
    // tick, so late ticks don't add up to an error.
    end_ = TimeUtils::GetCurrentTimeSeconds() + SecondsUntilMidnight();
    if (Text_Time) Text_Time->SetText(CountdownText(end_ - TimeUtils::GetCurrentTimeSeconds()));
    // The first text is set above because the timer's first tick comes a full interval later. With
    // 60 seconds between ticks, midnight can be noticed up to about a minute late.
    tick_ = platform::Engine::Current().timers().Every(kTickSeconds, *this, [this] { Tick(); });
}

void DialogDayReward::Tick() {
    const int64_t left = end_ - TimeUtils::GetCurrentTimeSeconds();
    if (Text_Time) Text_Time->SetText(CountdownText(left));
    if (left > 0) return;
    // Midnight: a new day of rewards, the cells drawn from its start.
    DataManager::SetDailyRvIndex(0);
    // The new index has to be stored before this loop, because RefreshUI reads it back from the
    // player data.
    for (size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i]) cells_[i]->RefreshUI(static_cast<int>(i));
    // Without this, each later tick would find no time left and set the day index to 0 again.
    tick_.Dispose();
}

// Does nothing when the index lay outside the table. Coins and diamonds are saved here while their
// flight is still only starting, so the reward doesn't depend on the animation finishing; a chest
// row passes through untouched.
void DialogDayReward::Grant() {
    if (!dailyRewardItem) return;
    const int amount = dailyRewardItem->num;
    if (dailyRewardItem->rewardtype == kCoins) {
        CurrencyFlight::Start(*this, CurrencyFlight::ViewsOf(*this, FlightCurrency::Gold),
                              FlightCurrency::Gold, amount, true);
        DataManager::SaveGold(amount, kGoldLocation, false);
    } else if (dailyRewardItem->rewardtype == kDiamonds) {
        CurrencyFlight::Start(*this, CurrencyFlight::ViewsOf(*this, FlightCurrency::Diamond),
                              FlightCurrency::Diamond, amount, true);
        DataManager::SaveDiamond(amount, false);
    }
}

void DialogDayReward::OnShowed() {
    DialogBase::OnShowed();
    // The chest is granted with its own dialog, over this one.
    if (dailyRewardItem && dailyRewardItem->rewardtype == kChest)
        ShopManager::Instance().GetLuckyBoxRaward1ForRv(true);
}

void DialogDayReward::OnClick(platform::Transform& target) {
    DialogBase::OnClick(target);
    if (target.gameObject().name() == "Btn_Close") CloseThis();
}

// Both handlers capture this, so they are cancelled before the dialog goes.
void DialogDayReward::OnDestroy() {
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_CHANGE_GOLD);
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_CHANGE_DIAMOND);
    DialogBase::OnDestroy();
}
