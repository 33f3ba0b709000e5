#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/data/TemplateFields.h"
#include "platform/json/JsonRecord.h"
#include "platform/render/EnumNames.h"
#include "platform/render/Sprite.h"

// How render and UI components expose their fields to templates. A component lists each field with
// the setter that applies it, so its rules hold whatever order the keys come in (a rectangle read
// with its anchored position before its anchors still ends up at that position):
//
//     template <class Self, class Visitor>
//     static void VisitJsonFields(Self& self, Visitor&& visit) {
//         VisitSetter<&Graphic::SetColor>("color", self, visit);
//     }
//
// Pointers to components are written as the object's path in the template (see TemplateFields.h),
// sprites as their path (SpriteLibrary.h), enumerations by the name of their value (or its number).
namespace platform {

template <class T>
struct SetterTraits;
template <class Owner, class Arg>
struct SetterTraits<void (Owner::*)(Arg)> {
    using OwnerType = Owner;
    using Value = std::decay_t<Arg>;
};

template <auto Setter>
struct SetterField {
    typename SetterTraits<decltype(Setter)>::OwnerType* owner;
};

template <auto Setter, class Self, class Visitor>
void VisitSetter(const char* name, Self& self, Visitor& visit) {
    SetterField<Setter> field{&self};
    visit(name, field);
}

template <auto Setter>
bool ReadScalar(const Json& json, SetterField<Setter>& field, detail::ReadFailure& failure) {
    using Value = typename SetterTraits<decltype(Setter)>::Value;
    if constexpr (std::is_pointer_v<Value>) {
        Ref<std::remove_pointer_t<Value>> ref;
        if (!json.is_null() && !detail::ReadValue(json, ref, failure)) return false;
        (field.owner->*Setter)(ref.Get());
    } else {
        Value value{};
        if (!detail::ReadValue(json, value, failure)) return false;
        (field.owner->*Setter)(std::move(value));
    }
    return true;
}

template <class E>
requires std::is_enum_v<E> && requires {
    EnumNames<E>::kNames;
}
bool ReadScalar(const Json& json, E& out, detail::ReadFailure& failure) {
    const auto& names = EnumNames<E>::kNames;
    if (json.is_number_integer()) {
        const auto value = json.get<long long>();
        if (value < 0 || value >= static_cast<long long>(names.size()))
            return detail::FailType(json, "a known value", failure);
        out = static_cast<E>(value);
        return true;
    }
    if (json.is_string()) {
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == json.get_ref<const std::string&>()) {
                out = static_cast<E>(i);
                return true;
            }
        }
    }
    std::string expected = "one of";
    for (const std::string_view name : names) expected += " " + std::string(name);
    return detail::FailType(json, expected, failure);
}

// A sprite path; a sprite that cannot be found is logged and left empty.
bool ReadScalar(const Json& json, SpritePtr& out, detail::ReadFailure& failure);

}  // namespace platform
