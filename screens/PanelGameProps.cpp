// The in-level panel's prop bar: the buttons with their stock, locks, free charges and add buttons,
// the locked props' hints, the prop tutorials' pointing hand, the purchase and the two rewarded
// videos (extra shots, a random prop).
#include <string>

#include "board/BoardSource.h"
#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "data/analytics/DotManager.h"
#include "data/backend/CommConfigBean.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/UserNetInfo.h"
#include "data/player/DataManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ProfileMgr.h"
#include "framework/text/LocalizationText.h"
#include "framework/ui/DialogMgr.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GamePlayCtr.h"
#include "play/GameSceneController.h"
#include "screens/AdServices.h"
#include "screens/GuideManager.h"
#include "screens/PanelGame.h"

using platform::SceneObject;

namespace {

// Stands in place of the count while a tutorial makes light or rainbow unlimited. RefreshProp
// writes it again on each redraw, otherwise the saved number would come back.
constexpr const char* kUnlimited = "∞";
// Localization keys of the locked-prop hints. ShowPropHint fills the unlock level into the text.
constexpr int kTextBombHint = 1156;
constexpr int kTextFireHint = 1157;
constexpr int kTextLightHint = 1158;
constexpr int kTextRainbowHint = 1159;
// The tutorial row whose level lets the fire add button buy fire before fire is unlocked.
constexpr int kFireAddGuideId = 5;

// The player's stock, which outlives the level, as opposed to Charge below. An id outside the six
// props reads as zero stock.
int Saved(int id) {
    switch (id) {
        case GlobalData::PropBomb:
            return DataManager::GetBomb();
        case GlobalData::PropLight:
            return DataManager::GetLight();
        case GlobalData::PropRainbow:
            return DataManager::GetRainbow();
        case GlobalData::PropFire:
            return DataManager::GetFire();
        case GlobalData::PropFrozen:
            return DataManager::GetFrozen();
        case GlobalData::PropClock:
            return DataManager::GetClock();
        default:
            return 0;
    }
}

// The level's free charge of a prop (light and rainbow have none).
int Charge(int id) {
    switch (id) {
        case GlobalData::PropBomb:
            return GlobalData::bombCount;
        case GlobalData::PropFire:
            return GlobalData::fireCount;
        case GlobalData::PropFrozen:
            return GlobalData::frozenCount;
        case GlobalData::PropClock:
            return GlobalData::clockCount;
        // Light and rainbow land here too, so Saved(id) + Charge(id) is simply the saved stock for
        // them and unlock can use one formula for all its props.
        default:
            return 0;
    }
}

// The lock fields of this record read the opposite of what their names suggest: 1 means the prop
// is unlocked, and anything else counts as locked.
const UserNetInfo& User() {
    return CommHttpManager::GetUserInfo();
}

GuideType CurrentType() {
    return GuideManager::Instance().CurrentType();
}

bool HasCurrentGuide() {
    return GuideManager::Instance().IsHaveGuide();
}

// Null when no tutorial row has this type, so callers test the result before reading its Level.
const GuideConfig* GuideOf(GuideType type) {
    return GlobalData::GetGuideByType(static_cast<int>(type));
}

// Fire works once unlocked, or from the level of the fire tutorial on.
bool FireUsable() {
    const GuideConfig* row = GuideOf(GuideType::FirePropGuide);
    // Without a fire tutorial row only the unlock field counts. With a row at level 12, for
    // example, fire works on level 12 and later even while lockFire is not yet 1.
    return User().lockFire == 1 || (row && GlobalData::CurrentLevel >= row->Level);
}

// Half of the "playable" test. The tap handlers also require fortEnd before a prop may be loaded
// in normal play.
bool Started() {
    return GamePlayCtr::Instance().CurrentStatus() == GameStatus::gameStarted;
}

// Asks for the object's own switch, not its parents', so a badge still counts as on while the bar
// around it is hidden. An empty reference counts as off.
bool Active(const platform::Ref<SceneObject>& object) {
    return object && object->activeSelf();
}

template <class T>
bool Active(const platform::Ref<T>& component) {
    return component && component->gameObject().activeSelf();
}

// For references to components, which are switched through their scene object. References to a
// SceneObject take the plain overload below, which overload resolution prefers to the template.
// Either way an element the slot lacks, such as the lock of frozen, needs no test at the call.
template <class T>
void Show(const platform::Ref<T>& component, bool on) {
    if (component) component->gameObject().SetActive(on);
}

void Show(const platform::Ref<SceneObject>& object, bool on) {
    ComponentEx::SetActive(object, on);
}

// The template's element names for one prop button, in the shape of PanelGame::PropSlot. A null
// name leaves that reference of the slot empty.
struct SlotNames {
    int id;
    const char* badge;
    const char* count;
    const char* gray;
    const char* add;
    const char* lock;  // null: none
    const char* glow;
    const char* hint;      // null: none
    const char* hintText;  // null: none
    const char* endless;   // null: none
};

// Row order matters. BindPropBar copies row i into props[i], and ShowPropHint uses the same index
// for hintHide_, which has only four entries; the four props with hints must therefore stay in
// front of frozen and clock. The table must also not outgrow the props array.
constexpr std::array<SlotNames, 6> kSlots{{
    {GlobalData::PropBomb, "img_BombNum", "txt_BombNum", "img_gray_bomb", "Btn_BombAdd", "Btn_BombLock",
     "eff_bomb_get", "trs_Bomb_res", "Text_Bomb_res", nullptr},
    {GlobalData::PropLight, "Img_LightNum", "txt_LightNum", "img_gray_light", "Btn_LightAdd", "Btn_LightLock",
     "eff_light_get", "trs_Light_res", "Text_Light_res", "img_Light_endless"},
    {GlobalData::PropRainbow, "img_RainbowNum", "txt_RainbowNum", "img_gray_rainbow", "Btn_RainbowAdd",
     "Btn_RainbowLock", "eff_rainbow_get", "trs_Rainbow_res", "Text_Rainbow_res", "img_Rainbow_endless"},
    {GlobalData::PropFire, "img_FireNum", "txt_FireNum", "img_gray_fire", "Btn_FireAdd", "Btn_FireLock",
     "eff_fire_get", "trs_Fire_res", "Text_Fire_res", nullptr},
    {GlobalData::PropFrozen, "img_FrozenNum", "txt_FrozenNum", "img_gray_frozen", "Btn_FrozenAdd", nullptr,
     "eff_frozen_get", nullptr, nullptr, nullptr},
    {GlobalData::PropClock, "img_ClockNum", "txt_ClockNum", "img_gray_clock", "Btn_ClockAdd", nullptr,
     "eff_clock_get", nullptr, nullptr, nullptr},
}};

}  // namespace

void PanelGame::BindPropBar() {
    for (size_t i = 0; i < kSlots.size(); ++i) {
        const SlotNames& names = kSlots[i];
        PropSlot& slot = props[i];
        // Until this runs the slots carry id 0 and Prop finds none of the props. CheckPropLock and
        // RefreshProp dereference its result without a test, so binding has to come first.
        slot.id = names.id;
        dynamicLoad.Field(slot.badge, names.badge);
        dynamicLoad.Field(slot.count, names.count);
        dynamicLoad.Field(slot.gray, names.gray);
        dynamicLoad.Field(slot.add, names.add);
        dynamicLoad.Field(slot.glow, names.glow);
        // Optional parts are bound only when the table names them. Their references stay empty
        // otherwise, and the later code relies on that, for example to skip the hint of a prop
        // that has none.
        if (names.lock) dynamicLoad.Field(slot.lock, names.lock);
        if (names.hint) dynamicLoad.Field(slot.hint, names.hint);
        if (names.hintText) dynamicLoad.Field(slot.hintText, names.hintText);
        if (names.endless) dynamicLoad.Field(slot.endless, names.endless);
    }
    dynamicLoad.Field(PropGroup, "PropGroup");
    dynamicLoad.Field(Btn_CancelProp, "Btn_CancelProp");
    dynamicLoad.Field(FlyPropLayer, "FlyPropLayer");
    dynamicLoad.Field(guide, "guide");
    dynamicLoad.Field(guideHand, "guideHand");
    dynamicLoad.Field(guide_mask_fire, "guide_mask_fire");
    dynamicLoad.Field(Btn_round, "Btn_round");
    dynamicLoad.Field(img_FireHand, "img_FireHand");
}

PanelGame::PropSlot* PanelGame::Prop(int id) {
    for (PropSlot& slot : props) {
        if (slot.id == id) return &slot;
    }
    return nullptr;
}

SceneObject* PanelGame::PropButton(int id) const {
    switch (id) {
        case GlobalData::PropBomb:
            return Btn_Bomb.Get();
        case GlobalData::PropLight:
            return Btn_Light.Get();
        case GlobalData::PropRainbow:
            return Btn_Rainbow.Get();
        case GlobalData::PropFire:
            return Btn_Fire.Get();
        case GlobalData::PropFrozen:
            return Btn_Frozen.Get();
        case GlobalData::PropClock:
            return Btn_Clock.Get();
        default:
            return nullptr;
    }
}

void PanelGame::CheckPropLock() {
    const UserNetInfo& user = User();
    // An unlocked prop loses its cover; its add button shows while it has no stock. The covers are
    // only ever taken off here: the template shows them.
    const auto unlock = [this](int id) {
        PropSlot& slot = *Prop(id);
        Show(slot.lock, false);
        // The free charge counts as stock here: with 0 saved and a charge of 1 the sum is 1 and
        // the add button stays hidden.
        Show(slot.add, Saved(id) + Charge(id) == 0);
    };
    // Runs unlock first and then overrides it: with nothing saved, unlock has just shown the add
    // button, which must go again. The IsMax flag set here outlives the call and makes RefreshProp
    // repeat this look and ClickLight skip the locked hint.
    const auto unlimited = [this, &unlock](int id) {
        unlock(id);
        PropSlot& slot = *Prop(id);
        (id == GlobalData::PropLight ? IsMaxLightProp : IsMaxRainbowProp) = true;
        if (slot.count) slot.count->SetText(kUnlimited);
        Show(slot.endless, true);
        Show(slot.badge, true);
        Show(slot.add, false);
        Show(slot.gray, false);
    };
    if (user.lockBomb == 1) unlock(GlobalData::PropBomb);
    if (user.lockLight == 1) unlock(GlobalData::PropLight);
    if (user.lockRainbow == 1) unlock(GlobalData::PropRainbow);
    if (FireUsable()) unlock(GlobalData::PropFire);
    // The running tutorial opens its own prop even when the player's record still has it locked.
    // Bomb and fire then keep their normal counts, while light and rainbow become unlimited.
    switch (CurrentType()) {
        case GuideType::BombPropGuide:
            unlock(GlobalData::PropBomb);
            break;
        case GuideType::FirePropGuide:
            unlock(GlobalData::PropFire);
            break;
        case GuideType::LightPropGuide:
            unlimited(GlobalData::PropLight);
            break;
        case GuideType::RainbowPropGuide:
            unlimited(GlobalData::PropRainbow);
            break;
        default:
            break;
    }
}

void PanelGame::RefreshProp() {
    // Bomb and fire: saved stock plus the level's free charge.
    for (const int id : {GlobalData::PropBomb, GlobalData::PropFire}) {
        // Worked case: 0 saved and a charge of 1 hides the badge, the add button and the grey
        // cover and lights the glow. With 0 and 0 the cover shows, and the add button too if the
        // lock is off.
        PropSlot& slot = *Prop(id);
        const int saved = Saved(id);
        const int charge = Charge(id);
        Show(slot.badge, saved > 0);
        if (slot.count) slot.count->SetText(std::to_string(saved));
        // Reads the lock cover's state from the scene, so CheckPropLock must have taken the cover
        // off before a redraw can offer the purchase.
        Show(slot.add, !Active(slot.lock) && saved + charge == 0);
        Show(slot.gray, charge + saved <= 0);
        Show(slot.glow, charge > 0);
    }
    // Frozen and clock work on the free charge alone.
    for (const int id : {GlobalData::PropFrozen, GlobalData::PropClock}) {
        PropSlot& slot = *Prop(id);
        const int saved = Saved(id);
        const int charge = Charge(id);
        Show(slot.badge, saved > 0);
        if (slot.count) slot.count->SetText(std::to_string(saved));
        Show(slot.add, false);
        // Saved stock does not lift the cover: with 3 saved and no charge the badge reads 3 and
        // the button stays grey, matching PropClick, which tests only the charge.
        Show(slot.gray, charge <= 0);
        Show(slot.glow, charge > 0);
    }
    const GuideManager& guides = GuideManager::Instance();
    // Once the first fire charge is there, the hand points at the button until ClickFire records
    // in the profile that it has been used. The mask is added only while a tutorial step is
    // showing.
    if (!DataManager::CommConfig().guideprogram && GlobalData::fireCount > 0 &&
        !ProfileMgr::IsShowFireHand()) {
        ShowGuideForce(true, Btn_Fire.Get(), guides.isGuideTipShow);
    } else if (!guides.isGuideTipShow) {
        // Left alone while isGuideTipShow is set, because a redraw during the fire tutorial would
        // otherwise take away the hand that FireGuide put up.
        ShowGuideForce(false, nullptr, false);
    }
    UpdatePropPro();
    // Light and rainbow: saved stock only, or unlimited in their tutorials.
    for (const int id : {GlobalData::PropRainbow, GlobalData::PropLight}) {
        PropSlot& slot = *Prop(id);
        const int saved = Saved(id);
        // The badge has to be set first, since the add button and the grey cover below are derived
        // from its state.
        Show(slot.badge, saved > 0);
        Show(slot.add, !Active(slot.lock) && !Active(slot.badge));
        Show(slot.gray, !Active(slot.badge));
        // Comes after the stock-based drawing and overrules it: an unlimited prop with 0 saved has
        // just been greyed and given an add button, and both are undone here.
        if (id == GlobalData::PropLight ? IsMaxLightProp : IsMaxRainbowProp) {
            if (slot.count) slot.count->SetText(kUnlimited);
            Show(slot.endless, true);
            Show(slot.badge, true);
            Show(slot.add, false);
            Show(slot.gray, false);
        } else {
            Show(slot.endless, false);
            if (slot.count) slot.count->SetText(std::to_string(saved));
        }
    }
}

void PanelGame::ShowGuideForce(bool show, SceneObject* target, bool mask) {
    // Hiding turns off only the root. The hand and the mask keep their own switches, which is why
    // showing sets them again below.
    Show(guide, show);
    if (!show) return;
    if (target && guideHand) {
        // Position and pivot are both taken from the target, so hand and button line up by the
        // same point of their rectangles. The round highlight takes the button's size. With no
        // target the hand stays where it was last put.
        guideHand->transform().SetPosition(target->transform().position());
        auto* from = target->GetComponent<platform::RectTransform>();
        auto* hand = guideHand->GetComponent<platform::RectTransform>();
        if (from && hand) hand->SetPivot(from->pivot());
        auto* round = Btn_round ? Btn_round->GetComponent<platform::RectTransform>() : nullptr;
        if (from && round) round->SetSizeDelta(from->size());
    }
    Show(guideHand, true);
    Show(img_FireHand, true);
    Show(guide_mask_fire, mask);
}

void PanelGame::FireGuide() {
    // Set before anything is shown: while it is true RefreshProp neither removes the hand nor
    // drops the mask. ClickFire clears it when fire is loaded.
    GuideManager::Instance().isGuideTipShow = true;
    ShowGuideForce(true, Btn_Fire.Get(), true);
    GamePlayCtr::Instance().FireGuideShow();
}

void PanelGame::ChangeProp(int id) {
    // Cancel button and prop bar swap places: id 0, nothing loaded, brings the bar back, and any
    // other id replaces it with the cancel button.
    Show(Btn_CancelProp, id != 0);
    Show(PropGroup, id == 0);
    // IsPropCancel is raised by BombGuide and ClickFire and works once: the first load of the
    // tutorial's own prop uses it up at the end of this method, and other loads leave it standing.
    if (!HasCurrentGuide() || !IsPropCancel) return;
    // The loaded prop's tutorial: the prop ids turned into the tutorial numbering.
    int type = id;
    if (id == GlobalData::PropLight) type = static_cast<int>(GuideType::LightPropGuide);
    if (id == GlobalData::PropRainbow) type = static_cast<int>(GuideType::RainbowPropGuide);
    if (id == GlobalData::PropFire) type = static_cast<int>(GuideType::FirePropGuide);
    if (type != static_cast<int>(CurrentType())) return;
    // The tutorial's own prop stays loaded.
    if (!DataManager::CommConfig().guideprogram) Show(Btn_CancelProp, false);
    IsPropCancel = false;
}

void PanelGame::BuyProp(int id) {
    // Nothing here resumes the level after the dialog. That is left to whatever handles its
    // closing.
    GameSceneController::Instance().PauseGame();
    AudioManager::Instance().PlaySounds("colorburst_hit");
    DialogMgr::Instance().ShowDialog(DialogName::DialogGameBuyProp, {id});
}

void PanelGame::LoadProp(int id) {
    AudioManager::Instance().PlaySounds("ui_select");
    GamePlayCtr::Instance().ChangePropBall(id);
}

void PanelGame::ShowPropHint(int id, int textKey, int guideType) {
    PropSlot* slot = Prop(id);
    const GuideConfig* row = GlobalData::GetGuideByType(guideType);
    // The hint test also protects the timer index below: the slots that pass it are the first
    // four, the size of hintHide_.
    if (!slot || !slot->hint || !row) return;
    if (slot->hintText) slot->hintText->SetText(textKey, {row->Level});
    slot->hint->SetActive(true);
    const size_t index = static_cast<size_t>(slot - props.data());
    // A second tap restarts the time. Tapped at 0 s and again at 1 s, the hint goes at 2.5 s;
    // without the dispose the first timer would hide it at 1.5 s.
    hintHide_[index].Dispose();
    hintHide_[index] = platform::Engine::Current().timers().After(
        kHintSeconds, *this, [hint = slot->hint] { ComponentEx::SetActive(hint, false); });
}

void PanelGame::ClickBomb() {
    const int id = GlobalData::PropBomb;
    const bool locked = User().lockBomb != 1;
    const bool playable = Started() && fortEnd;
    // Charge and saved stock are worth the same here: either one alone is enough to load the bomb
    // instead of opening the purchase.
    const int stock = GlobalData::bombCount + Saved(id);
    const bool tutorial = CurrentType() == GuideType::BombPropGuide;
    // The hint for a locked bomb needs a guide to be present that is not the bomb's own, as well
    // as a bomb row to take the unlock level from.
    if (Saved(id) < 1 && locked && playable && HasCurrentGuide() && GuideOf(GuideType::BombPropGuide) &&
        !tutorial)
        ShowPropHint(id, kTextBombHint, static_cast<int>(GuideType::BombPropGuide));
    if (!locked && playable) {
        if (stock < 1) {
            BuyProp(id);
        } else {
            LoadProp(id);
        }
    }
    if (tutorial) {
        if (stock < 1) {
            BuyProp(id);
        } else if (GamePlayCtr::Instance().BombGuideEnded()) {
            LoadProp(id);
        }
    }
}

// Light and rainbow follow the same rules.
void PanelGame::ClickLight(int id) {
    const bool light = id == GlobalData::PropLight;
    const bool unlimited = light ? IsMaxLightProp : IsMaxRainbowProp;
    const bool locked = (light ? User().lockLight : User().lockRainbow) != 1;
    const GuideType type = light ? GuideType::LightPropGuide : GuideType::RainbowPropGuide;
    const bool playable = Started() && fortEnd;
    if (!unlimited && Saved(id) < 1 && locked && Started() && GuideOf(type) && fortEnd)
        ShowPropHint(id, light ? kTextLightHint : kTextRainbowHint, static_cast<int>(type));
    if (!locked && playable) {
        // Tests the badge, not the saved count, because RefreshProp and CheckPropLock also show
        // the badge for an unlimited prop with 0 saved. The tap therefore depends on the bar
        // having been drawn for the current state.
        if (Active(Prop(id)->badge)) {
            LoadProp(id);
        } else {
            BuyProp(id);
        }
    }
    if (CurrentType() == type) LoadProp(id);
}

void PanelGame::ClickFire() {
    const int id = GlobalData::PropFire;
    const bool locked = User().lockFire != 1;
    const bool playable = Started() && fortEnd;
    const bool tutorial = CurrentType() == GuideType::FirePropGuide;
    const GuideConfig* fireRow = GuideOf(GuideType::FirePropGuide);
    if (Saved(id) < 1 && locked && playable && HasCurrentGuide() && fireRow && !tutorial)
        ShowPropHint(id, kTextFireHint, static_cast<int>(GuideType::FirePropGuide));
    if (FireUsable() && playable) {
        // The early return keeps the profile flag and the tutorial state untouched, so a tap
        // without stock does not use up the first-use step below.
        if (GlobalData::fireCount + Saved(id) < 1) {
            BuyProp(id);
            return;
        }
        // The first use of fire, on the very level of its tutorial. The profile flag is read
        // before the code below sets it, so this block runs at most once per saved flag.
        if (!ProfileMgr::IsShowFireHand() && fireRow && fireRow->Level == GlobalData::CurrentLevel) {
            ProfileMgr::SetIsShowFireHand(true);
            if (tutorial) {
                const GuideConfig& row = *GuideManager::Instance().CurrentGuide;
                if (!DataManager::CommConfig().guideprogram &&
                    !BoardSource::Current().IsChallengedGoldLevel()) {
                    DialogMgr::Instance().ShowDialog(row.DialogType, {WorldOf(Btn_Fire.Get()), 1});
                    ShowGuideForce(false, nullptr, false);
                }
                // Raised before LoadProp at the end of this branch, because ChangeProp reads
                // IsPropCancel when fire becomes the loaded prop and then hides the cancel button.
                IsGuidShow = IsPropCancel = true;
            }
        }
        ProfileMgr::SetIsShowFireHand(true);
        GuideManager::Instance().isGuideTipShow = false;
        Show(img_FireHand, false);
        // Reached by each tap that has stock, first use or not. By now the hand is off and
        // isGuideTipShow is clear, so a later RefreshProp will not bring the pointing hand back.
        LoadProp(id);
    } else if (tutorial) {
        Show(img_FireHand, false);
        if (!Active(Prop(id)->badge)) {
            BuyProp(id);
        } else {
            LoadProp(id);
        }
    }
}

void PanelGame::BombGuide(const GuideConfig& row) {
    MsgDispatcher::SendMsg(this, MsgName::MSG_GAME_PROP, {});
    // The cover's fill also serves as the charge display, so it is put back to full for the next
    // time the cover is shown.
    if (PropSlot* bomb = Prop(GlobalData::PropBomb); bomb && bomb->gray) bomb->gray->SetFillAmount(1);
    // Repeated calls still send the message and reset the cover, but the dialog and the tutorial
    // start only once while this flag stays set.
    if (IsGuidShow) return;
    if (!DataManager::CommConfig().guideprogram && !BoardSource::Current().IsChallengedGoldLevel()) {
        // Spelled out as std::function because panel and dialog arguments travel as std::any:
        // any_cast finds only the exact stored type, and a bare lambda would be stored as its own
        // closure type.
        std::function<void()> ended = [] { GamePlayCtr::Instance().SetBombGuideEnd(); };
        DialogMgr::Instance().ShowDialog(row.DialogType, {WorldOf(Btn_Bomb.Get()), -1, ended});
    }
    GamePlayCtr::Instance().BombGuideShow();
    IsGuidShow = IsPropCancel = true;
}

void PanelGame::AddSteps() {
    GlobalData& level = GlobalData::Instance();
    const int more = GameSetting::Ins().BuyStepByRVNum;
    // The shots are added to those left, so 2 left and a grant of 5 make 7, and AddBubbleLevel
    // keeps the running sum of grants. Both are updated before BuyStepComplete, so the level
    // continues with the new count.
    level.SetRemainBubbleShoot(level.RemainBubbleShoot() + more);
    level.AddBubbleLevel += more;
    GameSceneController::Instance().BuyStepComplete();
    MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_NOSTEP, {false});
}

void PanelGame::AddProp() {
    // Locked or not: a locked prop's reward waits in its stock.
    static constexpr std::array<int, 4> kRewards{GlobalData::PropBomb, GlobalData::PropLight,
                                                 GlobalData::PropRainbow, GlobalData::PropFire};
    // The upper bound has to be exclusive: the four rewards have indices 0 to 3.
    const int id = kRewards[platform::Engine::Current().random().Range(0, 4)];
    // Only announces the prop and its amount of 1. The stock is not changed here.
    MsgDispatcher::SendMsg(this, MsgName::GAME_VIEW_FLY_PROP, {id, 1});
}

bool PanelGame::PropClick(const std::string& name) {
    // Shared by the two video buttons; the member pointer names what the video earns. With no ad
    // service installed the tap does nothing but still counts as handled.
    const auto rv = [this](RewardLocation location, void (PanelGame::*earned)()) {
        const auto& show = AdServices::Get().ShowRv;
        if (!show) return;
        // The reward may arrive long after the tap, so the callback holds a Ref and tests it
        // rather than keeping a bare this, which would dangle once the panel is destroyed.
        show(Reward{location, 0}, [self = platform::Ref<PanelGame>(this), earned](const Reward&) {
            if (self) (self.Get()->*earned)();
        });
    };
    const auto level = [] { return DotManager::EventValues{{"game_level", GlobalData::CurrentLevel}}; };
    const bool playable = Started() && fortEnd;
    if (name == "Btn_Bomb") {
        ClickBomb();
    } else if (name == "Btn_Light") {
        ClickLight(GlobalData::PropLight);
    } else if (name == "Btn_Rainbow") {
        ClickLight(GlobalData::PropRainbow);
    } else if (name == "Btn_Fire") {
        ClickFire();
    } else if (name == "Btn_Frozen") {
        // Only the free charge counts for frozen and clock. Saved stock does not make them
        // loadable.
        if (playable && GlobalData::frozenCount > 0) LoadProp(GlobalData::PropFrozen);
    } else if (name == "Btn_Clock") {
        if (playable && GlobalData::clockCount >= 1) LoadProp(GlobalData::PropClock);
    } else if (name == "Btn_BombAdd") {
        if (User().lockBomb == 1) BuyProp(GlobalData::PropBomb);
        if (CurrentType() == GuideType::BombPropGuide) BuyProp(GlobalData::PropBomb);
    } else if (name == "Btn_LightAdd") {
        if (User().lockLight == 1) BuyProp(GlobalData::PropLight);
    } else if (name == "Btn_RainbowAdd") {
        if (User().lockRainbow == 1) BuyProp(GlobalData::PropRainbow);
    } else if (name == "Btn_FireAdd") {
        // The same level rule as FireUsable, but with the row looked up by id instead of by type.
        // The running fire tutorial also opens the purchase, whatever the level.
        const GuideConfig* row = GuideConfig::Get(kFireAddGuideId);
        if (User().lockFire == 1 || (row && GlobalData::CurrentLevel >= row->Level) ||
            CurrentType() == GuideType::FirePropGuide)
            BuyProp(GlobalData::PropFire);
    } else if (name == "Btn_FrozenAdd" || name == "Btn_ClockAdd") {
        // Both stay hidden.
    } else if (name == "Btn_CancelProp") {
        AudioManager::Instance().PlaySounds("ui_back");
        // Runs from a timer, so the loaded ball changes after this tap has been dealt with and not
        // in the middle of it. Id 0 means no prop.
        platform::Engine::Current().timers().After(0.001, *this,
                                                   [] { GamePlayCtr::Instance().ChangePropBall(0); });
    } else if (name == "Btn_AddStep") {
        // Sent before the video is requested, so the event counts taps, not videos watched or
        // rewards earned.
        DotManager::Instance().sendEvent("game_add_steps_click", DottingType::Tga, level());
        rv(RewardLocation::AddStepRoundShow, &PanelGame::AddSteps);
    } else if (name == "Btn_ResidentAddProp") {
        DotManager::Instance().sendEvent("gameAddProps_click", DottingType::None);
        rv(RewardLocation::gameAddProps, &PanelGame::AddProp);
    } else {
        // False tells the caller that the name is not a prop-bar button. A known button whose
        // conditions were not met still returns true below.
        return false;
    }
    return true;
}
