/*
 * Wraps the JSON library's parser and writer, turning parse exceptions into an empty result and a
 * message.
 */
#include "platform/json/Json.h"

namespace platform {

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        if (error) *error = std::string("malformed JSON: ") + e.what();
        return std::nullopt;
    }
}

std::string DumpJson(const Json& json, JsonStyle style) {
    // A negative indent makes the library write everything on one line.
    const int indent = style == JsonStyle::Indented ? 2 : -1;
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform
