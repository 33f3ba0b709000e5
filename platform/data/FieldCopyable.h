#pragma once

#include "platform/json/JsonRecord.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {

namespace detail {
template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;
}  // namespace detail

// Re-points every reference of `value` (in lists, optionals, text maps and nested records too) that
// lay inside a cloned tree to its copy.
template <class T>
void RemapRefs(T& value, const CloneMap& map) {
    if constexpr (detail::kIsRef<T>) {
        if (auto* target = value.Get()) value = map.Map(target);
    } else if constexpr (JsonRecord<T>) {
        T::VisitJsonFields(value, [&](const char*, auto& member) { RemapRefs(member, map); });
    } else if constexpr (detail::kIsVector<T>) {
        for (auto& item : value) RemapRefs(item, map);
    } else if constexpr (detail::kIsOptional<T>) {
        if (value) RemapRefs(*value, map);
    } else if constexpr (detail::kIsTextMap<T>) {
        for (auto& [key, item] : value) RemapRefs(item, map);
    }
}

// Gives a component with a field list a Clone() through its copy constructor and, on the copy,
// re-points the references among its fields into the copied tree.
template <class Derived, class Base = Component>
class FieldCopyable : public Copyable<Derived, Base> {
  public:
    using Copyable<Derived, Base>::Copyable;
    void OnCloned(const CloneMap& map) override {
        Base::OnCloned(map);
        RemapRefs(static_cast<Derived&>(*this), map);
    }
};

}  // namespace platform
