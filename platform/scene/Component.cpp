/*
 * Turns changes of a component's own flag or its object's active state into Awake, OnEnable and
 * OnDisable, all through RefreshEnabledState, which compares the wanted state with the hooks
 * already run. On an enable it first puts a parked component back into the scene's lists, so Start
 * and the updates reach it. Routines and timers go to the current engine with the component as
 * their owner.
 */
#include "platform/scene/Component.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <typeinfo>

#include "platform/loop/Engine.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace platform {

Living* CloneMap::Find(const Living* original) const {
    const auto before = [](const Pair& p, const Living* o) { return std::less<>{}(p.original, o); };
    // std::less gives unrelated pointers a total order, which plain < does not promise. An Add
    // after a lookup makes the next one sort again.
    if (!sorted_) {
        std::ranges::sort(pairs_, std::less<>{}, &Pair::original);
        sorted_ = true;
    }
    const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), original, before);
    return it != pairs_.end() && it->original == original ? it->copy : nullptr;
}

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SceneObject::NoteStructureChange();
    RefreshEnabledState();
}

bool Component::isActiveAndEnabled() const {
    return IsAlive() && enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::RefreshEnabledState() {
    if (!owner_ || !IsAlive()) return;
    const bool active = owner_->activeInHierarchy();
    if (active && !awoken_) {
        awoken_ = true;
        Awake();
        // Awake may destroy this component, and OnEnable must not follow then.
        if (!IsAlive()) return;
    }
    const bool shouldEnable = active && enabled_ && awoken_;
    if (shouldEnable && !enableCalled_) {
        // Set before the hook: if OnEnable disables the component, the nested refresh sees the
        // flag and runs OnDisable.
        enableCalled_ = true;
        if (parked_ && owner_->scene_) owner_->scene_->Unpark(*this);
        if (updatesParked_ && owner_->scene_) owner_->scene_->UnparkUpdates(*this);
        OnEnable();
    } else if (!shouldEnable && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // Looks for "::" before the first '<' only, so colons in template arguments do not cut the
    // name: "a::Box<b::Item>" gives "Box<b::Item>".
    const size_t template_start = name.find('<');
    const size_t last_colon = name.rfind("::", template_start);
    return last_colon == std::string::npos ? name : name.substr(last_colon + 2);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Current().routines().Start(*this, std::move(routine));
}

RoutineHandle Component::StartRoutine(Routine routine, const Living& boundTo) {
    return Engine::Current().routines().Start(*this, std::move(routine), &boundTo);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    handle.Stop();
}

void Component::StopAllRoutines() {
    Engine::Current().routines().StopAll(*this);
}

void Component::Invoke(std::function<void()> action, double seconds) {
    Engine::Current().timers().After(seconds, *this, std::move(action));
}

}  // namespace platform
