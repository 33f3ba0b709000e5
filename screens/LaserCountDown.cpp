#include "screens/LaserCountDown.h"

#include "framework/core/ComponentEx.h"
#include "framework/ui/DynamicLoad.h"
#include "platform/scene/SceneObject.h"

void LaserCountDown::Awake() {
    Bind();
    for (const auto* hidden : {&objLeftGrear, &objRightGrear, &objCordon, &laser})
        ComponentEx::SetActive(*hidden, false);
}

void LaserCountDown::Bind() {
    if (bound_) return;
    bound_ = true;
    objLeftGrear = DynamicLoad::FindObject(gameObject(), "objLeftGrear");
    objRightGrear = DynamicLoad::FindObject(gameObject(), "objRightGrear");
    objCordon = DynamicLoad::FindObject(gameObject(), "objCordon");
    laser = DynamicLoad::FindObject(gameObject(), "laser");
}

void LaserCountDown::ShowCordon() {
    Bind();
    ComponentEx::SetActive(objCordon, true);
}
