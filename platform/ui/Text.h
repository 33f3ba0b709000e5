#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/TextLayout.h"
#include "platform/scene/Shown.h"
#include "platform/ui/Graphic.h"

namespace platform {

// A text drawn in its rectangle: a font (a named chain of faces, one per script), a size, colour,
// alignment, wrapping and rich-text colour tags. Its lines, and their starts in UTF-16 units of the
// text as given, come from the same layout that draws it.
class Text : public Copyable<Text, Graphic> {
  public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string text) { AssignShown(text_, std::move(text)); }
    const std::string& font() const { return settings_.font; }
    void SetFont(std::string font) { AssignShown(settings_.font, std::move(font)); }
    int fontSize() const { return static_cast<int>(settings_.fontSize); }
    void SetFontSize(int size) { AssignShown(settings_.fontSize, static_cast<float>(size > 0 ? size : 1)); }
    TextAnchor alignment() const { return settings_.alignment; }
    void SetAlignment(TextAnchor alignment) { AssignShown(settings_.alignment, alignment); }
    HorizontalWrapMode horizontalOverflow() const { return settings_.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { AssignShown(settings_.horizontalOverflow, mode); }
    VerticalWrapMode verticalOverflow() const { return settings_.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode) { AssignShown(settings_.verticalOverflow, mode); }
    bool supportRichText() const { return settings_.richText; }
    void SetSupportRichText(bool value) { AssignShown(settings_.richText, value); }
    float lineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float spacing) { AssignShown(settings_.lineSpacing, spacing); }

    // This text's settings for a layout box of `extents`.
    TextSettings GetGenerationSettings(Vec2 extents) const;
    // Lays out `text` with this text's settings in a box of `extents` (the text generator).
    TextLayout Generate(std::string_view text, Vec2 extents) const;
    // The layout as shown in the current rectangle.
    const TextLayout& layout() const;
    std::vector<int> GetLineStarts() const { return layout().LineStarts(); }
    // Width unwrapped, and height when wrapped at the current width.
    float preferredWidth() const;
    float preferredHeight() const;
    Vec2 preferredSize() const override { return {preferredWidth(), preferredHeight()}; }

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        VisitGraphicFields(self, visit);
        VisitSetter<&Text::SetText>("text", self, visit);
        VisitSetter<&Text::SetFont>("font", self, visit);
        VisitSetter<&Text::SetFontSize>("fontSize", self, visit);
        VisitSetter<&Text::SetAlignment>("alignment", self, visit);
        VisitSetter<&Text::SetHorizontalOverflow>("horizontalOverflow", self, visit);
        VisitSetter<&Text::SetVerticalOverflow>("verticalOverflow", self, visit);
        VisitSetter<&Text::SetSupportRichText>("supportRichText", self, visit);
        VisitSetter<&Text::SetLineSpacing>("lineSpacing", self, visit);
    }

  protected:
    void Populate(DrawContext& context, const RectTransform& rect, Color color) override;

  private:
    std::string text_;
    TextSettings settings_;
    mutable TextLayout cached_;
    mutable std::vector<SharedText> cachedRuns_;  // the texts of cached_'s runs, line by line
    mutable std::string cachedText_;
    mutable TextSettings cachedSettings_;
    mutable const GlyphMetrics* cachedMetrics_ = nullptr;
};

}  // namespace platform
