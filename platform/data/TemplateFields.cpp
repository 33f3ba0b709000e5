/*
 * Turns JSON into vectors, colors and object references for record fields. Numeric arrays pass
 * through one length-checked helper into a scratch array, so a failed read leaves the caller's
 * value as it was. Reference paths resolve against a shared current root, which a scope object
 * sets for its lifetime; with no scope alive they fail with a reason.
 */
#include "platform/data/TemplateFields.h"

#include <array>
#include <span>
#include <string>

namespace platform {
namespace {

// Not owned, and null while no TemplateReadScope is alive. It is one variable for all threads, so
// templates must not be read on two threads at once.
SceneObject* currentRoot = nullptr;

bool Fail(std::string what, detail::ReadFailure& failure) {
    failure.what = std::move(what);
    return false;
}

// A JSON array of exactly `out.size()` numbers (or `minimum` and up, the rest keeping their values).
bool ReadNumbers(const Json& json, std::span<float> out, std::size_t minimum, detail::ReadFailure& failure) {
    if (!json.is_array() || json.size() < minimum || json.size() > out.size()) {
        const std::string count = minimum == out.size()
                                      ? std::to_string(minimum)
                                      : std::to_string(minimum) + " or " + std::to_string(out.size());
        return Fail("expected an array of " + count + " numbers, got " + detail::Excerpt(json), failure);
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (!detail::ReadScalar(json[i], out[i], failure)) return false;
    }
    return true;
}

}  // namespace

bool ReadScalar(const Json& json, Vec2& out, detail::ReadFailure& failure) {
    std::array<float, 2> v{};
    if (!ReadNumbers(json, v, v.size(), failure)) return false;
    out = {v[0], v[1]};
    return true;
}

bool ReadScalar(const Json& json, Vec3& out, detail::ReadFailure& failure) {
    std::array<float, 3> v{};
    if (!ReadNumbers(json, v, v.size(), failure)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadScalar(const Json& json, Color& out, detail::ReadFailure& failure) {
    // Alpha starts at 1 and three numbers are enough, so [0.2, 0.4, 0.6] reads as opaque; two or
    // five numbers fail.
    std::array<float, 4> v{0, 0, 0, 1};
    if (!ReadNumbers(json, v, 3, failure)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

SceneObject* FindInTemplate(const Json& path, detail::ReadFailure& failure) {
    if (!currentRoot) {
        Fail("object references are read only inside a template", failure);
        return nullptr;
    }
    if (!path.is_string()) {
        detail::FailType(path, "an object path", failure);
        return nullptr;
    }
    const auto& text = path.get_ref<const std::string&>();
    SceneObject* found = text.empty() ? currentRoot : currentRoot->Find(text);
    if (!found) Fail("no object at path '" + text + "' in the template", failure);
    return found;
}

// Call it only with a path FindInTemplate has accepted: get needs the value to be a string.
bool FailMissingComponent(const Json& path, detail::ReadFailure& failure) {
    return Fail("object '" + path.get<std::string>() + "' has no component of the referenced type", failure);
}

// Keeping the previous root lets scopes nest, provided they end in reverse order.
TemplateReadScope::TemplateReadScope(SceneObject& root) : previous_(currentRoot) {
    currentRoot = &root;
}

TemplateReadScope::~TemplateReadScope() {
    currentRoot = previous_;
}

}  // namespace platform
