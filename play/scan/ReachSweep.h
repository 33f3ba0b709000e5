#pragma once

#include <optional>
#include <vector>

#include "board/BubbleSiteType.h"
#include "platform/core/Vec.h"

// The geometry of the reachability scan apart from the scene.

// One ray of the sweep, copied by value.
struct RayData {
    platform::Vec2 originalPostion;
    platform::Vec2 direction;  // unit length
    float maxDis = 0;          // distance budget, world units
    int time = 0;              // segments allowed
};

// The sweep's angles in degrees: the angle grows by `graininess` before each ray, in single
// precision, for the integer part of (max - min) / graininess rays.
std::vector<float> SweepAngles(float minAngle, float maxAngle, float graininess);

// The side of a hit bubble whose cell a shot landing at `hit` takes, from the angle between the hit
// and the bubble's centre: within 30 degrees of the horizontal Right or Left, steeper RightBottom or
// LeftBottom (right when the hit lies right of the centre); none for a hit on the centre itself.
std::optional<BubbleSiteType> LandingSide(platform::Vec2 hit, platform::Vec2 centre);

// `d` reflected on a surface of normal `n`.
platform::Vec2 Reflect(platform::Vec2 d, platform::Vec2 n);
