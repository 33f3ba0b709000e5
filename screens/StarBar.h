#pragma once

#include <array>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace platform {
class Image;
class SceneObject;
class Toggle;
}  // namespace platform

// The in-level top bar's score fill and its three stars: a star reached flies from the middle to its
// target, which then lights with a flash. Its elements are bound by the panel that owns it.
class StarBar {
  public:
    static constexpr float kFlightSeconds = 0.5f;

    // The fill follows `score` out of `maxScore`; each target reached, in order, flies its star.
    // Flights are bound to `owner`.
    void Update(int score, int maxScore, const std::array<int, 3>& targets, const platform::Living& owner);
    // Stars off, fill empty, none reached.
    void Reset();
    void FlyStar(int index, const platform::Living& owner);
    // Drops the star copies still in flight.
    void ClearFlights();

    platform::Ref<platform::Toggle> StarTarget1, StarTarget2, StarTarget3;
    platform::Ref<platform::SceneObject> EFF_Battle_star_position1, EFF_Battle_star_position2,
        EFF_Battle_star_position3;
    platform::Ref<platform::Image> Slider_v;
    platform::Ref<platform::SceneObject> img_flyStar;
    // Star copies in flight.
    std::vector<platform::Ref<platform::SceneObject>> stars;
    // The stars reached so far.
    int scoreLevel = 0;

  private:
    platform::Tween fillTween_;
};
