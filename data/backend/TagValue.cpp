#include "data/backend/TagValue.h"

#include <optional>

#include "platform/json/Json.h"

namespace {

// Replaces the quoted objects and lists under `node`, which sits at nesting `depth` (the whole value
// at 0), and sets `changed` when it replaced any; false when the value nests deeper than allowed.
bool Unquote(platform::Json& node, int depth, bool& changed) {
    if (node.is_string()) {
        std::optional<platform::Json> inner = platform::ParseJson(node.get_ref<const std::string&>());
        if (!inner || !(inner->is_object() || inner->is_array())) return true;
        node = std::move(*inner);
        changed = true;
    }
    if (!node.is_structured()) return true;
    if (depth >= TagValue::kMaxDepth) return false;
    for (platform::Json& child : node) {
        if (!Unquote(child, depth + 1, changed)) return false;
    }
    return true;
}

void RemoveAll(std::string& text, std::string_view what, std::string_view keep) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
        text.replace(at, what.size(), keep);
        at += keep.size();
    }
}

std::string RepairText(std::string_view value) {
    std::string text(value);
    RemoveAll(text, "\\", "");
    RemoveAll(text, "\"{", "{");
    RemoveAll(text, "}\"", "}");
    RemoveAll(text, "\"[", "[");
    RemoveAll(text, "]\"", "]");
    return text;
}

}  // namespace

std::optional<std::string> TagValue::Clean(std::string_view value, std::string* error) {
    std::optional<platform::Json> json = platform::ParseJson(value);
    if (!json) return RepairText(value);
    bool changed = false;
    if (!Unquote(*json, 0, changed)) {
        if (error) *error = "the value nests deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    return changed ? platform::DumpJson(*json) : std::string(value);
}
