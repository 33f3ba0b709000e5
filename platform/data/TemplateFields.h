#pragma once

#include <type_traits>

#include "platform/core/Color.h"
#include "platform/core/Vec.h"
#include "platform/json/JsonRecord.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

// The value types that template components and data assets add to the JSON record fields. A field
// type joins them with a `ReadScalar(const Json&, T&, detail::ReadFailure&)` overload in T's own
// namespace, declared before the record is read.
//
//   Vec2 [x, y]   Vec3 [x, y, z]   Color [r, g, b] or [r, g, b, a], channels 0..1
//   Ref<SceneObject> / Ref<C>: the path of an object from the template root, as SceneObject::Find
//   takes it ("Bg/Icon"; "" is the root itself); for a component type C, that object's first C.
//   null leaves the reference empty. References are read only inside a template.
namespace platform {

bool ReadScalar(const Json& json, Vec2& out, detail::ReadFailure& failure);
bool ReadScalar(const Json& json, Vec3& out, detail::ReadFailure& failure);
bool ReadScalar(const Json& json, Color& out, detail::ReadFailure& failure);

// The object at `path` in the template being read, or null with the reason in `failure`.
SceneObject* FindInTemplate(const Json& path, detail::ReadFailure& failure);
bool FailMissingComponent(const Json& path, detail::ReadFailure& failure);

template <class T>
bool ReadScalar(const Json& json, Ref<T>& out, detail::ReadFailure& failure) {
    SceneObject* object = FindInTemplate(json, failure);
    if (!object) return false;
    if constexpr (std::is_same_v<T, SceneObject>) {
        out = object;
    } else {
        T* component = object->GetComponent<T>();
        if (!component) return FailMissingComponent(json, failure);
        out = component;
    }
    return true;
}

// While one lives, references are read against the template under `root`.
class TemplateReadScope {
  public:
    explicit TemplateReadScope(SceneObject& root);
    ~TemplateReadScope();
    TemplateReadScope(const TemplateReadScope&) = delete;
    TemplateReadScope& operator=(const TemplateReadScope&) = delete;

  private:
    SceneObject* previous_;
};

}  // namespace platform
