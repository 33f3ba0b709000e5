/*
 * Shows and animates the parts of the warning display by switching objects on and firing animator
 * triggers. The public calls go through Bind, which looks the parts up once by name, so they work
 * whether or not Awake has run. Awake hides the gears, the line and the laser, and later calls
 * bring them back. An animator or text that was not found is skipped.
 */
#include "screens/LaserCountDown.h"

#include "framework/core/ComponentEx.h"
#include "framework/ui/DynamicLoad.h"
#include "platform/render/Animator.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

namespace {

template <class T>
T* Named(platform::SceneObject& root, const std::string& name) {
    // The downcast relies on the lookup being asked for typeid(T), so the two types must stay the
    // same.
    return static_cast<T*>(DynamicLoad::FindComponent(root, name, typeid(T)));
}

void Trigger(const platform::Ref<platform::Animator>& animator, std::string_view name) {
    if (animator) animator->SetTrigger(name);
}

// Off and on again restarts what the text plays; then it shows `text`.
void Restart(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (!label) return;
    label->gameObject().SetActive(false);
    label->gameObject().SetActive(true);
    label->SetText(text);
}

}  // namespace

void LaserCountDown::Awake() {
    Bind();
    for (const auto* hidden : {&objLeftGrear, &objRightGrear, &objCordon})
        ComponentEx::SetActive(*hidden, false);
    // The laser is held only through its animator, so its object is reached from there.
    if (laserAnimator) laserAnimator->gameObject().SetActive(false);
}

void LaserCountDown::Bind() {
    if (bound_) return;
    // Set before the lookups, so they run once even when a name is not found.
    bound_ = true;
    platform::SceneObject& root = gameObject();
    objLeftGrear = DynamicLoad::FindObject(root, "objLeftGrear");
    objRightGrear = DynamicLoad::FindObject(root, "objRightGrear");
    objCordon = DynamicLoad::FindObject(root, "objCordon");
    leftGearAnimator = Named<platform::Animator>(root, "objLeftGrear");
    rightGearAnimator = Named<platform::Animator>(root, "objRightGrear");
    leftColorAnimator = Named<platform::Animator>(root, "leftColorAnimator");
    rightColorAnimator = Named<platform::Animator>(root, "rightColorAnimator");
    laserAnimator = Named<platform::Animator>(root, "laserAnimator");
    txt_Left = Named<platform::Text>(root, "txt_Left");
    txt_Right = Named<platform::Text>(root, "txt_Right");
}

void LaserCountDown::ShowCordon() {
    Bind();
    ComponentEx::SetActive(objCordon, true);
}

void LaserCountDown::ShowGears() {
    Bind();
    ComponentEx::SetActive(objLeftGrear, true);
    ComponentEx::SetActive(objRightGrear, true);
}

void LaserCountDown::RotateGear() {
    ShowGears();
    Trigger(leftGearAnimator, "Rotate");
    Trigger(rightGearAnimator, "Rotate");
}

void LaserCountDown::SetChangeColor() {
    ShowGears();
    Trigger(leftColorAnimator, "Change");
    Trigger(rightColorAnimator, "Change");
}

void LaserCountDown::LaserAppear() {
    Bind();
    if (!laserAnimator) return;
    // Awake switched this object off, so it goes on before the trigger is set. LaserHide only
    // fires a trigger and leaves the object active.
    laserAnimator->gameObject().SetActive(true);
    laserAnimator->SetTrigger("Appear");
}

void LaserCountDown::LaserHide() {
    Bind();
    Trigger(laserAnimator, "Hide");
}

void LaserCountDown::SetText(const std::string& text) {
    Bind();
    Restart(txt_Left, text);
    Restart(txt_Right, text);
}
