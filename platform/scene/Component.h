#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"

namespace platform {

class SceneObject;
class Transform;
class Routine;
class RoutineHandle;

// Maps originals to their copies while a tree is cloned, so copied components can re-point
// references that lay inside the cloned tree.
class CloneMap {
  public:
    void Reserve(size_t count) { pairs_.reserve(count); }
    void Add(const Living* original, Living* copy) {
        pairs_.push_back({original, copy});
        sorted_ = false;
    }
    // The copy of `original`, or `original` itself when it lay outside the cloned tree.
    template <class T>
    T* Map(T* original) const {
        Living* copy = Find(original);
        return copy ? static_cast<T*>(copy) : original;
    }

  private:
    struct Pair {
        const Living* original;
        Living* copy;
    };
    // One flat list, sorted on the first lookup (a copy adds every pair before it looks any up): a
    // small template is then copied with one allocation for its map, not one per entry.
    Living* Find(const Living* original) const;

    mutable std::vector<Pair> pairs_;
    mutable bool sorted_ = true;
};

// Behaviour attached to a scene object. The engine calls the hooks:
// Awake when the component first becomes part of an active object (inside AddComponent when it is),
// OnEnable/OnDisable as it becomes active and enabled or stops being so, Start once before its
// first Update, Update and LateUpdate every frame, OnDestroy at the end of the frame it is destroyed in.
class Component : public Living {
  public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    std::string TypeName() const;

    template <class T>
    T* GetComponent() const;

    // Runs the routine at once up to its first wait; it stops when this component is destroyed
    // or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    // The same for a routine that also reaches into `boundTo`: it stops, too, once `boundTo` is destroyed
    // (a routine of a view run on a persistent host).
    RoutineHandle StartRoutine(Routine routine, const Living& boundTo);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    // Calls `action` after `seconds` of scaled time, in the timer phase (never inside this call).
    void Invoke(std::function<void()> action, double seconds);

    // A copy for a cloned object tree, or null when this type cannot be copied (it is then left out).
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // Called on each copy once the whole tree is cloned.
    virtual void OnCloned(const CloneMap&) {}

  protected:
    Component() = default;
    Component(const Component& other) : Living(other), enabled_(other.enabled_) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The base versions mark the component as one without its own, so the frame stops calling it:
    // an override never calls them.
    virtual void Update() { hasNoUpdate_ = true; }
    virtual void LateUpdate() { hasNoLateUpdate_ = true; }
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

  private:
    friend class SceneObject;
    friend class Scene;

    void RefreshEnabledState();

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
    // Out of the scene's start queue until its first enable, so never-enabled components cost no
    // frame; the registration order puts it back in its place.
    bool parked_ = false;
    bool hasNoUpdate_ = false;
    bool hasNoLateUpdate_ = false;
    // Out of the scene's update lists while not enabled (a pooled object waiting), back in its place
    // when enabled again.
    bool updatesParked_ = false;
    uint64_t registration_ = 0;
};

// Gives a component type a Clone() through its copy constructor.
template <class Derived, class Base = Component>
class Copyable : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace platform
