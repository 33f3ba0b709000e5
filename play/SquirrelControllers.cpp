/*
 * Runs timed slides for squirrel effects and destroys their objects through engine timers. A start
 * callback records the starting point and sets a moving flag; Update interpolates by elapsed time
 * until the target is near, then the object snaps onto it, changes animation and may schedule its
 * own removal. The counter registers itself in a static reference, which CreateSquirrelFace needs
 * before it can make a face.
 */
#include "play/SquirrelControllers.h"

#include <algorithm>

#include "platform/loop/Engine.h"
#include "platform/render/Animator.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"

namespace {

// An object without an Animator is passed over silently, so the movement works without animation.
void PlayState(platform::SceneObject& object, std::string_view state) {
    if (auto* animator = object.GetComponent<platform::Animator>()) animator->Play(state);
}

float DeltaTime() {
    return platform::Engine::Current().time().deltaTime();
}

}  // namespace

void LittleSquirrelController::Start() {
    PlayState(gameObject(), "Dropping");
    from_ = transform().position();
    target_ = {platform::Engine::Current().random().Range(-2.0f, 2.0f), kGroundY, from_.z};
    elapsed_ = 0;
    moving_ = true;
    noSquirrelFlying = false;
}

void LittleSquirrelController::Update() {
    if (!moving_) return;
    elapsed_ += DeltaTime();
    // Capping the fraction at 1 keeps a long frame from overshooting: 1.5 s of the 3 s gives 0.5,
    // while 3.4 s gives 1.
    const platform::Vec3 at = platform::Vec3::Lerp(from_, target_, std::min(elapsed_ / kMoveSeconds, 1.0f));
    transform().SetPosition(at);
    if (platform::Vec3::Distance(at, target_) < kSnapDistance) Land();
}

void LittleSquirrelController::Land() {
    transform().SetPosition(target_);
    moving_ = false;
    noSquirrelFlying = true;
    PlayState(gameObject(), "Landing");
    if (moveToAndDie) {
        die_ = platform::Engine::Current().timers().After(kDieDelay, *this,
                                                          [this] { platform::Destroy(&gameObject()); });
    }
}

void SquirrelCounterController::Start() {
    instance = this;
}

platform::SceneObject* SquirrelCounterController::CreateSquirrelFace(platform::Vec3 position) {
    SquirrelCounterController* counter = instance.Get();
    if (!counter || !counter->faceTemplate) return nullptr;
    return platform::Instantiate(*counter->faceTemplate, position, &counter->gameObject());
}

// Takes the current local position as the start, so enabling the object again restarts the slide
// from where it stands.
void SquirrelFaceController::OnEnable() {
    from_ = transform().localPosition();
    elapsed_ = 0;
    moving_ = true;
}

void SquirrelFaceController::Update() {
    if (!moving_) return;
    elapsed_ += DeltaTime();
    const platform::Vec3 at =
        platform::Vec3::Lerp(from_, targetPosition, std::min(elapsed_ / kMoveSeconds, 1.0f));
    transform().SetLocalPosition(at);
    if (platform::Vec3::Distance(at, targetPosition) >= kSnapDistance) return;
    transform().SetLocalPosition(targetPosition);
    moving_ = false;
    PlayState(gameObject(), "End");
    end_ = platform::Engine::Current().timers().After(kLifeAfterEnd, *this,
                                                      [this] { platform::Destroy(&gameObject()); });
}
