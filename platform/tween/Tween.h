#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vec.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Path.h"
#include "platform/tween/TweenCore.h"

namespace platform {

class Transform;

template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vec2> ||
    std::same_as<T, Vec3> || std::same_as<T, Color>;

enum class RotateMode {
    Shortest,  // each angle turns the short way round (at most 180 degrees)
    Full,      // the whole difference, so 0 to 720 is two full turns
};

// A handle on a running tween; copies share it. The tween starts on the next tween phase of the frame
// loop (never inside the call that makes it), plays its delay, then its passes, and ends by itself unless
// it loops forever. It is bound to its target and dies with it: nothing of it runs once the target is
// destroyed. Settings are read when it starts, so set them right after making it.
// Eases: a value tween uses kDefaultEase (quadratic out) unless told otherwise; paths and sequences run
// linear. Every operation on an empty or finished handle is safe and does nothing.
class Tween {
  public:
    Tween() = default;

    // `target` is what the getter and setter reach into: the tween dies with it.
    template <Tweenable T>
    static Tween To(const Living& target, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration);
    static Tween Move(Transform& transform, Vec3 end, float duration);
    static Tween LocalMove(Transform& transform, Vec3 end, float duration);
    static Tween Scale(Transform& transform, Vec3 end, float duration);
    static Tween Scale(Transform& transform, float end, float duration) {
        return Scale(transform, {end, end, end}, duration);
    }
    // Towards world Euler angles in degrees.
    static Tween Rotate(Transform& transform, Vec3 end, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& transform, Vec3 end, float duration,
                             RotateMode mode = RotateMode::Shortest);
    // From the current value through `waypoints` at constant speed.
    static Tween Path(const Living& target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                      std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear);
    // The world position through `waypoints`.
    static Tween Path(Transform& transform, std::vector<Vec3> waypoints, float duration,
                      PathType type = PathType::Linear);

    // Kills every tween bound to `target` (for a transform: bound to its object); returns how many.
    static int KillTweensOf(const Living& target, bool complete = false);
    static void KillAll();

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // `loops` passes (-1: endless); a yoyo runs every other pass backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on unscaled time, unaffected by the time scale.
    Tween& SetUnscaled(bool unscaled = true);
    // Binds the tween to one more object its setter or callbacks reach into (a view behind a host's
    // value): it dies with that object as it does with its target.
    Tween& BindTo(const Living& other);
    // After every step, once the tween has started.
    Tween& OnUpdate(std::function<void()> action);
    // When the last pass ends (or the tween is completed on purpose).
    Tween& OnComplete(std::function<void()> action);
    // Path tweens: the index of each point reached, 0 being the start.
    Tween& OnWaypoint(std::function<void(int)> action);

    // Stops the tween where it is; with `complete`, first jumps to the end and calls back as it completes.
    void Kill(bool complete = false);
    void Complete();
    // True from creation, through the delay, until it completes or is killed.
    bool IsPlaying() const;
    // One pass, or with `includeLoops` the delay and every pass (-1 when endless).
    float Duration(bool includeLoops = false) const;

  protected:
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
    // The core while it can still be set up: made and not yet started or held by a sequence.
    TweenCore* Editable(const char* what) const;
    static Tween Start(std::shared_ptr<TweenCore> core);

    std::shared_ptr<TweenCore> core_;

  private:
    friend class Sequence;
};

}  // namespace platform
