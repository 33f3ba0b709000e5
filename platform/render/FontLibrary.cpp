/*
 * Turns a description file into chains of faces and measures text with SDL_ttf. The constructor
 * resolves files and chains but opens no font; Open does that on demand and keeps one handle for
 * each pair of face and pixel size. The measuring methods go through Open, and when it gives null
 * they answer from FixedMetrics, so layout still gets numbers without fonts. Faces are passed
 * around as indexes into faces_, which is filled only by the constructor, so an index stays valid
 * for the library's life.
 */
#include "platform/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/json/JsonRecord.h"
#include "platform/render/TextLayout.h"
#include "platform/core/SourceDir.h"

namespace platform {
namespace {

struct FaceRecord {
    std::string name;
    std::string file;
    int index = 0;
    std::vector<std::string> scripts;
    PLATFORM_JSON_FIELDS(name, file, index, scripts)
};

struct FontsRecord {
    std::vector<std::string> folders;
    std::vector<FaceRecord> faces;
    std::map<std::string, std::vector<std::string>> fonts;
    PLATFORM_JSON_FIELDS(folders, faces, fonts)
};

const std::vector<int> kNoFaces;

// The first folder that holds the file wins, so folder order is a priority. An empty path means no
// folder has it, which the constructor records as a failed face.
std::filesystem::path FindFile(const std::vector<std::string>& folders, const std::string& file) {
    for (const std::string& folder : folders) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / file;
        if (std::filesystem::exists(candidate)) return candidate;
    }
    return {};
}

bool ReadDescription(const std::filesystem::path& path, FontsRecord& out) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (!in || !FromJsonText(text.str(), out, &error)) {
        Log::Error("fonts " + path.string() + ": " + (error.empty() ? "cannot be read" : error));
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path FontLibrary::DefaultDescription() {
    return std::filesystem::path(BUBBLES_SOURCE_DIR) / "assets" / "Resources" / "Fonts" / "Fonts.json";
}

FontLibrary::FontLibrary(const std::filesystem::path& description) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::Error(std::string("fonts: TTF_Init failed: ") + TTF_GetError());
    FontsRecord record;
    if (!ReadDescription(description, record)) return;
    std::map<std::string, int> byName;
    for (const FaceRecord& face : record.faces) {
        FaceFile file{face.name, FindFile(record.folders, face.file), face.index, face.scripts};
        if (file.path.empty()) {
            Log::Warning("fonts: face '" + face.name + "' (" + face.file + ") is not installed");
            // A missing file keeps its slot, so the indexes in byName and the chains still match
            // faces_; Open refuses it from the flag alone.
            file.failed = true;
        }
        byName[face.name] = static_cast<int>(faces_.size());
        faces_.push_back(std::move(file));
    }
    for (const auto& [font, names] : record.fonts) {
        std::vector<int> chain;
        for (const std::string& name : names) {
            const auto it = byName.find(name);
            if (it == byName.end()) {
                Log::Error("fonts: font '" + font + "' names an unknown face '" + name + "'");
                continue;
            }
            chain.push_back(it->second);
        }
        // The right side is evaluated before the new entry is made, so ids count up from 0.
        // FaceFor packs them into its cache key in place of the name.
        chainIds_[font] = static_cast<int>(chainIds_.size());
        chains_[font] = std::move(chain);
    }
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

const std::vector<int>& FontLibrary::Chain(std::string_view font) const {
    auto it = chains_.find(font);
    if (it == chains_.end()) it = chains_.find("Default");
    return it == chains_.end() ? kNoFaces : it->second;
}

// Callers share the returned font: another call for the same face and pixel size gives the same
// pointer and may change its script, so finish with one run before opening for the next. The
// library keeps ownership and closes it in the destructor.
TTF_Font* FontLibrary::Open(int face, int pixelSize, std::string_view script) {
    if (!ttfReady_ || face < 0 || face >= static_cast<int>(faces_.size()) || faces_[face].failed)
        return nullptr;
    pixelSize = pixelSize < 1 ? 1 : pixelSize;
    TTF_Font*& font = open_[{face, pixelSize}];
    if (!font) {
        font = TTF_OpenFontIndex(faces_[face].path.c_str(), pixelSize, faces_[face].index);
        if (!font) {
            Log::Error("fonts: cannot open " + faces_[face].path.string() + ": " + TTF_GetError());
            // Marked so that later calls give up at once instead of trying the file and logging
            // again. The null entry goes too, since IsOpen counts every entry as an open font.
            faces_[face].failed = true;
            open_.erase({face, pixelSize});
            return nullptr;
        }
    }
    const std::string code(script.empty() ? "Latn" : script);
    TTF_SetFontScriptName(font, code.c_str());
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    return font;
}

bool FontLibrary::IsOpen(std::string_view faceName) const {
    for (const auto& [key, font] : open_)
        if (faces_[key.first].name == faceName) return true;
    return false;
}

int FontLibrary::FaceFor(std::string_view fontName, char32_t codePoint) {
    const std::vector<int>& chain = Chain(fontName);
    if (chain.empty()) return -1;
    const auto chainIt = chainIds_.find(fontName);
    // Chain id in the upper 32 bits, code point in the lower: chain 2 with U+0041 gives
    // 0x200000041. Unknown font names share 0xFFFF, as they all fall back to the same chain.
    const uint64_t key =
        (static_cast<uint64_t>(chainIt == chainIds_.end() ? 0xFFFF : chainIt->second) << 32) | codePoint;
    if (const auto it = faceOf_.find(key); it != faceOf_.end()) return it->second;
    int chosen = chain.front();
    const std::string_view script = ScriptOf(codePoint);
    for (int face : chain) {
        const std::vector<std::string>& serves = faces_[face].scripts;
        if (face != chain.front() && !serves.empty() &&
            std::find(serves.begin(), serves.end(), script) == serves.end())
            continue;
        // Only the glyph's presence is asked, so one fixed size serves for every text size and the
        // answer is cached without a size.
        TTF_Font* font = Open(face, 16);
        if (font && TTF_GlyphIsProvided32(font, codePoint)) {
            chosen = face;
            break;
        }
    }
    faceOf_[key] = chosen;
    return chosen;
}

float FontLibrary::Advance(int face, char32_t codePoint, float size) {
    // Rounded as OpenAt rounds, so 15.6 and 16.2 share the entry for 16.
    const auto pixels = static_cast<uint64_t>(size + 0.5f);
    const uint64_t key = (static_cast<uint64_t>(face & 0xFFFF) << 48) | (pixels << 32) | codePoint;
    if (const auto it = advances_.find(key); it != advances_.end()) return it->second;
    TTF_Font* font = OpenAt(face, size);
    int advance = 0;
    const float value =
        font && TTF_GlyphMetrics32(font, codePoint, nullptr, nullptr, nullptr, nullptr, &advance) == 0
            ? static_cast<float>(advance)
            : FixedMetrics::Instance().Advance(0, codePoint, size);
    advances_[key] = value;
    return value;
}

float FontLibrary::RunWidth(int face, std::string_view utf8, std::string_view script, float size) {
    TTF_Font* font = Open(face, static_cast<int>(size + 0.5f), script);
    const std::string text(utf8);
    int width = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &width, nullptr) != 0) {
        return FixedMetrics::Instance().RunWidth(0, utf8, script, size);
    }
    return static_cast<float>(width);
}

FaceMetrics FontLibrary::Face(int face, float size) {
    TTF_Font* font = OpenAt(face, size);
    if (!font) return FixedMetrics::Instance().Face(0, size);
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(TTF_FontHeight(font))};
}

// Only the first face of the chain sets the spacing, whatever faces the line's characters use.
float FontLibrary::LineSkip(std::string_view fontName, float size) {
    const std::vector<int>& chain = Chain(fontName);
    TTF_Font* font = chain.empty() ? nullptr : OpenAt(chain.front(), size);
    return font ? static_cast<float>(TTF_FontLineSkip(font))
                : FixedMetrics::Instance().LineSkip(fontName, size);
}

}  // namespace platform
