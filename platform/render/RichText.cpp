/*
 * Reads a UTF-8 text once and gives one TextChar per character, tag characters included, so each
 * keeps its place in the source. At a "<" ReadTag decides whether a tag starts; ParseRichText then
 * marks everything up to its ">" as markup. Open colours lie on a stack whose top colours what
 * follows.
 */
#include "platform/render/RichText.h"

#include <optional>

#include "platform/render/ColorText.h"
#include "platform/render/Utf.h"

namespace platform {
namespace {

struct Tag {
    size_t length = 0;  // bytes, "<" to ">"
    bool opensColor = false;
    bool closesColor = false;
    Color color;
};

// Only a matching pair is removed; a lone or mismatched quote stays in the value.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// `rest` must start at the "<". For "<b>x" the ">" is at 2, so the inner part is "b" and the
// length 3.
std::optional<Tag> ReadTag(std::string_view rest) {
    const size_t close = rest.find('>');
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view inner = rest.substr(1, close - 1);
    Tag tag;
    tag.length = close + 1;
    if (inner == "b" || inner == "/b" || inner == "i" || inner == "/i" || inner == "/size") return tag;
    if (inner.starts_with("size=") && inner.size() > 5) return tag;
    if (inner == "/color") {
        tag.closesColor = true;
        return tag;
    }
    if (inner.starts_with("color=")) {
        const auto color = ParseColorText(Unquote(inner.substr(6)));
        // A colour that cannot be read makes the whole tag plain text, so it stays visible.
        if (!color) return std::nullopt;
        tag.opensColor = true;
        tag.color = *color;
        return tag;
    }
    return std::nullopt;
}

}  // namespace

std::vector<TextChar> ParseRichText(std::string_view utf8, bool richText) {
    std::vector<TextChar> out;
    // A character takes at least one byte, so the byte count is room enough.
    out.reserve(utf8.size());
    std::vector<Color> colors;
    Utf8Reader reader(utf8);
    Utf8Char c;
    size_t markupEnd = 0;  // byte offset where the tag being read ends
    while (reader.Next(c)) {
        TextChar t;
        t.codePoint = c.codePoint;
        t.byteOffset = static_cast<uint32_t>(c.byteOffset);
        t.byteLength = static_cast<uint32_t>(c.byteLength);
        t.utf16Index = static_cast<uint32_t>(c.utf16Offset);
        // A tag of 3 bytes at offset 4 sets markupEnd to 7: offsets 5 and 6 are hidden here, and 7
        // is read afresh.
        if (c.byteOffset < markupEnd) {
            t.markup = true;
        } else if (richText && c.codePoint == '<') {
            if (const auto tag = ReadTag(utf8.substr(c.byteOffset))) {
                t.markup = true;
                markupEnd = c.byteOffset + tag->length;
                if (tag->opensColor) colors.push_back(tag->color);
                // A closing tag with nothing open is hidden but pops nothing. With nested colours,
                // the pop brings back the outer one.
                if (tag->closesColor && !colors.empty()) colors.pop_back();
            }
        }
        if (!colors.empty()) {
            t.colored = true;
            t.color = colors.back();
        }
        out.push_back(t);
    }
    return out;
}

}  // namespace platform
