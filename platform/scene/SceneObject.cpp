/*
 * Holds the object tree: the parent's child list owns each child, and the scene's list owns each
 * root. Changes of the active flag, the parent or the scene end in RefreshActiveState, which works
 * out the effective state and passes a change down to components and children. Type lookups are
 * cached per object and forgotten when its components change. A detached tree has no scene, so it
 * is not active and its components get no hooks until it is attached.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// A zero divisor leaves the value as it is: (2, 4, 6) by (2, 0, 3) gives (1, 4, 2).
Vec3 SafeDivide(Vec3 a, Vec3 b) {
    auto div = [](float x, float y) { return y == 0 ? x : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

}  // namespace

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    return Engine::Current().scene().Create(std::move(name), parent);
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    return std::make_unique<SceneObject>(std::move(name));
}

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    NoteStructureChange();
    RefreshActiveState();
}

void SceneObject::RefreshActiveState() {
    const bool should = scene_ && IsAlive() && activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // With the effective state unchanged, nothing below can change either. Switching on a child of
    // an inactive parent ends here.
    if (should == activeInHierarchy_) return;
    activeInHierarchy_ = should;
    // Hooks may add or remove components and children: walk what there was, on one stack kept
    // between calls (nested calls take the part above their own mark).
    thread_local std::vector<Living*> held;
    // With two components and three children, the outermost call has mark 0, split 2 and size 5. A
    // nested call starts at 5 and cuts back to 5, so the outer entries stay intact. Entries are
    // read by index because nested calls may reallocate the vector.
    const size_t mark = held.size();
    for (const auto& c : components_) held.push_back(c.get());
    const size_t split = held.size();
    for (const auto& child : children_) held.push_back(child.get());
    // Components go before children, so a parent's Awake and OnEnable run ahead of those below it.
    // Entries destroyed meanwhile are still passed on; both refresh methods check IsAlive.
    for (size_t i = mark; i < split; ++i) static_cast<Component*>(held[i])->RefreshEnabledState();
    for (size_t i = split; i < held.size(); ++i) static_cast<SceneObject*>(held[i])->RefreshActiveState();
    held.resize(mark);
}

std::vector<SceneObject*> SceneObject::children() const {
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

// Needs a parent or a scene. A detached root has neither and is in no list, so callers must rule
// that out first.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::siblingList() {
    return parent_ ? parent_->children_ : scene_->roots_;
}

int SceneObject::SiblingIndex() const {
    if (!parent_ && !scene_) return 0;
    const auto& list = const_cast<SceneObject*>(this)->siblingList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    if (!parent_ && !scene_) return;
    auto& list = siblingList();
    const int from = SiblingIndex();
    // The index is the final one, counted after the removal: in A B C D, moving B to 3 first
    // leaves A C D, then gives A C D B.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    NoteStructureChange();
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

void SceneObject::SetAsLastSibling() {
    // SetSiblingIndex clamps this to the last index.
    SetSiblingIndex(1 << 30);
}

// An object does not count as its own descendant, so SetParent tests that case separately.
bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

std::unique_ptr<SceneObject> SceneObject::TakeFromParent() {
    // From the back: what leaves is most often what came last (pooled objects, a stack of dialogs).
    auto& list = siblingList();
    const auto back =
        std::find_if(list.rbegin(), list.rend(), [this](const auto& p) { return p.get() == this; });
    // base() of a reverse iterator stands one past its element. For the last of A B C it is end(),
    // and one step back is C.
    const auto it = std::prev(back.base());
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    // scene_ stays set, so from here siblingList() means the scene's roots until a new parent is
    // assigned.
    parent_ = nullptr;
    NoteStructureChange();
    return self;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (!scene_ || (parent && parent->scene_ != scene_)) {
        Log::Error("SetParent: '" + name_ + "' and its new parent are not in the same scene");
        return;
    }
    // Either case would close a loop in the parent chain, which IsDescendantOf could then walk
    // forever.
    if (parent == this || (parent && parent->IsDescendantOf(this))) {
        Log::Error("SetParent: '" + name_ + "' cannot become a child of itself or its descendant");
        return;
    }
    // Read while still under the old parent, to be applied again under the new one.
    const Vec3 worldPos = transform_.position();
    const Vec3 worldEuler = transform_.eulerAngles();
    const Vec3 worldScale = transform_.lossyScale();
    std::unique_ptr<SceneObject> self = TakeFromParent();
    // Must come before siblingList(), which picks the list by parent_.
    parent_ = parent;
    siblingList().push_back(std::move(self));
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetEulerAngles(worldEuler);
        // A world scale of 6 under a parent scaled by 2 becomes a local 3.
        transform_.SetLocalScale(parent ? SafeDivide(worldScale, parent->transform_.lossyScale())
                                        : worldScale);
    }
    RefreshActiveState();
}

SceneObject* SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    if (!child) return nullptr;
    // Inside a scene the child must go through Attach, which registers its components and wakes
    // them; a detached tree only links it.
    if (scene_) return scene_->Attach(std::move(child), this);
    NoteStructureChange();
    child->parent_ = this;
    children_.push_back(std::move(child));
    return children_.back().get();
}

// Takes the first child that matches each part and does not go back: for "a/b", if the first "a"
// has no "b", a second "a" is not tried. Inactive objects are found too. An empty path gives null,
// not this object.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current == this ? nullptr : current);
}

// Depth first: everything below one child is searched before the next child is compared.
SceneObject* SceneObject::FindInDescendants(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (SceneObject* found = child->FindInDescendants(name)) return found;
    }
    return nullptr;
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    // Done before the refresh below, since Awake may look up types on this object and must not get
    // the old matches.
    ForgetMatches();
    if (scene_) {
        scene_->RegisterComponent(*raw);
        raw->RefreshEnabledState();
    }
    return raw;
}

// All kinds share the flat matches_ list: if the first kind has two matches, the next begins at 2.
// A kind without matches is kept with count 0, so asking again does not test the components again.
// The span points into matches_, so a lookup of a new kind or ForgetMatches can invalidate it.
std::span<const SceneObject::TypeMatch> SceneObject::Matches(Kind kind, Matcher match) const {
    for (const KindRange& range : kinds_) {
        if (range.kind == kind) return {matches_.data() + range.first, range.count};
    }
    // Objects are asked for a few types each: room for them at once rather than growing by one.
    constexpr size_t kTypicalKinds = 4;
    if (kinds_.capacity() == 0) {
        kinds_.reserve(kTypicalKinds);
        matches_.reserve(kTypicalKinds);
    }
    const auto first = static_cast<uint32_t>(matches_.size());
    for (const auto& c : components_) {
        if (void* typed = match(*c)) matches_.push_back({c.get(), typed});
    }
    const auto count = static_cast<uint32_t>(matches_.size()) - first;
    kinds_.push_back({kind, first, count});
    return {matches_.data() + first, count};
}

void SceneObject::ForgetMatches() {
    // The ranges index into matches_, so both must be cleared together.
    kinds_.clear();
    matches_.clear();
    NoteStructureChange();
}

void Destroy(SceneObject* object) {
    // An object in no scene is left alone; whoever holds its detached tree owns it.
    if (object && object->scene()) object->scene()->Destroy(object);
}

void Destroy(Component* component) {
    // gameObject() dereferences the owner, so the component must have been attached to an object.
    if (component && component->gameObject().scene()) component->gameObject().scene()->Destroy(component);
}

}  // namespace platform
