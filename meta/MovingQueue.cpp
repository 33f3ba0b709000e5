/*
 * Moves an object along an arc over time and sets the game-wide tall-screen flag. Both move calls
 * cancel the running routine and start Move, which asks ArcPosition for a new point each frame and
 * finally snaps to the destination.
 */
#include "meta/MovingQueue.h"

#include <algorithm>
#include <cmath>

#include "board/GlobalData.h"
#include "framework/core/DebugUtils.h"
#include "platform/loop/Engine.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"

namespace {
constexpr float kArrived = 0.05f;  // closer than this to the destination counts as there
}

bool MovingQueue::IsLongScreen(float width, float height, float baseZone) {
    if (width <= 0 || baseZone <= 0) return false;
    // A 1080 by 2400 screen against 16:9 gives 2.22 / 1.78 = 1.25, so it is long; 1080 by 1920
    // gives 1.0 and is not.
    return (height / width) / baseZone > 1.1f;
}

platform::Vec3 MovingQueue::ArcPosition(platform::Vec3 start, platform::Vec3 destination,
                                        platform::Vec3 manipulate, float elapsed, float duration) {
    if (duration <= 0) return destination;
    const float f = std::clamp(elapsed / duration, 0.f, 1.f);
    const float half = duration / 2;
    // Rises and falls in seconds, not as a fraction: a 1 s move peaks at 0.5, while a 4 s move is
    // capped at 1 from second 1 to second 3.
    const float u = std::clamp(half - std::abs(std::fmod(elapsed, duration) - half), 0.f, 1.f);
    return start + (destination - start) * f + manipulate * u;
}

void MovingQueue::Start() {
    const platform::Vec2 screen = platform::Screen::size();
    GlobalData::IsLongScreen = IsLongScreen(screen.x, screen.y, baseZone);
    DebugUtils::Log(gameObject().name() + "--isLongScreen", GlobalData::IsLongScreen);
}

void MovingQueue::moveTo(platform::Vec3 destination, float duration, platform::Vec3 manipulate,
                         std::function<void()> /*next: world moves run none*/) {
    // Two routines would both write the position, so the old one has to stop first.
    StopAllRoutines();
    StartRoutine(Move(false, destination, duration, manipulate, {}));
}

void MovingQueue::moveToLocal(platform::Vec3 destination, float duration, platform::Vec3 manipulate,
                              std::function<void()> next) {
    StopAllRoutines();
    StartRoutine(Move(true, destination, duration, manipulate, std::move(next)));
}

platform::Routine MovingQueue::Move(bool local, platform::Vec3 destination, float duration,
                                    platform::Vec3 manipulate, std::function<void()> next) {
    platform::Transform& t = transform();
    const auto get = [&t, local] { return local ? t.localPosition() : t.position(); };
    const auto set = [&t, local](platform::Vec3 p) { local ? t.SetLocalPosition(p) : t.SetPosition(p); };
    const platform::Vec3 start = get();
    float elapsed = 0;
    // Ends on distance or time, whichever comes first; a zero duration skips the loop.
    while ((destination - get()).Length() >= kArrived && elapsed < duration) {
        elapsed += platform::Engine::Current().time().deltaTime();
        set(ArcPosition(start, destination, manipulate, elapsed, duration));
        co_await platform::NextFrame{};
    }
    set(destination);
    // Runs after the final snap, so the callback finds the object exactly at its destination.
    if (local && next) next();
}
