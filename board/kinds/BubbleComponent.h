#pragma once

#include <any>
#include <array>
#include <vector>

#include "board/EffectDef.h"
#include "board/bubble/BubbleKindClass.h"
#include "platform/render/Sprite.h"

class Bubble;

// The kind of a bubble: how it is drawn when its id is set, whether it joins a colour group, what
// may remove it, whether it blocks victory and what it does when it pops. One plain object per
// bubble, owned by it; every caller asks it through these virtual tests and hooks. The base answers
// as the plain kinds do. Main thread only.
class BubbleComponent {
  public:
    using BubbleList = std::vector<Bubble*>;
    using Params = std::vector<std::any>;

    BubbleComponent() = default;
    virtual ~BubbleComponent() = default;
    BubbleComponent(const BubbleComponent&) = delete;
    BubbleComponent& operator=(const BubbleComponent&) = delete;

    virtual BubbleKindClass Class() const = 0;

    Bubble* _bubble = nullptr;                          // the owner, set by the factory
    platform::SpritePtr _sprite;                        // the body sprite; none shows no body sprite
    EffectDef coverEffName = EffectDef::None;           // attached as the bubble's cover effect
    float effectScale = 1.0f;                           // scale of every effect the kind attaches
    std::array<int, 6> colors{-1, -1, -1, -1, -1, -1};  // only entries 1-6 count as colours
    std::any param;  // the board's argument for the ability, handed to OnAbility

    // Each kind sets the bubble's id fields, sprite and colour set (and on isInit its buffer list and
    // animation object), then calls this, which builds the bubble's visible parts.
    virtual void SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit);
    // Removed by a rainbow prop landing next to `bubbles`: the id rule.
    virtual bool CheckCanEliminatedRainbow(const BubbleList& bubbles);
    virtual bool CheckCanEliminatedProp() { return true; }
    // Joins the group reached from `other`: the colour rule on the colour of other's rootDelay.
    virtual bool CheckCanEliminated(const Bubble& other);
    virtual bool CheckCanEliminatedColor(int id) { return IsContainDesColor(id); }
    virtual bool CheckCanEliminatedSimulation(const Bubble& other);
    // Removes one cover layer at once; the time is for kinds that animate it.
    virtual void KillCovers(float time);
    // Once per frame while the bubble has a kind and is not dropping.
    virtual void FunctionExecution() {}
    virtual bool InfluenceVictory() { return true; }
    virtual bool IsKeepSpreading() { return true; }
    virtual bool IsCollisionElimination() { return false; }
    virtual bool IsAirDrumFishDestroyed() { return true; }
    virtual void OnAbility(const Params& /*param*/) {}
    virtual void OnDropAbility(const Params& /*param*/) {}
    virtual float GetEliminateDelayTime(const Bubble& /*b*/) { return 0; }
    virtual int GetDestroyColor() { return colors[0]; }
    // Once, when the bubble is recycled.
    virtual void Destory() {}

    // Whether colorId is a colour (1-6) of this kind.
    bool IsContainDesColor(int colorId) const;
    // Stores the first colour (1-6) of the set in `color`; leaves it alone and answers false without one.
    bool IsContainColor(int& color) const;

  private:
    static bool IsColour(int id) { return id >= 1 && id <= 6; }
};
