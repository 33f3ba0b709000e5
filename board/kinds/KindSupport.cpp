/*
 * Gives the bubble kinds their shared steps: colouring, pooled effects, sprite lookup and access
 * to the level in play. A kind's colouring passes through ColourAs, which writes the bubble and
 * the kind, adds companions on first colouring and ends in the base class. Effects taken here
 * belong to the caller until they go back through FreeEffect. The level queries ask
 * IGamePlayCtr::Current() at each call and keep nothing, so they also answer between levels.
 */
#include "board/kinds/KindSupport.h"

#include <cmath>
#include <numbers>

#include "board/BubbleSetting.h"
#include "board/EffectList.h"
#include "board/IBubbleBoard.h"
#include "board/IGamePlayCtr.h"
#include "board/bubble/Bubble.h"
#include "board/kinds/BubbleComponent.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/PoolMgr.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace kinds {

platform::SpritePtr SpriteAt(const std::vector<platform::SpritePtr>& sprites, int index) {
    // The negative test must come first: cast to size_t, -1 would become a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) return nullptr;
    return sprites[static_cast<std::size_t>(index)];
}

BubbleAnimationComponent& GiveCompanions(Bubble& bubble, bool withBuffer, AnimationMaker animation) {
    // The buffer is replaced on each such call, while an existing animation object is kept and
    // `animation` is then ignored.
    if (withBuffer) bubble.buffer = std::make_unique<BubbleBuffer>(&bubble);
    if (!bubble.animationCom)
        bubble.animationCom = animation ? animation() : std::make_unique<BubbleAnimationComponent>();
    bubble.animationCom->bubble = &bubble;
    return *bubble.animationCom;
}

float DistanceXY(const Bubble& a, const Bubble& b) {
    const platform::Vec3 p = a.transform().position();
    const platform::Vec3 q = b.transform().position();
    return std::hypot(p.x - q.x, p.y - q.y);
}

platform::SceneObject* TakeEffect(EffectDef effect, platform::SceneObject* parent, float scale) {
    const EffectM* entry = EffectList::GetPs(effect);
    const auto prefab = entry ? entry->ps.Get() : nullptr;
    if (!prefab) return nullptr;
    platform::SceneObject* instance = PoolMgr::Instance().GetObj(prefab->name(), *prefab, parent);
    if (!instance) return nullptr;
    // A pooled instance may still carry the transform of its last use, so position and scale are
    // set on each take.
    instance->transform().SetLocalPosition({});
    instance->transform().SetLocalScale(scale);
    return instance;
}

platform::SceneObject* TakeWorldEffect(EffectDef effect, platform::Vec3 position, float scale) {
    platform::SceneObject* instance = TakeEffect(effect, nullptr, scale);
    // Set after TakeEffect, which has just put the instance at local position 0.
    if (instance) instance->transform().SetPosition(position);
    return instance;
}

void FreeEffect(platform::SceneObject* effect) {
    if (effect) PoolMgr::Instance().FreeObj(effect);
}

void TurnToward(platform::SceneObject& object, platform::Vec3 from, platform::Vec3 to) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    float angle = 0;
    // Below this distance on both axes there is no usable direction, and the angle stays 0.
    if (std::fabs(dx) > 0.00001f || std::fabs(dy) > 0.00001f) {
        angle = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
        // Brings atan2's range to 0-360: straight down gives -90, which becomes 270.
        if (angle < 0) angle += 360;
    }
    object.transform().SetEulerAngles({0, 0, angle});
}

void PlaySound(std::string_view clip) {
    AudioManager::Instance().PlaySounds(clip);
}

void ColourAs(BubbleComponent& kind, int id, bool animateTouch, int orderLayer, bool isInit,
              const Look& look) {
    if (!kind._bubble) return;
    Bubble& bubble = *kind._bubble;
    bubble.ID = id;
    // Sprite, effect and scale are stored before the base colouring at the end, so that it runs
    // with the new look in place.
    kind._sprite = look.sprite;
    kind.coverEffName = look.effect;
    kind.effectScale = look.scale;
    // Recolouring later (isInit false) keeps killNum, the buffer and the animation object.
    if (isInit && look.clearLayers) bubble.killNum = 0;
    if (isInit && look.companions) {
        BubbleAnimationComponent& animation = GiveCompanions(bubble, true, look.animation);
        if (look.idle != EffectDef::None) animation.PlayIdleAnimation(look.idle);
    }
    // The qualified name calls the base version directly. A virtual call would land in the kind's
    // own override, and one that calls ColourAs would recurse without end.
    kind.BubbleComponent::SetBubbleColor(id, animateTouch, orderLayer, isInit);
}

void ColourProp(BubbleComponent& kind, int id, bool animateTouch, int orderLayer, bool isInit) {
    // Id 3002 gives 2 - 1 = index 1; a multiple of 1000 gives -1, for which SpriteAt returns no
    // sprite.
    ColourAs(kind, id, animateTouch, orderLayer, isInit,
             {.sprite = SpriteAt(BubbleSetting::Ins().BubbleProps, id % 1000 - 1), .companions = false});
}

std::vector<Bubble*>* FlyingBubbles() {
    IGamePlayCtr* play = IGamePlayCtr::Current();
    return play ? &play->_flyingBubbles : nullptr;
}

BoardRef PlayedBoard() {
    IGamePlayCtr* play = IGamePlayCtr::Current();
    return play ? play->_bubbleBoard : BoardRef{};
}

bool IsColourShot() {
    IGamePlayCtr* play = IGamePlayCtr::Current();
    if (!play) return true;
    const ShootType type = play->CurrentShootType();
    return type == ShootType::Ordinary || type == ShootType::Universal;
}

void ShootInterrupted() {
    if (IGamePlayCtr* play = IGamePlayCtr::Current()) play->ShootInterrupted();
}

}  // namespace kinds
