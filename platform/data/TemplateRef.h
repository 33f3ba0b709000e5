#pragma once

#include <memory>
#include <string>

#include "platform/json/JsonRecord.h"
#include "platform/scene/SceneObject.h"

namespace platform {

// A field that names a template of the built-in resources by its path ("Effect/FireKill"), as the
// editor records (effect lists, appearance records) and templates hold them. In JSON: the path text.
// The template is loaded on the first Get and then comes from the resource cache.
class TemplateRef {
  public:
    TemplateRef() = default;
    explicit TemplateRef(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    // The template; null when the path is empty, or (logged) when there is no valid template there.
    std::shared_ptr<const SceneObject> Get() const;

    bool operator==(const TemplateRef&) const = default;

  private:
    std::string path_;
};

bool ReadScalar(const Json& json, TemplateRef& out, detail::ReadFailure& failure);

}  // namespace platform
