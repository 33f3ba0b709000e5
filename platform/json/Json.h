#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Objects keep their keys in insertion order, so records are written in declaration order.
using Json = nlohmann::ordered_json;

enum class JsonStyle { Compact, Indented };

// Parses one whole JSON text. A malformed text gives none and, when `error` is set, a message
// with the position of the fault.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// Never throws: bytes that are not valid UTF-8 are written as U+FFFD. Indented uses two spaces.
std::string DumpJson(const Json& json, JsonStyle style = JsonStyle::Compact);

}  // namespace platform
