#pragma once

#include <functional>

#include "platform/core/Vec.h"
#include "platform/data/FieldCopyable.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

// Timed moves along an arc (the level-select scene's squirrel icon). When it starts it decides for
// the whole game whether the screen is tall (GlobalData::IsLongScreen).
class MovingQueue : public platform::FieldCopyable<MovingQueue, platform::Component> {
  public:
    float baseZone = 16.f / 9.f;  // the design screen's height to width

    PLATFORM_JSON_FIELDS(baseZone)

    // Whether a screen of that size is taller than `baseZone` by more than a tenth.
    static bool IsLongScreen(float width, float height, float baseZone);
    // The position `elapsed` seconds into a move of `duration` from `start` to `destination`,
    // pushed by `manipulate` most at half time and not at all at both ends.
    static platform::Vec3 ArcPosition(platform::Vec3 start, platform::Vec3 destination,
                                      platform::Vec3 manipulate, float elapsed, float duration);

    // Stop every move under way and start one of the world or the local position; the local move
    // runs `next` when it ends, when one is given.
    void moveTo(platform::Vec3 destination, float duration, platform::Vec3 manipulate,
                std::function<void()> next = {});
    void moveToLocal(platform::Vec3 destination, float duration, platform::Vec3 manipulate,
                     std::function<void()> next = {});

  protected:
    void Start() override;

  private:
    platform::Routine Move(bool local, platform::Vec3 destination, float duration, platform::Vec3 manipulate,
                           std::function<void()> next);
};
