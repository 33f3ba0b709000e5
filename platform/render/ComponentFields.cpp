/*
 * Reads a sprite field from JSON: null clears it, a string is looked up as a path, and any other
 * type is reported as a failure.
 */
#include "platform/render/ComponentFields.h"

#include "platform/render/SpriteLibrary.h"

namespace platform {

bool ReadScalar(const Json& json, SpritePtr& out, detail::ReadFailure& failure) {
    if (json.is_null()) {
        out = nullptr;
        return true;
    }
    if (!json.is_string()) return detail::FailType(json, "a sprite path", failure);
    out = SpriteLibrary::Find(json.get_ref<const std::string&>());
    return true;
}

}  // namespace platform
