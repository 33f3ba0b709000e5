/*
 * Looks through the flying bubbles for one within Reach and swallows it. FunctionExecution picks
 * the target, and Absorb takes it off the flying list, then shrinks it into the centre. The end of
 * that tween destroys it, resets the combo and ends the shot.
 */
#include "board/kinds/BlockerBlackHoleBubble.h"

#include <algorithm>

#include "board/BubbleId.h"
#include "board/BubbleSetting.h"
#include "board/GameLayout.h"
#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "board/IGamePlayCtr.h"
#include "board/bubble/Bubble.h"
#include "board/kinds/KindSupport.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace {
constexpr float kSwallowSeconds = 0.5f;
}  // namespace

void BlockerBlackHoleBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    kinds::ColourAs(*this, id, animateTouch, orderLayer, isInit,
                    {.sprite = kinds::SpriteAt(BubbleSetting::Ins().BubbleSpecials, 8),
                     .effect = EffectDef::EFF_Hinder_Black_hole});
}

float BlockerBlackHoleBubble::Reach() {
    return GlobalData::BUBBLE_COLLIDE_RADIUS + GameSetting::Ins().BlackHoleRange;
}

void BlockerBlackHoleBubble::FunctionExecution() {
    const auto* flying = kinds::FlyingBubbles();
    if (!_bubble || !flying || flying->empty()) return;
    // Takes the first match in list order, not the nearest, and at most one per call. The distance
    // must be strictly less than Reach().
    const auto target = std::ranges::find_if(*flying, [&](const Bubble* b) {
        return b && b->ID < BubbleId::FirstProp && kinds::DistanceXY(*_bubble, *b) < Reach();
    });
    // The pointer is passed by value, so Absorb may erase it from the very list this iterator
    // points into.
    if (target != flying->end()) Absorb(*target);
}

void BlockerBlackHoleBubble::Absorb(Bubble* target) {
    if (!_bubble || !target) return;
    target->SetOrder(GameLayout::Ins().BubbleLayout9);
    target->DisconnectBubble(false);
    if (auto* flying = kinds::FlyingBubbles()) std::erase(*flying, target);
    kinds::PlaySound("blackhole");

    // Both tweens die with the swallowed bubble's object; the scale's end finishes the shot.
    platform::Transform& moved = target->transform();
    // Both tweens last 0.5 s, so the bubble vanishes just as it arrives at the centre.
    platform::Tween::Move(moved, _bubble->transform().position(), kSwallowSeconds);
    platform::Tween::Scale(moved, 0.0f, kSwallowSeconds).OnComplete([aim = platform::Ref<Bubble>(target)] {
        if (aim) platform::Destroy(&aim->gameObject());
        // The combo reset and the end of the shot do not depend on the bubble still being there.
        if (IGamePlayCtr* play = IGamePlayCtr::Current()) play->SetComboCount(0);
        kinds::ShootInterrupted();
    });
}
