/*
 * Shows a combo number, flies it to a target and then runs the caller's action. SetCount stores
 * the action and starts the delayed tween; Arrive ends the flight, whether the tween completed or
 * Clear cut it short.
 */
#include "screens/ComboCtr.h"

#include "framework/audio/AudioManager.h"
#include "framework/ui/DynamicLoad.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

void ComboCtr::Awake() {
    Bind();
}

void ComboCtr::Bind() {
    // By name, not copied: a copy of the template finds its own number.
    if (Num) return;
    Num = static_cast<platform::Image*>(
        DynamicLoad::FindComponent(gameObject(), "Num", typeid(platform::Image)));
}

void ComboCtr::SetCount(int count, std::function<void()> action, platform::Vec3 target) {
    // The count is the index itself, so nums[0] is never used.
    if (count <= 0 || static_cast<size_t>(count) >= nums.size() || !nums[static_cast<size_t>(count)]) return;
    // Covers a call that comes before Awake; once Num is set this does nothing.
    Bind();
    if (Num) Num->SetSprite(nums[static_cast<size_t>(count)]);
    gameObject().SetActive(true);
    action_ = std::move(action);
    mTween.Kill();
    mTween =
        platform::Tween::Move(transform(), target, kFlight).SetDelay(kWait).OnComplete([this] { Arrive(); });
}

void ComboCtr::Clear() {
    if (!mTween.IsPlaying()) return;
    mTween.Kill();
    Arrive();
}

void ComboCtr::Arrive() {
    AudioManager::Instance().PlaySounds("combo_star", false, 0.4f);
    gameObject().SetActive(false);
    transform().SetLocalPosition({});
    // The member is emptied before the call, so an action that calls SetCount again keeps its new
    // action.
    const std::function<void()> action = std::move(action_);
    action_ = nullptr;
    if (action) action();
}
