#pragma once

#include <array>
#include <functional>
#include <vector>

#include "framework/core/IMsgReceiver.h"
#include "framework/core/IMsgSender.h"
#include "framework/core/VoidDelegate.h"
#include "platform/core/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Image;
class SceneObject;
}  // namespace platform

// One flying prop icon: it grows, waits and flies to its button.
class FlyPropItem : public platform::Component {
  public:
    // The icon of prop `id` at its native size (`count` is not shown).
    void SetIcon(int id, int count);
    // Grows to 0.6 over 0.5 s, waits 0.5 s and moves to `target` (world) over 0.3 s, then `done`;
    // nothing of it runs once the item is gone.
    void Fly(platform::Vec3 target, std::function<void()> done);

    static constexpr float kFlightSeconds = 1.3f;

    // Binds the item's elements, once; SetIcon and Fly do it themselves.
    void Init();

  private:
    platform::Ref<platform::SceneObject> trs_fly;
    platform::Ref<platform::Image> img_icon;
    bool isInit = false;
};

// The layer on which a rewarded prop flies to its button ("GAME_VIEW_FLY_PROP" [id, count]) before
// it is saved. Each reward has its own flight and is saved exactly once: when it lands, or at once
// when the layer goes while it still flies.
class GameFlyPropGroup : public platform::Component, public IMsgReceiver, public IMsgSender {
  public:
    // The four targets; binds the flying item of the layer and starts listening.
    void SetBtnPos(platform::SceneObject* bomb, platform::SceneObject* fire, platform::SceneObject* light,
                   platform::SceneObject* rainbow);
    void FlyPropToBtn(const VoidDelegate::Params& args);
    // Rewards in flight, not yet saved.
    size_t FlightsInAir() const { return flights_.size(); }

  protected:
    void OnDestroy() override;

  private:
    struct Flight {
        unsigned serial = 0;
        int id = 0;
        int count = 0;
        platform::Ref<platform::SceneObject> item;
    };
    platform::SceneObject* Target(int id) const;
    void Land(unsigned serial);

    // Bomb, fire, light, rainbow.
    std::array<platform::Ref<platform::SceneObject>, 4> targets_;
    platform::Ref<platform::SceneObject> trs_flyItem;
    std::vector<Flight> flights_;
    unsigned nextSerial_ = 0;
    bool listening_ = false;
};
