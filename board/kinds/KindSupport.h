#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "board/BoardRef.h"
#include "board/EffectDef.h"
#include "board/kinds/BubbleAnimationComponent.h"
#include "platform/core/Vec.h"
#include "platform/render/Sprite.h"

class Bubble;
class BubbleComponent;
class IBubbleBoard;

namespace platform {
class SceneObject;
}

// Small steps that several kinds share.
namespace kinds {

// The entry of a sprite table, or none when the index lies outside it.
platform::SpritePtr SpriteAt(const std::vector<platform::SpritePtr>& sprites, int index);

// Makes a kind's own animation object.
using AnimationMaker = std::unique_ptr<BubbleAnimationComponent> (*)();
template <class Animation>
std::unique_ptr<BubbleAnimationComponent> Make() {
    return std::make_unique<Animation>();
}

// A new buffer list (when `withBuffer`) and, when the bubble has none, an animation object: the
// kind's own (`animation`) or a plain one; it is bound to the bubble and returned.
BubbleAnimationComponent& GiveCompanions(Bubble& bubble, bool withBuffer, AnimationMaker animation = nullptr);

// The x-y distance between two bubbles' world positions.
float DistanceXY(const Bubble& a, const Bubble& b);

// An effect from its pool under parent (none: the scene root) at local position 0 with a uniform
// scale; none without a template.
platform::SceneObject* TakeEffect(EffectDef effect, platform::SceneObject* parent, float scale);
// An effect from its pool (no parent) at a world position with a uniform scale; none without a
// template.
platform::SceneObject* TakeWorldEffect(EffectDef effect, platform::Vec3 position, float scale);
void FreeEffect(platform::SceneObject* effect);
// Turns the object about z to point from `from` to `to`; points that coincide give angle 0.
void TurnToward(platform::SceneObject& object, platform::Vec3 from, platform::Vec3 to);

void PlaySound(std::string_view clip);

// What the kinds reach of the level being played; with none: no flying bubbles, no board, a colour
// shot, and ending a shot does nothing.
std::vector<Bubble*>* FlyingBubbles();
BoardRef PlayedBoard();
// The shot being resolved is an ordinary or a universal one.
bool IsColourShot();
// Ends a shot whose bubble a kind took in flight.
void ShootInterrupted();

// The common colouring of the blockers and props: ID = id, the body sprite and cover effect given,
// and on isInit (with `companions`) a buffer list and an animation object (the kind's own when it
// names one) playing the idle effect. The benefic kinds have no body sprite: their idle effects
// show them.
struct Look {
    platform::SpritePtr sprite;
    EffectDef effect = EffectDef::None;
    float scale = 1.0f;
    bool companions = true;
    bool clearLayers = false;  // on isInit, killNum 0
    AnimationMaker animation = nullptr;
    EffectDef idle = EffectDef::None;
};
void ColourAs(BubbleComponent& kind, int id, bool animateTouch, int orderLayer, bool isInit,
              const Look& look);
// A prop: its sprite (booster id % 1000 - 1), no buffer list, no animation object.
void ColourProp(BubbleComponent& kind, int id, bool animateTouch, int orderLayer, bool isInit);

}  // namespace kinds
