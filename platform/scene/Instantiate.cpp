/*
 * Copies an object tree in two passes: the first clones objects and components and records each
 * pair in a map, the second calls OnCloned on the copied components, when the map is complete and
 * references to parts cloned late resolve too. The copy belongs to no scene until Instantiate has
 * named and placed it; attaching it then wakes its components.
 */
#include "platform/scene/Instantiate.h"

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// Dead components and children are skipped, and so is a component whose Clone gives null. Such
// parts get no map entry, so Map returns the original pointer for them.
std::unique_ptr<SceneObject> CloneRecursive(const SceneObject& source, CloneMap& map,
                                            std::vector<Component*>& copies) {
    auto copy = SceneObject::CreateDetached(source.name());
    copy->SetTag(source.tag());
    copy->SetLayer(source.layer());
    copy->SetActive(source.activeSelf());
    copy->transform().CopyPoseFrom(source.transform());
    map.Add(&source, copy.get());
    for (const auto& component : source.components()) {
        if (!component->IsAlive()) continue;
        std::unique_ptr<Component> cloned = component->Clone();
        if (!cloned) {
            Log::Warning("CloneTree: component " + component->TypeName() + " of '" + source.name() +
                         "' cannot be copied and is left out");
            continue;
        }
        map.Add(component.get(), cloned.get());
        // The copy has no scene yet, so this only stores the component; no hook runs on a
        // half-built tree.
        copies.push_back(copy->AttachComponent(std::move(cloned)));
    }
    for (size_t i = 0; i < source.childCount(); ++i) {
        const SceneObject& child = *source.GetChild(i);
        if (child.IsAlive()) copy->AdoptChild(CloneRecursive(child, map, copies));
    }
    return copy;
}

// Objects and components of a tree, so a copy sizes its lists once.
void CountTree(const SceneObject& object, size_t& objects, size_t& components) {
    // Dead parts count too, so the sums are upper bounds, good enough for reserving.
    ++objects;
    components += object.components().size();
    for (size_t i = 0; i < object.childCount(); ++i) CountTree(*object.GetChild(i), objects, components);
}

}  // namespace

std::unique_ptr<SceneObject> CloneTree(const SceneObject& original) {
    size_t objects = 0, components = 0;
    CountTree(original, objects, components);
    CloneMap map;
    map.Reserve(objects + components);
    std::vector<Component*> copies;
    copies.reserve(components);
    auto root = CloneRecursive(original, map, copies);
    for (Component* c : copies) c->OnCloned(map);
    return root;
}

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent) {
    auto copy = CloneTree(original);
    copy->SetName(original.name() + "(Clone)");
    return Engine::Current().scene().Attach(std::move(copy), parent);
}

SceneObject* Instantiate(const SceneObject& original, Vec3 worldPosition, SceneObject* parent) {
    auto copy = CloneTree(original);
    copy->SetName(original.name() + "(Clone)");
    // Set before Attach, so Awake already sees the final place. Without a parent, local and world
    // position are the same.
    const Vec3 local = parent ? parent->transform().InverseTransformPoint(worldPosition) : worldPosition;
    copy->transform().SetLocalPosition(local);
    return Engine::Current().scene().Attach(std::move(copy), parent);
}

}  // namespace platform
