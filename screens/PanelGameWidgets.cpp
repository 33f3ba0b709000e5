// The in-level panel's free-charge widgets: the combo numbers that fill the fire (daily: clock)
// charge, the arriving charges with their skill card, the drop effects with the bomb spark, the
// mystery props' flights and the daily challenge's warning line.
#include <string>

#include "board/BoardSource.h"
#include "board/BubbleColor.h"
#include "board/EffectDef.h"
#include "board/GlobalData.h"
#include "board/bubble/Bubble.h"
#include "board/kinds/KindSupport.h"
#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/UserNetInfo.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/loop/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "play/GamePlayCtr.h"
#include "screens/ComboCtr.h"
#include "screens/GuideManager.h"
#include "screens/LaserCountDown.h"
#include "screens/PanelGame.h"
#include "screens/SkillsCard.h"

using platform::SceneObject;

namespace {

// Every cover sweep takes this long whatever the distance, both the combo fill in RefreshCombo and
// the full clear in ClearCover.
constexpr float kCoverSeconds = 1;
// A mystery prop's bubble rests for this delay and then flies, so it lands 0.3 + 0.4 = 0.7 seconds
// after OnPropGet. The bomb spark shares the flight time but has no delay.
constexpr float kPropFlightDelay = 0.3f;
constexpr float kPropFlight = 0.4f;
constexpr double kBombGuideDelay = 0.5;

bool FireUnlocked() {
    return CommHttpManager::GetUserInfo().lockFire == 1;
}

bool BombUnlocked() {
    return CommHttpManager::GetUserInfo().lockBomb == 1;
}

// A null object gives the world origin, so a missing icon only sends a flight to the wrong place
// instead of dereferencing null.
platform::Vec3 WorldPosition(const SceneObject* object) {
    return object ? object->transform().position() : platform::Vec3{};
}

template <class T>
platform::Vec3 WorldPosition(const platform::Ref<T>& component) {
    return component ? component->transform().position() : platform::Vec3{};
}

// The std::any keeps the exact type it is given: ReceiveProp passes ints and ShowCard a
// std::string.
void TgaActivate(std::any type) {
    DotManager::Instance().sendEvent("props_activate", DottingType::Tga,
                                     DotManager::EventValues{{"props_activate_type", std::move(type)}});
}

}  // namespace

void PanelGame::BindWidgets() {
    dynamicLoad.Field(EFF_ShouJi_Combo_01, "EFF_ShouJi_Combo_01");
    dynamicLoad.Field(icon_Bomb, "icon_Bomb");
    dynamicLoad.Field(icon_Fire, "icon_Fire");
    dynamicLoad.Field(icon_Light, "icon_Light");
    dynamicLoad.Field(icon_Rainbow, "icon_Rainbow");
    dynamicLoad.Field(trs_DropEffect_Group, "trs_DropEffect_Group");
    dynamicLoad.Field(SkillsCard, "SkillsCard");
}

// Starts from whatever fill the cover has now and runs down to 0. The callbacks hold the cover by
// Ref and test it again, because they run on later frames. With no cover the returned tween is an
// empty one.
platform::Tween PanelGame::ClearCover(const platform::Ref<platform::Image>& cover) {
    if (!cover) return {};
    return platform::Tween::To<float>(
        *cover, [cover] { return cover ? cover->fillAmount() : 0.f; },
        [cover](float v) {
            if (cover) cover->SetFillAmount(v);
        },
        0.f, kCoverSeconds);
}

// Progress is the share of the cover still to be cleared: 1 means nothing is charged yet, 0 means
// the charge is complete and is announced. Values in between do nothing here; RefreshCombo
// animates those. The kinds 6 and 2 are the ones ReceiveProp maps to the clock and the fire.
void PanelGame::UpdatePropPro() {
    float progress = 0;
    int kind = 0;
    platform::Ref<platform::Image> cover;
    if (isDailyChallenge) {
        progress = GlobalData::GetClockPro();
        kind = 6;
        cover = Prop(GlobalData::PropClock)->gray;
    } else {
        const GuideConfig* row = GlobalData::GetGuideByType(static_cast<int>(GuideType::FirePropGuide));
        if (!row) {
            DebugUtils::Log("tip", "引导加载失败 ,FirePropGuide");
            return;
        }
        // While the fire is locked, only the level named by its guide row gets past this point.
        if (!FireUnlocked() && GlobalData::CurrentLevel != row->Level) return;
        progress = GlobalData::GetFirePro();
        kind = 2;
        cover = Prop(GlobalData::PropFire)->gray;
    }
    if (progress == 1) {
        // The running fill is killed before the cover is set to 1, so whatever value the tween
        // left is overwritten. isStop also covers a combo number that is still on its way: its
        // callback checks the flag and then starts no new fill.
        tw.Kill(true);
        isStop = true;
        if (cover) cover->SetFillAmount(1);
    } else if (progress == 0) {
        MsgDispatcher::SendMsg(this, MsgName::MSG_PROP_GET, {kind});
    }
}

// Does nothing while a clock or fire charge is already held. Otherwise it shows the combo number,
// aimed at the cover, and lets the cover move to the new progress once the number's action runs.
void PanelGame::RefreshCombo() {
    float progress = 0;
    platform::Ref<platform::Image> cover;
    if (isDailyChallenge) {
        if (GlobalData::clockCount != 0) return;
        isStop = false;
        progress = GlobalData::GetClockPro();
        cover = Prop(GlobalData::PropClock)->gray;
    } else {
        const GuideConfig* row = GlobalData::GetGuideByType(static_cast<int>(GuideType::FirePropGuide));
        // A locked fire still charges if its guide row exists and the current level has reached
        // the row's level. With a row level of 8, level 7 returns here and level 8 goes on.
        if (GlobalData::fireCount != 0 ||
            (!FireUnlocked() && (!row || row->Level > GlobalData::CurrentLevel)))
            return;
        isStop = false;
        progress = GlobalData::GetFirePro();
        cover = Prop(GlobalData::PropFire)->gray;
    }
    // The progress is captured now, but isStop is read when the action runs, since UpdatePropPro
    // may have reset the cover in the meantime. For example, a cover at 0.8 with a progress of 0.6
    // sweeps from 0.8 to 0.6 in one second.
    OnComboShow(WorldPosition(cover), [this, cover, progress] {
        if (isStop || !cover) return;
        tw = platform::Tween::To<float>(
            *cover, [cover] { return cover ? cover->fillAmount() : 0.f; },
            [cover](float v) {
                if (cover) cover->SetFillAmount(v);
            },
            progress, kCoverSeconds);
    });
}

// Keeps one current number and a pool of widgets. The current one is cleared first, then the first
// inactive widget is reused, and only if there is none is the template cloned and added to the
// pool. With neither an idle widget nor a template, nothing is shown and the action never runs.
void PanelGame::OnComboShow(platform::Vec3 target, std::function<void()> action) {
    if (combo) {
        combo->Clear();
        combo = nullptr;
    }
    for (const auto& widget : combos) {
        if (widget && !widget->gameObject().activeSelf()) {
            combo = widget;
            break;
        }
    }
    if (!combo && EFF_ShouJi_Combo_01) {
        SceneObject& original = EFF_ShouJi_Combo_01->gameObject();
        // The clone becomes a sibling of the template, and its local position is zeroed so that it
        // starts at the parent's origin.
        SceneObject* copy = platform::Instantiate(original, original.parent());
        copy->transform().SetLocalPosition({});
        combo = copy->GetComponent<ComboCtr>();
        combos.push_back(combo);
    }
    if (combo) combo->SetCount(GlobalData::ComboCount, std::move(action), target);
}

// Plays the arrival of a charge on its slot. Bomb, fire, frozen and clock sweep the cover and then
// send MSG_GAME_PROP; light and rainbow only glow for the length of the sweep. Other kinds are
// ignored.
void PanelGame::ReceiveProp(int kind) {
    // The cover goes back to full after the message is sent, ready for the next charge to clear
    // it. Prop(id) is dereferenced unchecked, so the slot must exist.
    const auto charged = [this](int id) {
        const platform::Ref<platform::Image> cover = Prop(id)->gray;
        ClearCover(cover).OnComplete([this, cover] {
            MsgDispatcher::SendMsg(this, MsgName::MSG_GAME_PROP, {});
            if (cover) cover->SetFillAmount(1);
        });
    };
    // The cover is visible only during the sweep and is hidden again together with the glow. The
    // callback captures the two Refs instead of the slot, so it doesn't reach into the panel
    // later.
    const auto glowing = [this](int id) {
        PropSlot& slot = *Prop(id);
        ComponentEx::SetActive(slot.glow, true);
        if (slot.gray) slot.gray->gameObject().SetActive(true);
        ClearCover(slot.gray).OnComplete([glow = slot.glow, gray = slot.gray] {
            ComponentEx::SetActive(glow, false);
            if (gray) gray->gameObject().SetActive(false);
        });
    };
    switch (kind) {
        case 1: {
            MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_SKILLSCARD, {true, 1});
            if (BombUnlocked()) charged(GlobalData::PropBomb);
            // The bomb tutorial follows the charge only if its row is the current guide. Both
            // branches below copy the row, because CurrentGuide may have changed by the time the
            // sweep or the timer ends.
            const auto& row = GuideManager::Instance().CurrentGuide;
            if (!row || static_cast<GuideType>(row->GuideType) != GuideType::BombPropGuide) break;
            if (IsGuidShow) {
                ClearCover(Prop(GlobalData::PropBomb)->gray).OnComplete([this, guide = *row] {
                    BombGuide(guide);
                });
            } else {
                platform::Engine::Current().timers().After(kBombGuideDelay, *this,
                                                           [this, guide = *row] { BombGuide(guide); });
            }
            break;
        }
        case 2:
            MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_SKILLSCARD, {true, 2});
            charged(GlobalData::PropFire);
            break;
        case 3:
            glowing(GlobalData::PropLight);
            break;
        case 4:
            glowing(GlobalData::PropRainbow);
            break;
        case 5:
            charged(GlobalData::PropFrozen);
            if (isDailyChallenge) TgaActivate(3);
            break;
        case 6:
            charged(GlobalData::PropClock);
            TgaActivate(4);
            break;
        default:
            break;
    }
}

// Switches the card off first, so that showing it again while it is up starts afresh. The sprites
// are chosen while it is hidden, and it is active before the clip plays. Any kind other than 1
// gets the fire look and sound.
void PanelGame::ShowCard(bool show, int kind) {
    if (!SkillsCard) return;
    SceneObject& card = SkillsCard->gameObject();
    card.SetActive(false);
    if (!show) return;
    const char* sound = kind == 1 ? "bombBubble_activate" : "fireBubble_activate";
    AudioManager::Instance().PlaySounds(sound);
    TgaActivate(std::string(sound));
    SkillsCard->ShowCard(kind == 1);
    card.SetActive(true);
    // Plays the same clip name that CardShowOver waits for; with a different one the card would
    // not be asked to hide.
    if (auto* animator = card.GetComponent<platform::Animator>()) animator->Play(CardShowOver::kClip);
}

void PanelGame::OnPropGet(Bubble* bubble, int kind) {
    const std::array<SceneObject*, 4> targets{icon_Bomb.Get(), icon_Fire.Get(), icon_Light.Get(),
                                              icon_Rainbow.Get()};
    // Must come before the lookup: kind 0 would index below the array and 5 beyond it, while kind
    // 3 reads entry 2, the light icon.
    if (!bubble || kind < 1 || kind > 4) return;
    SceneObject* target = targets[static_cast<size_t>(kind - 1)];
    // The bubble is held by its use: a restart that recycles it during the flight leaves it alone.
    const platform::Ref<Bubble> held(bubble);
    const unsigned use = bubble->Generation();
    const auto same = [held, use] { return held && held->Generation() == use; };
    const platform::Vec3 from = bubble->transform().position();
    // The start is the position captured at the call, so the flight begins there even if the
    // bubble moves during the delay.
    platform::Tween::To<platform::Vec3>(
        *this, [from] { return from; },
        [held, same](platform::Vec3 at) {
            if (same()) held->transform().SetPosition(at);
        },
        WorldPosition(target), kPropFlight)
        .SetDelay(kPropFlightDelay)
        .OnComplete([this, held, same, kind] {
            // A bubble recycled during the flight is neither killed nor announced, as it now
            // belongs to another use.
            if (!same()) return;
            held->ImmediteKill();
            // Only one bomb charge may be pending. The flag is shared with FlyDropEffect, so if a
            // spark has already set it, this bubble still disappears but sends nothing.
            if (kind == 1) {
                GlobalData& level = GlobalData::Instance();
                if (level.IsActiveBomb) return;
                level.IsActiveBomb = true;
            }
            MsgDispatcher::SendMsg(this, MsgName::MSG_PROP_GET, {kind});
        });
}

void PanelGame::PlayDropEffect(platform::Vec3 position, int bubbleId) {
    StartRoutine(DropEffect(position, bubbleId));
}

// The burst starts at once, the bomb spark may leave at 0.2 seconds, and the burst is given back
// at 1.0. It is held by Ref across the waits because it may be gone by then.
platform::Routine PanelGame::DropEffect(platform::Vec3 position, int bubbleId) {
    SceneObject* effect =
        kinds::TakeEffect(EffectDef::EFF_DiaoLuo_ShouJi_01, trs_DropEffect_Group.Get(), 0.45f);
    const platform::Ref<SceneObject> held(effect);
    if (effect) {
        effect->transform().SetPosition(position);
        const platform::Color color = BubbleColor::Ins().GetColor(bubbleId);
        for (auto* ps : effect->GetComponentsInChildren<platform::ParticleSystem>()) {
            ps->SetStartColor(color);
            ps->Play();
        }
    }
    co_await platform::Seconds{0.2};
    // Read after the wait, so the flags count as they stand when the spark would leave, not when
    // the drop happened.
    const GlobalData& level = GlobalData::Instance();
    const bool bombTutorial = GuideManager::Instance().CurrentType() == GuideType::BombPropGuide;
    if ((BombUnlocked() || bombTutorial) && (level.IsGetBomb || level.IsGetFrozen)) FlyDropEffect(position);
    co_await platform::Seconds{0.8};
    if (held) kinds::FreeEffect(held.Get());
}

// Several sparks may fly together, but the first to land sets IsActiveBomb and the rest arrive
// without a message. The charge is kind 5, the frozen one, in a daily challenge and kind 1, the
// bomb, elsewhere.
void PanelGame::FlyDropEffect(platform::Vec3 position) {
    SceneObject* spark = kinds::TakeEffect(EffectDef::EFF_DiaoLuo_ShouJi_02, trs_DropEffect_Group.Get(), 1);
    if (!spark) return;
    spark->transform().SetPosition(position);
    const platform::Ref<SceneObject> held(spark);
    // The tween runs on the spark, not the panel, so the panel is held by Ref and checked. The
    // spark is given back before that check, so it returns even when the panel is gone.
    platform::Tween::Move(spark->transform(), WorldPosition(icon_Bomb), kPropFlight)
        .OnComplete([self = platform::Ref<PanelGame>(this), held] {
            if (held) kinds::FreeEffect(held.Get());
            GlobalData& level = GlobalData::Instance();
            if (!self || level.IsActiveBomb) return;
            level.IsActiveBomb = true;
            MsgDispatcher::SendMsg(self.Get(), MsgName::MSG_PROP_GET,
                                   {GamePlayCtr::Instance().IsDailyChallenge ? 5 : 1});
        });
}

void PanelGame::OnDailyChallengePreloading() {
    if (countDown) countDown->ShowCordon();
}

platform::Routine PanelGame::SysDailyChallengShow() {
    if (!countDown) co_return;
    countDown->RotateGear();
    countDown->SetChangeColor();
    co_await platform::Seconds{2};
    // Tested again because the countdown may have been destroyed during the two-second wait.
    if (countDown) countDown->LaserAppear();
}
