/*
 * Holds one process-wide JSON object, which Load and Set replace whole and Entry searches by key.
 */
#include "platform/sdk/SdkScript.h"

#include <string>

#include "platform/data/Files.h"

namespace platform {
namespace {

Json& Loaded() {
    // Made on first use, so a lookup before any Load finds an empty object.
    static Json script = Json::object();
    return script;
}

}  // namespace

SdkResult SdkScript::Load(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadFileBytes(file);
    if (!text) return {"cannot read the SDK script " + file.string()};
    std::string error;
    std::optional<Json> script = ParseJson(*text, &error);
    if (!script) return {"the SDK script " + file.string() + " is not JSON: " + error};
    if (!script->is_object()) return {"the SDK script " + file.string() + " is not a JSON object"};
    Loaded() = std::move(*script);
    return {};
}

// The pointer leads into the held script: do not keep it across a later Load or Set.
const Json* SdkScript::Entry(std::string_view key) {
    const Json& script = Loaded();
    const auto it = script.find(std::string(key));
    return it == script.end() ? nullptr : &*it;
}

void SdkScript::Set(Json script) {
    Loaded() = script.is_object() ? std::move(script) : Json::object();
}

}  // namespace platform
