#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/data/TemplateFields.h"
#include "platform/json/JsonRecord.h"
#include "platform/scene/Component.h"

// The component types that templates can name: {"type": "Image", ...fields}. Each module registers
// its types, one line each, before the first template naming them is loaded:
//
//     platform::RegisterComponent<Image>();
//
// A type is named by its own name without namespace; its fields are its PLATFORM_JSON_FIELDS list
// (read by the JSON record rules; a type without a list takes no fields), so no field may be called
// "type". It must copy itself whole, so that instances of a template keep it: derive it from
// FieldCopyable<T, Base> (or Copyable<T, Base> when it holds no references).
namespace platform {

struct ComponentType {
    std::string name;
    std::type_index type;
    std::unique_ptr<Component> (*create)();
    bool (*read)(const Json& fields, Component& component, detail::ReadFailure& failure);
};

// The type registered under `name`, or null.
const ComponentType* FindComponentType(std::string_view name);

// Checks the type (cloning, field names, a name not taken by another type) and adds it; a refused
// type is logged. Registering a type again changes nothing.
bool AddComponentType(ComponentType type, const Component& probe,
                      const std::vector<std::string_view>& fields);

template <class T>
bool RegisterComponent() {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                  "a template component needs a default constructor");
    T probe;
    std::vector<std::string_view> fields;
    if constexpr (JsonRecord<T>) fields = detail::FieldNames(probe);
    ComponentType type{
        probe.TypeName(),
        std::type_index(typeid(T)),
        []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
        [](const Json& json, Component& component, detail::ReadFailure& failure) {
            if constexpr (JsonRecord<T>) return detail::ReadRecord(json, static_cast<T&>(component), failure);
            return true;
        },
    };
    return AddComponentType(std::move(type), probe, fields);
}

}  // namespace platform
