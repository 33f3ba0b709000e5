#pragma once

#include <string_view>

namespace platform {

// Vertical measures of one font face at a size, in the same units as the size.
struct FaceMetrics {
    float ascent = 0;
    float height = 0;
};

// What text layout needs to know of fonts. A font is a named chain of faces (one per script the
// language needs, then fallbacks); each character is drawn by the first face that has it.
class GlyphMetrics {
  public:
    virtual ~GlyphMetrics() = default;
    // The face of `font`'s chain that draws `codePoint` (the chain's first face when none has it).
    virtual int FaceFor(std::string_view font, char32_t codePoint) = 0;
    virtual float Advance(int face, char32_t codePoint, float size) = 0;
    // The width of a run drawn as one piece (shaped, so it can differ from the sum of advances).
    virtual float RunWidth(int face, std::string_view utf8, std::string_view script, float size) = 0;
    virtual FaceMetrics Face(int face, float size) = 0;
    // Distance between the baselines of two lines of `font`.
    virtual float LineSkip(std::string_view font, float size) = 0;
};

// A simple width model for runs without fonts (tests, the null back end): wide (CJK) characters
// are one em, all others half an em; lines are 1.25 em apart.
class FixedMetrics final : public GlyphMetrics {
  public:
    static FixedMetrics& Instance();
    static bool IsWide(char32_t codePoint);

    int FaceFor(std::string_view, char32_t) override { return 0; }
    float Advance(int, char32_t codePoint, float size) override {
        return IsWide(codePoint) ? size : size / 2;
    }
    float RunWidth(int face, std::string_view utf8, std::string_view script, float size) override;
    FaceMetrics Face(int, float size) override { return {size * 0.8f, size}; }
    float LineSkip(std::string_view, float size) override { return size * 1.25f; }
};

}  // namespace platform
