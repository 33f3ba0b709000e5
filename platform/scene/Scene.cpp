/*
 * Keeps a scene's components in registration order and drives their per-frame hooks from lists in
 * that order. Attach registers a whole tree before refreshing its active state, which may call
 * hooks. Destroy only marks things dead and queues them; FlushDestroys later runs their last
 * hooks, drops the raw pointers from the lists and then frees the memory. Components found not
 * enabled are parked outside the start and update lists and return to their place by registration
 * number.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Only gathers the object, its components and all its descendants; the caller does the marking.
void MarkSubtreeDead(SceneObject& object, std::vector<Living*>& out) {
    out.push_back(&object);
    for (const auto& c : object.components()) out.push_back(c.get());
    for (size_t i = 0; i < object.childCount(); ++i) MarkSubtreeDead(*object.GetChild(i), out);
}

void CollectSubtree(SceneObject& object, std::vector<Component*>& components, size_t& objects) {
    ++objects;
    for (const auto& c : object.components()) components.push_back(c.get());
    for (size_t i = 0; i < object.childCount(); ++i) CollectSubtree(*object.GetChild(i), components, objects);
}

}  // namespace

Scene::~Scene() {
    Clear();
}

SceneObject* Scene::Create(std::string name, SceneObject* parent) {
    return Attach(SceneObject::CreateDetached(std::move(name)), parent);
}

SceneObject* Scene::Attach(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
    if (!tree) return nullptr;
    // An unusable parent does not lose the tree: it becomes a root instead.
    if (parent && (parent->scene_ != this || !parent->IsAlive())) {
        Log::Error("Attach: parent '" + parent->name() + "' is not a live object of this scene");
        parent = nullptr;
    }
    SceneObject* raw = tree.get();
    // Every component of the tree needs its number and its list entries before the refresh below,
    // whose hooks may already enable, disable or destroy some of them.
    Register(*raw);
    raw->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(tree));
    SceneObject::NoteStructureChange();
    raw->RefreshActiveState();
    return raw;
}

void Scene::Register(SceneObject& object) {
    object.scene_ = this;
    ++objectCount_;
    for (const auto& c : object.components_) RegisterComponent(*c);
    for (const auto& child : object.children_) Register(*child);
}

void Scene::RegisterComponent(Component& component) {
    components_.push_back(&component);
    updating_.push_back(&component);
    lateUpdating_.push_back(&component);
    // The number only grows, so appending a new component keeps the lists sorted, as the binary
    // searches in Unpark and PlaceOf require.
    component.registration_ = ++registrations_;
    component.parked_ = false;
    pendingStart_.push_back(&component);
}

// RunStarts sets parked_ just when it drops a component from the queue, so this makes no second
// entry. With 3, 7 and 9 waiting, number 5 goes in before 7.
void Scene::Unpark(Component& component) {
    component.parked_ = false;
    const auto at = std::upper_bound(
        pendingStart_.begin(), pendingStart_.end(), component.registration_,
        [](uint64_t registration, const Component* c) { return registration < c->registration_; });
    pendingStart_.insert(at, &component);
}

std::vector<Component*>::iterator Scene::PlaceOf(std::vector<Component*>& list, const Component& component) {
    return std::lower_bound(
        list.begin(), list.end(), component.registration_,
        [](const Component* c, uint64_t registration) { return c->registration_ < registration; });
}

void Scene::UnparkUpdates(Component& component) {
    component.updatesParked_ = false;
    // The component may not have left a list yet.
    const auto putBack = [&component](std::vector<Component*>& list) {
        const auto at = PlaceOf(list, component);
        if (at == list.end() || *at != &component) list.insert(at, &component);
    };
    // A list left because the component has only the base hook is not joined again.
    if (!component.hasNoUpdate_) putBack(updating_);
    if (!component.hasNoLateUpdate_) putBack(lateUpdating_);
}

std::vector<SceneObject*> Scene::roots() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

namespace {

SceneObject* FindActiveByName(SceneObject& object, std::string_view name) {
    // Nothing below an inactive object can be active, so the whole branch is skipped.
    if (!object.activeInHierarchy()) return nullptr;
    if (object.name() == name) return &object;
    for (SceneObject* child : object.children()) {
        if (SceneObject* found = FindActiveByName(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

SceneObject* Scene::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    for (const auto& root : roots_) {
        if (slash == std::string_view::npos) {
            if (SceneObject* found = FindActiveByName(*root, nameOrPath)) return found;
            continue;
        }
        // For "ui/panel/title" the root must be named "ui", and "panel/title" is looked up below
        // it. Roots may share a name, so a failed lookup moves on to the next one.
        if (root->name() != nameOrPath.substr(0, slash)) continue;
        SceneObject* found = root->Find(nameOrPath.substr(slash + 1));
        if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
}

void Scene::Destroy(SceneObject* object) {
    if (!object || !object->IsAlive() || object->scene_ != this) return;
    std::vector<Living*> doomed;
    // The whole subtree dies at once, so every Ref into it reads null from here on. A second
    // Destroy of any part stops at the IsAlive check.
    MarkSubtreeDead(*object, doomed);
    for (Living* l : doomed) l->MarkDead();
    // The queue keeps the memory until FlushDestroys, as the component lists still hold raw
    // pointers into this tree.
    deadObjects_.push_back(object->TakeFromParent());
}

void Scene::Destroy(Component* component) {
    if (!component || !component->IsAlive()) return;
    component->MarkDead();
    auto& list = component->owner_->components_;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
    if (it == list.end()) return;
    deadComponents_.push_back(std::move(*it));
    list.erase(it);
    // The owner's cached type matches may still point at this component.
    component->owner_->ForgetMatches();
}

void Scene::RunStarts() {
    // The list is kept between frames, so a frame with something to start makes no new one. A
    // component not enabled yet is parked until its first enable instead of being checked every frame.
    startRunning_.clear();
    // The swap leaves pendingStart_ empty, so what the Starts below add does not disturb the list
    // being walked.
    startRunning_.swap(pendingStart_);
    for (Component* c : startRunning_) {
        if (!c->IsAlive() || c->started_) continue;
        if (!c->enableCalled_) {
            c->parked_ = true;
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    // Components registered or first enabled during these Starts wait for the next frame.
    startRunning_.clear();
}

// Runs one hook over a list, then trims the list in a single pass. The base Update and LateUpdate
// set the hasNone flag when called, so a component without its own version is called once and then
// leaves.
template <class Hook>
void Scene::RunEach(std::vector<Component*>& list, bool Component::*hasNone, Hook hook) {
    // In registration order, as the list is kept. Components registered meanwhile wait for the next
    // frame; one enabled again meanwhile goes back into its place and runs if that lies ahead.
    const uint64_t last = registrations_;
    bool found = false;
    for (size_t i = 0; i < list.size() && list[i]->registration_ <= last; ++i) {
        Component* c = list[i];
        if (!c->IsAlive()) continue;
        if (!c->enableCalled_) {
            // Only marked here and erased after the loop. If a later hook enables it again,
            // UnparkUpdates clears the mark and finds it still in its place.
            c->updatesParked_ = true;
            found = true;
            continue;
        }
        // Enabled, but Start has not run yet: it stays in the list and is passed over until then.
        if (!c->started_) continue;
        (c->*hook)();
        found = found || c->*hasNone;
        // A hook that enables a parked component inserts it here and shifts the rest. In 2, 5, 8,
        // if 5 brings back 3, then 5 moves from index 1 to 2; without this correction it would run
        // twice.
        if (i >= list.size() || list[i] != c) i = static_cast<size_t>(PlaceOf(list, *c) - list.begin());
    }
    if (found) {
        std::erase_if(list, [hasNone](const Component* c) {
            return c->IsAlive() && (c->*hasNone || c->updatesParked_);
        });
    }
}

void Scene::RunUpdates() {
    RunEach(updating_, &Component::hasNoUpdate_, &Component::Update);
}

void Scene::RunLateUpdates() {
    RunEach(lateUpdating_, &Component::hasNoLateUpdate_, &Component::LateUpdate);
}

// Each closing hook needs its opening one: OnDisable runs only if OnEnable is still open,
// OnDestroy only after Awake. A component that was never active gets neither.
void Scene::RunDestroyHooks(Component& c) {
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
}

void Scene::FlushDestroys() {
    // Destroy hooks may destroy more; keep going until nothing is left.
    while (!deadObjects_.empty() || !deadComponents_.empty()) {
        // The queues are emptied first, so what the hooks destroy lands in fresh ones for the next
        // round.
        auto objects = std::move(deadObjects_);
        auto comps = std::move(deadComponents_);
        deadObjects_.clear();
        deadComponents_.clear();
        std::vector<Component*> hooks;
        size_t objectsFreed = 0;
        for (auto& object : objects) CollectSubtree(*object, hooks, objectsFreed);
        for (auto& c : comps) hooks.push_back(c.get());
        for (Component* c : hooks) RunDestroyHooks(*c);
        const auto dead = [](const Component* c) { return !c->IsAlive(); };
        // The pointers must leave every list before this round ends, when objects and comps go out
        // of scope and free the components.
        std::erase_if(components_, dead);
        std::erase_if(updating_, dead);
        std::erase_if(lateUpdating_, dead);
        std::erase_if(pendingStart_, [](Component* c) { return !c->IsAlive(); });
        objectCount_ -= objectsFreed;
    }
}

void Scene::BroadcastPause(bool paused) {
    ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::BroadcastFocus(bool focused) {
    ForEachLive([focused](Component& c) { c.OnApplicationFocus(focused); });
}

template <class Fn>
void Scene::ForEachLive(Fn&& fn) {
    // A copy, since a hook may register components and so reallocate components_. Those added
    // meanwhile miss this broadcast.
    const std::vector<Component*> snapshot = components_;
    for (Component* c : snapshot) {
        // enabled_ is not asked: a disabled component still hears it if it has been awake and its
        // object is active.
        if (c->IsAlive() && c->awoken_ && c->owner_->activeInHierarchy()) fn(*c);
    }
}

void Scene::Clear() {
    // roots() returns a copy, which Destroy needs here because it erases from roots_.
    for (SceneObject* root : roots()) Destroy(root);
    FlushDestroys();
}

}  // namespace platform
