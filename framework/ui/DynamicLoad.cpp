/*
 * Finds objects and components by name in a scene tree and fills the marked members with them.
 * BindAll walks the table of entries, and each entry's bind comes back to FindObject or
 * FindComponent, which share one depth-first search.
 */
#include "framework/ui/DynamicLoad.h"

#include <any>

#include "framework/core/DebugUtils.h"

using platform::SceneObject;

namespace {

// Tests a parent before its children and stops at the first match, so a subtree is finished before
// the next sibling.
template <class Match>
SceneObject* FindDepthFirst(SceneObject& object, const Match& match) {
    if (match(object)) return &object;
    for (SceneObject* child : object.children()) {
        if (SceneObject* found = FindDepthFirst(*child, match)) return found;
    }
    return nullptr;
}

}  // namespace

SceneObject* DynamicLoad::FindObject(SceneObject& root, const std::string& name) {
    return FindDepthFirst(root, [&](const SceneObject& o) { return o.name() == name; });
}

platform::Component* DynamicLoad::FindComponent(SceneObject& root, const std::string& name,
                                                const std::type_info& type) {
    platform::Component* result = nullptr;
    // An object of the right name without a live component of the type does not end the search; a
    // later namesake can still supply it. FindObject would stop at the first one.
    FindDepthFirst(root, [&](const SceneObject& o) {
        if (o.name() != name) return false;
        for (const auto& owned : o.components()) {
            platform::Component* component = owned.get();  // typeid of a call's result warns
            // Compares the dynamic type, so a component of a derived class does not match.
            if (component->IsAlive() && typeid(*component) == type) {
                result = component;
                return true;
            }
        }
        return false;
    });
    return result;
}

void DynamicLoad::BindAll(SceneObject& root, bool logMissingFields) const {
    // One pass per kind puts properties first, wherever they stand in the table.
    for (const Kind kind : {Kind::Property, Kind::Field}) {
        for (const Entry& entry : entries_) {
            if (entry.kind != kind) continue;
            const std::string& name = entry.WantedName();
            if (entry.bind(root, name)) continue;
            if (kind == Kind::Field && !logMissingFields) continue;
            DebugUtils::LogError({root.name(), std::string("物体中查找 ") + name + " 失败"});
        }
    }
}
