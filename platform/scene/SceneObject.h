#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Shown.h"
#include "platform/scene/Transform.h"

namespace platform {

class Scene;

// A node of the scene tree: a name, flags, a transform, ordered children and components.
// Objects in a scene are owned by their parent (or the scene); detached trees (templates)
// are owned by whoever holds them and run no life-cycle hooks.
class SceneObject final : public Living {
  public:
    static constexpr int kDefaultLayer = 0;

    // A new active object in the current engine's scene, under `parent` (or at the root).
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    // A new object outside any scene.
    static std::unique_ptr<SceneObject> CreateDetached(std::string name);

    explicit SceneObject(std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { AssignShown(layer_, layer); }
    // The game uses one scene, so surviving a scene load changes nothing; kept for intent.
    void DontDestroyOnLoad() { persistent_ = true; }
    bool persistent() const { return persistent_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    SceneObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* GetChild(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    std::vector<SceneObject*> children() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Moves under `parent` (null: the scene root), last among its children. With
    // `worldPositionStays` the world pose is kept, otherwise the local pose.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    bool IsDescendantOf(const SceneObject* ancestor) const;
    // Takes ownership of a detached tree and puts it last among this object's children
    // (in the scene when this object is in it).
    SceneObject* AdoptChild(std::unique_ptr<SceneObject> child);
    SceneObject* CreateChild(std::string name) { return AdoptChild(CreateDetached(std::move(name))); }

    // A child by name, or a descendant by a path of names "a/b/c"; inactive objects included.
    SceneObject* Find(std::string_view path) const;
    // The first descendant (not self) with this name, depth first in child order, inactive included.
    SceneObject* FindInDescendants(std::string_view name) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    // Components are matched to a type once and the matches kept until this object's components
    // change, so frame walks and lookups cast nothing.
    template <class T>
    T* GetComponent() const {
        for (const TypeMatch& m : Matches(KindOf<T>(), &MatchAs<T>)) {
            if (m.component->IsAlive()) return static_cast<T*>(m.typed);
        }
        return nullptr;
    }
    // Appends this object's live components of type T to `out` (only the enabled ones with
    // `enabledOnly`), in the order they were added.
    template <class T>
    void AppendComponents(std::vector<T*>& out, bool enabledOnly = false) const {
        for (const TypeMatch& m : Matches(KindOf<T>(), &MatchAs<T>)) {
            if (m.component->IsAlive() && (!enabledOnly || m.component->enabled()))
                out.push_back(static_cast<T*>(m.typed));
        }
    }
    template <class T>
    T* GetOrAddComponent() {
        if (T* existing = GetComponent<T>()) return existing;
        return AddComponent<T>();
    }
    // Self first, then descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // Self first, then the nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Changes whenever any object gains or loses a component, a parent, a child, its sibling place
    // or its active state, or a component is enabled or disabled: what is laid out and hit-tested
    // from the tree stays valid while it is unchanged.
    static uint64_t structureVersion() { return structureVersion_; }
    static void NoteStructureChange() {
        ++structureVersion_;
        ShownChanges::Note();
    }

  private:
    friend class Scene;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return;
        AppendComponents(out);
        for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
    }

    // A component of this object with its address as one type.
    struct TypeMatch {
        Component* component;
        void* typed;
    };
    using Kind = const void*;
    using Matcher = void* (*)(Component&);
    template <class T>
    static Kind KindOf() {
        static const char kind = 0;
        return &kind;
    }
    template <class T>
    static void* MatchAs(Component& c) {
        return const_cast<void*>(static_cast<const void*>(dynamic_cast<T*>(&c)));
    }
    // The components of one type, matched on first use; valid until the next lookup of a new type.
    std::span<const TypeMatch> Matches(Kind kind, Matcher match) const;
    void ForgetMatches();

    std::vector<std::unique_ptr<SceneObject>>& siblingList();
    std::unique_ptr<SceneObject> TakeFromParent();
    void RefreshActiveState();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = kDefaultLayer;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false while detached
    bool persistent_ = false;
    Transform transform_;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    struct KindRange {
        Kind kind;
        uint32_t first, count;
    };
    mutable std::vector<KindRange> kinds_;
    mutable std::vector<TypeMatch> matches_;
    static inline uint64_t structureVersion_ = 1;
};

// Queues `object` (and its subtree) for destruction at frame end; it reads as missing at once.
void Destroy(SceneObject* object);
void Destroy(Component* component);

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace platform
