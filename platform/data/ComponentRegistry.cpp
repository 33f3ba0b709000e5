/*
 * Keeps the table from component name to the functions that create and read that type.
 * AddComponentType checks the name, then cloning, then the field names, and inserts only when all
 * three pass. Entries are not removed or replaced, and map nodes do not move, so a pointer from
 * FindComponentType stays valid as more types are added.
 */
#include "platform/data/ComponentRegistry.h"

#include <map>
#include <span>
#include <typeinfo>

#include "platform/core/Log.h"

namespace platform {
namespace {

std::map<std::string, ComponentType, std::less<>>& Types() {
    static std::map<std::string, ComponentType, std::less<>> types;
    return types;
}

// By the record rules "type" would fill such a field, in any letter case.
bool IsTypeKey(std::string_view field) {
    return detail::MatchField(std::span(&field, 1), "type").has_value();
}

bool Refuse(const std::string& name, std::string_view why) {
    Log::Error("RegisterComponent: " + name + " is refused: " + std::string(why));
    return false;
}

}  // namespace

const ComponentType* FindComponentType(std::string_view name) {
    const auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
}

bool AddComponentType(ComponentType type, const Component& probe,
                      const std::vector<std::string_view>& fields) {
    if (const ComponentType* existing = FindComponentType(type.name)) {
        // The same type again counts as success and skips the remaining checks.
        if (existing->type == type.type) return true;
        return Refuse(type.name, "another type is registered under that name");
    }
    const std::unique_ptr<Component> copy = probe.Clone();
    const Component* copied = copy.get();  // a plain pointer: typeid of a call's result warns
    // Compares dynamic types: a class that merely inherits its base's Clone would yield a base
    // object here, and template instances would lose the derived part.
    if (!copied || typeid(*copied) != typeid(probe))
        return Refuse(type.name,
                      "it does not clone itself (derive it from FieldCopyable<" + type.name + ", Base>)");
    for (const std::string_view field : fields) {
        if (IsTypeKey(field))
            return Refuse(type.name, "a field named '" + std::string(field) + "' hides the type key");
    }
    // The key is a separate copy, because moving type.name into it would leave the stored entry
    // without its name.
    std::string name = type.name;
    Types().emplace(std::move(name), std::move(type));
    return true;
}

}  // namespace platform
