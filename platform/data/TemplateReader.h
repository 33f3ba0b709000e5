#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/json/Json.h"
#include "platform/scene/SceneObject.h"

// Templates are object trees written as JSON, one object per node:
//
//     {"name": "DialogWin", "active": true, "tag": "Untagged", "layer": 5,
//      "transform": {"localPosition": [0, 0, 0], "localEulerAngles": [0, 0, 0], "localScale": [1, 1, 1]},
//      "components": [{"type": "Image", "color": [1, 1, 1, 1]}, {"type": "Button", "targetGraphic": "Bg"}],
//      "children": [{"name": "Bg"}]}
//
// Node keys follow the JSON record rules, so every key but "name" may be left out (active, untagged,
// layer 0, identity pose, no components, no children). A component entry names a registered type
// (ComponentRegistry.h) and sets its fields; references between objects are paths from the root,
// resolved once the whole tree and all its components exist.
namespace platform {

// A detached tree (no life-cycle hook runs) for Instantiate to copy. A malformed text, an unknown
// component type, a field that cannot be read or objects nesting deeper than 64 levels give none and,
// when `error` is set, a message naming the object and field.
std::unique_ptr<SceneObject> ReadTemplate(const Json& json, std::string* error = nullptr);
std::unique_ptr<SceneObject> ReadTemplateText(std::string_view text, std::string* error = nullptr);

}  // namespace platform
