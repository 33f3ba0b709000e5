/*
 * Resolves a template reference through the shared resources and reads one from JSON.
 */
#include "platform/data/TemplateRef.h"

#include "platform/data/Resources.h"

namespace platform {

std::shared_ptr<const SceneObject> TemplateRef::Get() const {
    return empty() ? nullptr : Resources().LoadTemplate(path_);
}

// ReadValue reaches this overload by argument-dependent lookup, so a TemplateRef can be a record
// field. A JSON value that is not a string leaves `out` unchanged.
bool ReadScalar(const Json& json, TemplateRef& out, detail::ReadFailure& failure) {
    std::string path;
    if (!detail::ReadScalar(json, path, failure)) return false;
    out = TemplateRef(std::move(path));
    return true;
}

}  // namespace platform
