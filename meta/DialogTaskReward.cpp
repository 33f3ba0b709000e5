/*
 * Pays a task chest the moment the dialog opens, then plays an animation that only brings the
 * displayed totals up to date. OnInit shows the old totals and has PayAll credit everything;
 * chained timers then grow the slots and let FlyRew send the icons to the totals. A last timer
 * announces the change, runs the caller's callback and closes. Since the payment comes first,
 * cutting the animation short costs the player nothing.
 */
#include "meta/DialogTaskReward.h"

#include <charconv>
#include <string>

#include "data/player/DataManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/loop/Engine.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using platform::SceneObject;

namespace {

constexpr std::string_view kChestReason = "任务礼包";
constexpr std::string_view kCoinsIcon = "ic_coins";
constexpr float kFlyScale = 0.2f;
constexpr int kChestOpenState = 2;

// Reads back the number a label shows. Parsing stops at the first non-digit and leaves 0 when
// there is no leading number, so "1250" gives 1250 and an empty label 0.
int NumberIn(const platform::Ref<platform::Text>& text) {
    if (!text) return 0;
    const std::string& shown = text->text();
    int value = 0;
    std::from_chars(shown.data(), shown.data() + shown.size(), value);
    return value;
}

void SetText(const platform::Ref<platform::Text>& text, int value) {
    if (text) text->SetText(std::to_string(value));
}

}  // namespace

DialogTaskReward::DialogTaskReward() {
    dynamicLoad.Field(Img_gold, "Img_gold");
    dynamicLoad.Field(txt_gold, "txt_gold");
    dynamicLoad.Field(Img_prop, "Img_prop");
    dynamicLoad.Field(txt_prop, "txt_prop");
    dynamicLoad.Field(Text_Gold_Total, "Text_Gold_Total");
    dynamicLoad.Field(Text_Prop_Total, "Text_Prop_Total");
    dynamicLoad.Field(trs_gold, "trs_gold");
    dynamicLoad.Field(trs_prop, "trs_prop");
    dynamicLoad.Field(fly_gold, "fly_gold");
    dynamicLoad.Field(fly_prop, "fly_prop");
    dynamicLoad.Field(Img_Gold_Top, "Img_Gold_Top");
    dynamicLoad.Field(Img_Prop_Top, "Img_Prop_Top");
    dynamicLoad.Field(ani_Empty, "ani_Empty");
    dynamicLoad.Field(img_Add, "img_Add");
}

void DialogTaskReward::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    maskStyle(DialogMaskSytle::None);
    DialogBase::OnInit(std::move(args));
    rews = ArgOr<std::vector<TaskRewardItem>>(dialogArgs(), 0);
    // The callback is optional; without a second argument _action is left as it is, and FlyRew
    // tests it before the call.
    if (dialogArgs().size() > 1) _action = ArgOr<std::function<void()>>(dialogArgs(), 1);

    // Each slot shows only when the chest holds its kind: one gold entry leaves the item slot hidden.
    bool hasGold = false, hasProp = false;
    // Every id other than GoldId counts as an item, so a chest with gold and one booster shows
    // both slots.
    for (const TaskRewardItem& item : rews) (item.id == TaskManager::GoldId ? hasGold : hasProp) = true;
    ComponentEx::SetActive(trs_gold, hasGold);
    ComponentEx::SetActive(trs_prop, hasProp);
    // The flying icons stay hidden until Fly places them over their slots.
    ComponentEx::SetActive(fly_gold, false);
    ComponentEx::SetActive(fly_prop, false);
    // Both totals are written before PayAll changes the balances. They must show the old amounts,
    // because Fly later adds the reward to the number on screen.
    SetText(Text_Prop_Total, DataManager::GetAllPropCount());
    SetText(Text_Gold_Total, DataManager::GetGold());
    // Named copies, not a structured binding: the lambdas below capture them.
    const std::pair<int, int> paid = PayAll();
    const int gold = paid.first;
    const int prop = paid.second;

    // Slots start at scale 0 so that the first timer can grow them to full size.
    for (const auto& slot : {trs_gold, trs_prop})
        if (slot) slot->transform().SetLocalScale(0);
    if (ani_Empty) ani_Empty->SetInteger("state", kChestOpenState);
    isOpen = true;
    platform::Timers& timers = platform::Engine::Current().timers();
    // The timers are bound to the dialog, since their lambdas use this. The second one is started
    // inside the first, so the flight delay counts from the start of the growth.
    timers_.push_back(timers.After(kGrowDelaySeconds, *this, [this, gold, prop] {
        for (const auto& slot : {trs_gold, trs_prop})
            if (slot) platform::Tween::Scale(slot->transform(), 1.0f, kGrowSeconds);
        timers_.push_back(platform::Engine::Current().timers().After(
            kFlyDelaySeconds, *this, [this, gold, prop] { FlyRew(gold, prop); }));
    }));
}

// Credits each entry and fills its slot's icon and amount. Returns the gold and item amounts for
// the animation, 0 for a kind the chest lacks: a chest of 50 gold alone gives {50, 0}.
std::pair<int, int> DialogTaskReward::PayAll() {
    TaskManager& tasks = TaskManager::Instance();
    int gold = 0, prop = 0;
    for (const TaskRewardItem& item : rews) {
        if (item.id == TaskManager::GoldId) {
            if (Img_gold) Img_gold->SetSprite(tasks.GetRewIcon(kCoinsIcon));
            SetText(txt_gold, item.num);
            DataManager::SaveGold(item.num, kChestReason, true);
            gold = item.num;
        } else {
            if (Img_prop) Img_prop->SetSprite(tasks.GetItemIcon(item.id));
            SetText(txt_prop, item.num);
            // Every item the game knows is paid: diamonds, tickets and the daily boosters too.
            DataManager::ReceivePropsById(item.id, item.num, kChestReason);
            prop = item.num;
        }
    }
    return {gold, prop};
}

// Starts both flights together and sets the closing timer, which runs even when a flight is
// skipped.
void DialogTaskReward::FlyRew(int gold, int prop) {
    Fly(trs_gold, fly_gold, trs_gold, Img_Gold_Top, Text_Gold_Total, gold);
    Fly(trs_prop, fly_prop, trs_prop, Img_Prop_Top, Text_Prop_Total, prop);
    timers_.push_back(platform::Engine::Current().timers().After(kCloseAfterFlySeconds, *this, [this] {
        // The interface is told to refresh and the callback runs while the dialog is still open;
        // closing comes last.
        MsgDispatcher::SendMsg(this, MsgName::UPDATE_TASK_UI, {});
        if (_action) _action();
        CloseThis();
    }));
}

void DialogTaskReward::Fly(const platform::Ref<SceneObject>& slot, const platform::Ref<SceneObject>& icon,
                           const platform::Ref<SceneObject>& from, const platform::Ref<SceneObject>& to,
                           const platform::Ref<platform::Text>& total, int amount) {
    // A slot that OnInit hid is inactive, so a kind missing from the chest gets no flight and its
    // total stays unchanged.
    if (!slot || !slot->activeSelf() || !icon || !to) return;
    // Position and scale are reset before the icon becomes visible, so it first appears full size
    // on its slot.
    icon->transform().SetPosition(from->transform().position());
    icon->transform().SetLocalScale(1);
    icon->SetActive(true);
    platform::Tween::Scale(icon->transform(), kFlyScale, kFlySeconds);
    platform::Tween::Move(icon->transform(), to->transform().position(), kFlySeconds)
        .OnComplete([icon, total, amount] {
            // Adds to the number on screen instead of reading the balance, which already holds the
            // reward: 1200 shown plus 50 becomes 1250. The references are captured by value, as
            // the parameters are gone when the tween ends.
            SetText(total, NumberIn(total) + amount);
            ComponentEx::SetActive(icon, false);
        });
}

// The base handler is not called either, so a click does nothing here.
void DialogTaskReward::OnClick(platform::Transform& /*target*/) {
    // "Btn_Open" and "Btn_Close" are there to be seen: the chest runs and closes by itself.
}
