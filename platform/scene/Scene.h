#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace platform {

// The one scene: root objects, the registry of live components in creation order (which fixes the
// order of every per-frame hook), and the queue of objects to free at frame end.
class Scene {
  public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    // Puts a detached tree into the scene under `parent`; its components wake as it becomes active.
    SceneObject* Attach(std::unique_ptr<SceneObject> tree, SceneObject* parent);

    std::vector<SceneObject*> roots() const;
    // The roots by index, for per-frame walks that must not allocate.
    size_t rootCount() const { return roots_.size(); }
    SceneObject* root(size_t i) const { return roots_[i].get(); }
    // An active object by name, or by a path "root/child" from a root.
    SceneObject* Find(std::string_view nameOrPath) const;
    // The first active, enabled component of a type, depth first over the roots.
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& root : roots_) {
            if (!root->activeInHierarchy()) continue;
            for (T* found : root->GetComponentsInChildren<T>(false)) {
                if (found->enabled()) return found;
            }
        }
        return nullptr;
    }

    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    size_t objectCount() const { return objectCount_; }
    // Kept for the render walk, which works out its order of calls again only when the tree changes.
    std::shared_ptr<void>& walkCache() { return walkCache_; }
    size_t pendingDestroyCount() const { return deadObjects_.size() + deadComponents_.size(); }

    // Frame phases, called by the engine.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroys();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    // Destroys every object now (engine shutdown).
    void Clear();

  private:
    friend class SceneObject;
    friend class Component;

    void Register(SceneObject& object);
    void RegisterComponent(Component& component);
    // Back into the start queue, in registration order, for a parked component's first enable.
    void Unpark(Component& component);
    void UnparkUpdates(Component& component);
    // Where `component` stands, or would stand, in a list kept in registration order.
    static std::vector<Component*>::iterator PlaceOf(std::vector<Component*>& list,
                                                     const Component& component);
    static void RunDestroyHooks(Component& component);
    template <class Fn>
    void ForEachLive(Fn&& fn);
    template <class Hook>
    void RunEach(std::vector<Component*>& list, bool Component::*hasNone, Hook hook);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> components_;
    // The components whose Update (LateUpdate) may be their own, in registration order; one found
    // to have only the base's leaves its list.
    std::vector<Component*> updating_;
    std::vector<Component*> lateUpdating_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startRunning_;  // RunStarts' list, kept for its room
    uint64_t registrations_ = 0;
    std::vector<std::unique_ptr<SceneObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    size_t objectCount_ = 0;
    std::shared_ptr<void> walkCache_;
};

}  // namespace platform
