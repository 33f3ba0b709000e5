/*
 * Lays text out, caches the result and draws it as one textured quad per non-empty run. layout()
 * is the cached path for the current rectangle, and Populate draws from it; Generate and the
 * preferred sizes lay out afresh and leave the cache untouched. The cached layout and cachedRuns_
 * are rebuilt together and must stay in the same run order.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Decides whether the cached layout can be reused. A setting that affects layout but is missing
// from this list would leave old lines on screen after it changes.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.lineSpacing == b.lineSpacing &&
           a.alignment == b.alignment && a.horizontalOverflow == b.horizontalOverflow &&
           a.verticalOverflow == b.verticalOverflow && a.richText == b.richText && a.extents == b.extents;
}

}  // namespace

Text::Text() {
    SetColor(Color::FromBytes(50, 50, 50));
}

TextSettings Text::GetGenerationSettings(Vec2 extents) const {
    TextSettings settings = settings_;
    settings.extents = extents;
    return settings;
}

TextLayout Text::Generate(std::string_view text, Vec2 extents) const {
    return LayoutText(text, GetGenerationSettings(extents), CurrentGlyphMetrics());
}

const TextLayout& Text::layout() const {
    const RectTransform* rect = rectTransform();
    const TextSettings settings = GetGenerationSettings(rect ? rect->size() : Vec2{});
    GlyphMetrics& metrics = CurrentGlyphMetrics();
    // cachedMetrics_ starts null, so the first call always lays out. Later calls do so when the
    // metrics object, text, settings or rectangle size differ.
    if (cachedMetrics_ != &metrics || cachedText_ != text_ || !SameSettings(cachedSettings_, settings)) {
        cached_ = LayoutText(text_, settings, metrics);
        cachedRuns_.clear();
        for (const TextLine& line : cached_.lines) {
            for (const TextRun& run : line.runs) cachedRuns_.emplace_back(run.text);
        }
        cachedText_ = text_;
        cachedSettings_ = settings;
        cachedMetrics_ = &metrics;
    }
    return cached_;
}

float Text::preferredWidth() const {
    TextSettings settings = GetGenerationSettings({0, 0});
    // With wrapping off, the zero box width does not limit the lines.
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    return LayoutText(text_, settings, CurrentGlyphMetrics()).size.x;
}

float Text::preferredHeight() const {
    const RectTransform* rect = rectTransform();
    TextSettings settings = GetGenerationSettings({rect ? rect->size().x : 0, 0});
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    return LayoutText(text_, settings, CurrentGlyphMetrics()).size.y;
}

void Text::Populate(DrawContext& context, const RectTransform& rect, Color color) {
    const Rect r = rect.rect();
    const Projector project(transform(), context.view());
    // Glyph size in device pixels, at least 1: font size 14, canvas scale 1.5 and pixel scale 2
    // give 42.
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(settings_.fontSize * context.state().canvasScale *
                                                 context.pixelScale())));
    // Matches the corner order below: bottom left, top left, top right, bottom right. The second
    // coordinate is 1 at the bottom edge.
    const Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    const TextLayout& laid = layout();
    // Every run once at `shift`; in `tint` when given, else in its own colour.
    const auto drawRuns = [&](Vec2 shift, const Color* tint) {
        size_t runIndex = 0;
        for (const TextLine& line : laid.lines) {
            for (const TextRun& run : line.runs) {
                // The index advances before the empty check, so skipped runs still use up their
                // entry and later runs keep their own text.
                const SharedText& shared = cachedRuns_[runIndex++];
                if (run.text.empty()) continue;
                const float x0 = r.xMin() + run.x + shift.x, x1 = x0 + run.width;
                // run.top is measured down from the upper edge while y grows upward: yMax 100, top
                // 20 and height 16 give y1 = 80 and y0 = 64.
                const float y1 = r.yMax() - run.top + shift.y, y0 = y1 - run.height;
                const Vec2 corners[4] = {project({x0, y0}), project({x0, y1}), project({x1, y1}),
                                         project({x1, y0})};
                TextureKey texture;
                texture.kind = TextureKind::Text;
                texture.face = run.face;
                texture.pixelSize = pixelSize;
                texture.script = run.script;
                texture.text = shared;
                // A tagged run keeps its own colour but fades with the text: alpha 0.5 under a
                // text alpha of 0.5 gives 0.25.
                const Color shown = tint          ? *tint
                                    : run.colored ? run.color.WithAlpha(run.color.a * color.a)
                                                  : color;
                context.list().AddQuad(context.Item(context.NextKey(), std::move(texture)), corners, uvs,
                                       shown);
            }
        }
    };
    // The four shifted outline copies are added before the plain text, so the text is drawn over
    // them.
    if (const Outline* outline = gameObject().GetComponent<Outline>(); outline && outline->enabled()) {
        const Color tint = outline->effectColor.WithAlpha(outline->effectColor.a * color.a);
        const Vec2 d = outline->effectDistance;
        for (const Vec2 shift : {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}})
            drawRuns(shift, &tint);
    }
    drawRuns({}, nullptr);
}

}  // namespace platform
