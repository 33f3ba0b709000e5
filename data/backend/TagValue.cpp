#include "data/backend/TagValue.h"

#include <optional>

#include "platform/json/Json.h"

namespace {

// Replaces the quoted objects and lists under `node`; true when anything was replaced.
bool Unquote(platform::Json& node) {
    if (node.is_string()) {
        std::optional<platform::Json> inner = platform::ParseJson(node.get_ref<const std::string&>());
        if (!inner || !(inner->is_object() || inner->is_array())) return false;
        node = std::move(*inner);
        Unquote(node);
        return true;
    }
    bool changed = false;
    if (node.is_structured()) {
        for (platform::Json& child : node) changed = Unquote(child) || changed;
    }
    return changed;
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

std::string TagValue::Clean(std::string_view value) {
    std::optional<platform::Json> json = platform::ParseJson(value);
    if (!json) return RepairText(value);
    return Unquote(*json) ? platform::DumpJson(*json) : std::string(value);
}
