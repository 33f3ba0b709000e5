#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/GlyphMetrics.h"

struct _TTF_Font;

namespace platform {

// The fonts of every language, read from a description file:
//   {"folders": ["/usr/share/fonts/truetype/noto", ...],
//    "faces": [{"name": "Latin", "file": "NotoSans-Regular.ttf"}, {"name": "CJK-SC",
//              "file": "NotoSansCJK-Regular.ttc", "index": 2, "scripts": ["Hani", "Kana"]}, ...],
//    "fonts": {"Default": ["Latin", "Arabic", ...], "Arabic": ["Arabic", "Latin"], ...}}
// A font is a chain of faces; a character takes the first face of the chain that has it. A face
// with "scripts" serves only those scripts when it is not the first of its chain, so looking for a
// symbol or a letter of one language never opens the faces of the others. A face file is opened the
// first time a character needs it. Unknown font names use "Default".
class FontLibrary final : public GlyphMetrics {
  public:
    // A library with no faces measures like the fixed model; a bad file is logged.
    explicit FontLibrary(const std::filesystem::path& description);
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    static std::filesystem::path DefaultDescription();

    int FaceFor(std::string_view font, char32_t codePoint) override;
    float Advance(int face, char32_t codePoint, float size) override;
    float RunWidth(int face, std::string_view utf8, std::string_view script, float size) override;
    FaceMetrics Face(int face, float size) override;
    float LineSkip(std::string_view font, float size) override;

    // The face opened at a pixel size and set up for `script` (left to right: text arrives in
    // visual order); null when its file cannot be opened.
    _TTF_Font* Open(int face, int pixelSize, std::string_view script = "Latn");
    // Whether the face of that name has been opened at any size.
    bool IsOpen(std::string_view faceName) const;

  private:
    struct FaceFile {
        std::string name;
        std::filesystem::path path;
        int index = 0;
        std::vector<std::string> scripts;  // empty: any
        bool failed = false;
    };
    const std::vector<int>& Chain(std::string_view font) const;
    _TTF_Font* OpenAt(int face, float size) { return Open(face, static_cast<int>(size + 0.5f)); }

    std::vector<FaceFile> faces_;
    std::map<std::string, std::vector<int>, std::less<>> chains_;
    std::map<std::pair<int, int>, _TTF_Font*> open_;
    std::unordered_map<uint64_t, int> faceOf_;      // (chain id, code point) -> face
    std::unordered_map<uint64_t, float> advances_;  // (face, size, code point) -> advance
    std::map<std::string, int, std::less<>> chainIds_;
    bool ttfReady_ = false;
};

}  // namespace platform
