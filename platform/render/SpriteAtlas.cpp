/*
 * Reads sprite descriptions from JSON text into Sprite objects, singly or as a named list. Each
 * sprite passes through two stages: the JSON fills a flat record of plain text and numbers, then
 * the record is checked and converted into a SpriteDescription. Both entry points share ReadSprite
 * for this, so a sprite obeys the same rules whether it stands alone or in an atlas. Failures are
 * logged with the origin of the text and come back as null or as an empty optional.
 */
#include "platform/render/SpriteAtlas.h"

#include "platform/core/Log.h"
#include "platform/json/JsonRecord.h"
#include "platform/render/ColorText.h"

namespace platform {
namespace {

// Shape and colours stay text here so that ToDescription can check them and report a bad one. The
// defaults repeat those of SpriteDescription, so a change to one set belongs in the other as well.
struct SpriteRecord {
    std::string name;
    std::string shape = "rect";
    float width = 64;
    float height = 64;
    std::string fill = "#FFFFFF";
    std::string outline = "clear";
    float outlineWidth = 0;
    float radius = 0;
    float ringWidth = 8;
    int points = 5;
    float innerRatio = 0.5f;
    std::string glyph;
    std::string glyphColor = "#FFFFFF";
    std::string label;
    std::string labelColor = "#000000";
    float pixelsPerUnit = 100;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    PLATFORM_JSON_FIELDS(name, shape, width, height, fill, outline, outlineWidth, radius, ringWidth, points,
                         innerRatio, glyph, glyphColor, label, labelColor, pixelsPerUnit, pivotX, pivotY)
};

// The match is exact and case-sensitive: "roundedRect" is known, "RoundedRect" is not.
std::optional<SpriteShape> ParseShape(std::string_view text) {
    if (text == "rect") return SpriteShape::Rect;
    if (text == "roundedRect") return SpriteShape::RoundedRect;
    if (text == "circle") return SpriteShape::Circle;
    if (text == "ring") return SpriteShape::Ring;
    if (text == "star") return SpriteShape::Star;
    if (text == "glyph") return SpriteShape::Glyph;
    return std::nullopt;
}

// Fills `out` from the record; the first problem found is reported in `error`.
bool ToDescription(const SpriteRecord& r, SpriteDescription& out, std::string& error) {
    const auto shape = ParseShape(r.shape);
    if (!shape) return error = "unknown shape '" + r.shape + "'", false;
    // Later code divides by these values: the rasteriser by the native size, the renderer by
    // pixels per unit. Zero must therefore not get through.
    if (r.width <= 0 || r.height <= 0 || r.pixelsPerUnit <= 0) return error = "sizes must be positive", false;
    const auto fill = ParseColorText(r.fill);
    const auto outline = ParseColorText(r.outline);
    const auto glyphColor = ParseColorText(r.glyphColor);
    const auto labelColor = ParseColorText(r.labelColor);
    if (!fill || !outline || !glyphColor || !labelColor) return error = "a colour does not parse", false;
    // Writing starts only after the checks above have passed, so a rejected record leaves the
    // output untouched.
    out.shape = *shape;
    out.size = {r.width, r.height};
    out.fill = *fill;
    out.outline = *outline;
    out.outlineWidth = r.outlineWidth;
    out.cornerRadius = r.radius;
    out.ringWidth = r.ringWidth;
    // A star needs at least three points, so a smaller number, such as 0 or 2, is raised to 3 and
    // not rejected.
    out.points = r.points < 3 ? 3 : r.points;
    out.innerRatio = r.innerRatio;
    out.glyph = r.glyph;
    out.glyphColor = *glyphColor;
    out.label = r.label;
    out.labelColor = *labelColor;
    out.pixelsPerUnit = r.pixelsPerUnit;
    out.pivot = {r.pivotX, r.pivotY};
    return true;
}

// The sprite is named by the argument; the name field of the record is not used for it.
SpritePtr ReadSprite(std::string name, const Json& json, std::string_view origin) {
    SpriteRecord record;
    SpriteDescription description;
    std::string error;
    // The conversion runs only if the record was read, so the error text comes from the first
    // stage that failed.
    if (!platform::FromJson(json, record, &error) || !ToDescription(record, description, error)) {
        Log::Error("sprite description " + std::string(origin) + ", sprite '" + name + "': " + error);
        return nullptr;
    }
    return MakeSprite(std::move(name), std::move(description));
}

}  // namespace

std::optional<SpriteAtlas> SpriteAtlas::FromJson(std::string name, std::string_view text,
                                                 std::string_view origin) {
    std::string error;
    const std::optional<Json> json = ParseJson(text, &error);
    // The order matters: each test makes the next one valid, and the list is fetched only once the
    // key is known to exist.
    if (!json || !json->is_object() || !json->contains("sprites") || !json->at("sprites").is_array()) {
        Log::Error("atlas description " + std::string(origin) + ": " +
                   (error.empty() ? "no \"sprites\" list" : error));
        return std::nullopt;
    }
    SpriteAtlas atlas(std::move(name));
    for (const Json& entry : json->at("sprites")) {
        // An entry that is not an object gets the end iterator, so the test below rejects it in
        // the same way as one without a name.
        const auto spriteName = entry.is_object() ? entry.find("name") : entry.end();
        if (spriteName == entry.end() || !spriteName->is_string() ||
            spriteName->get_ref<const std::string&>().empty()) {
            Log::Error("atlas description " + std::string(origin) + ": a sprite has no name");
            continue;
        }
        // A null sprite has already been logged by ReadSprite, so it is dropped here and the
        // remaining entries are still read.
        if (SpritePtr sprite = ReadSprite(spriteName->get<std::string>(), entry, origin))
            atlas.Add(std::move(sprite));
    }
    return atlas;
}

SpritePtr SpriteAtlas::SpriteFromJson(std::string name, std::string_view text, std::string_view origin) {
    std::string error;
    const std::optional<Json> json = ParseJson(text, &error);
    if (!json) {
        Log::Error("sprite description " + std::string(origin) + ": " + error);
        return nullptr;
    }
    return ReadSprite(std::move(name), *json, origin);
}

SpritePtr SpriteAtlas::GetSprite(std::string_view name) const {
    // The search is linear in file order, so if two entries share a name the first one wins.
    for (const SpritePtr& sprite : sprites_) {
        if (sprite->name() == name) return sprite;
    }
    return nullptr;
}

}  // namespace platform
