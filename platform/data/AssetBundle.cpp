/*
 * Resolves asset names to files below one folder and keeps the parsed results. The typed loaders
 * describe their kind by label, cache tag and extensions and hand Load a parser. Load tries the
 * cache, has Find check the name and probe the extensions, then reads, parses and stores. FindClip
 * and FindFont use Find alone, so they return a path and cache nothing. Cached assets have lost
 * their type, so a tag must stand for the same type that its loader casts back to.
 */
#include "platform/data/AssetBundle.h"

#include <system_error>

#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/TemplateReader.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Order matters, since Find returns the first file that exists: with both a.json and a.txt in the
// folder, "a" gives a.json.
constexpr std::string_view kTextExtensions[] = {".json", ".txt", ".bytes"};
constexpr std::string_view kSpriteExtensions[] = {".sprite.json"};
constexpr std::string_view kAtlasExtensions[] = {".atlas.json"};
constexpr std::string_view kTemplateExtensions[] = {".json"};
constexpr std::string_view kClipExtensions[] = {".wav", ".ogg"};
constexpr std::string_view kFontExtensions[] = {".ttf", ".otf", ".ttc"};

// Names may come from data, so they must stay inside the folder: relative '/'-separated segments,
// none of them empty, "." or "..".
bool IsSafeName(std::string_view name) {
    // The segment check below splits at '/' alone. A backslash also separates folders on Windows,
    // and a NUL would end the path early in C file calls.
    if (name.empty() || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    while (true) {
        const size_t slash = name.find('/');
        const std::string_view segment = name.substr(0, slash);
        // A leading, trailing or doubled slash shows up as an empty segment, so "/a", "a/" and
        // "a//b" all fail. The leading one matters most: joining an absolute path to the folder
        // would replace the folder.
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) return true;
        name.remove_prefix(slash + 1);
    }
}

// "Dialog/DialogWin" gives "DialogWin"; a name without a slash comes back whole.
std::string LastSegment(std::string_view name) {
    const size_t slash = name.rfind('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

std::shared_ptr<const void> ParseText(std::string_view name, const std::string& content, std::string&) {
    return std::make_shared<const TextAsset>(TextAsset{LastSegment(name), content});
}

// Converts to a SceneObject pointer before the type is erased, so the stored address is the one
// LoadTemplate's static cast expects. A null result stays null and makes Load log the error text.
std::shared_ptr<const void> ParseTemplate(std::string_view, const std::string& content, std::string& error) {
    return std::shared_ptr<const SceneObject>(ReadTemplateText(content, &error));
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const fs::path& directory) {
    std::error_code error;
    if (!fs::is_directory(directory, error)) {
        Log::Warning("AssetBundle: no bundle at '" + directory.string() + "'");
        return nullptr;
    }
    return std::make_shared<AssetBundle>(directory, "AssetBundle " + directory.filename().string());
}

AssetBundle::AssetBundle(fs::path directory, std::string label)
    : directory_(std::move(directory)), label_(std::move(label)) {}

std::shared_ptr<const TextAsset> AssetBundle::LoadText(std::string_view name, Missing missing) {
    return std::static_pointer_cast<const TextAsset>(
        Load({"text asset", "text", kTextExtensions, missing}, name, ParseText));
}

// The description is kept as unparsed text, so broken JSON in it is not noticed here. Its own tag
// keeps a sprite "Hero" apart from a text asset "Hero" in the cache.
std::shared_ptr<const TextAsset> AssetBundle::LoadSpriteDescription(std::string_view name) {
    return std::static_pointer_cast<const TextAsset>(
        Load({"sprite description", "sprite", kSpriteExtensions}, name, ParseText));
}

std::shared_ptr<const TextAsset> AssetBundle::LoadAtlasDescription(std::string_view name) {
    return std::static_pointer_cast<const TextAsset>(
        Load({"atlas description", "atlas", kAtlasExtensions}, name, ParseText));
}

std::shared_ptr<const SceneObject> AssetBundle::LoadTemplate(std::string_view name) {
    return std::static_pointer_cast<const SceneObject>(
        Load({"template", "template", kTemplateExtensions}, name, ParseTemplate));
}

std::optional<fs::path> AssetBundle::FindClip(std::string_view name) const {
    return Find({"clip", "clip", kClipExtensions}, name);
}

std::optional<fs::path> AssetBundle::FindFont(std::string_view name) const {
    return Find({"font", "font", kFontExtensions}, name);
}

std::shared_ptr<const void> AssetBundle::Load(const Kind& kind, std::string_view name, Parser parse) {
    auto ofKind = cache_.find(kind.tag);
    if (ofKind != cache_.end()) {
        // A hit skips both the name check and the disk. That holds because a name gets into the
        // cache only after Find accepted it; later changes to the file are not seen.
        if (const auto cached = ofKind->second.find(name); cached != ofKind->second.end())
            return cached->second;
    }
    const std::optional<fs::path> file = Find(kind, name);
    if (!file) return nullptr;
    const std::optional<std::string> content = ReadFileBytes(*file);
    if (!content) {
        Log::Error(label_ + ": cannot read '" + file->string() + "'");
        return nullptr;
    }
    std::string error;
    std::shared_ptr<const void> asset = parse(name, *content, error);
    if (!asset) {
        Log::Error(label_ + ": " + std::string(kind.label) + " '" + std::string(name) + "' (" +
                   file->string() + ") is malformed: " + error);
        return nullptr;
    }
    // The first asset of a kind creates that kind's map, and only after parsing succeeded. The tag
    // is copied because Kind merely views it.
    if (ofKind == cache_.end()) ofKind = cache_.emplace(std::string(kind.tag), ByName{}).first;
    // The cache holds a share of its own, so the asset lives at least as long as the bundle, even
    // when callers drop theirs.
    ofKind->second.emplace(std::string(name), asset);
    return asset;
}

std::optional<fs::path> AssetBundle::Find(const Kind& kind, std::string_view name) const {
    if (!IsSafeName(name)) {
        Log::Error(label_ + ": refused the " + std::string(kind.label) + " name '" + std::string(name) +
                   "' (it must be a relative path inside the folder)");
        return std::nullopt;
    }
    for (const std::string_view extension : kind.extensions) {
        // The extension is appended as text, not set with replace_extension, so dots in a name
        // survive: "level.1" becomes "level.1.json", not "level.json".
        fs::path file = directory_ / (std::string(name) + std::string(extension));
        if (FileExists(file)) return file;
    }
    // Quiet silences just the absent file; a refused name has already been logged above.
    if (kind.missing == Missing::Quiet) return std::nullopt;
    Log::Warning(label_ + ": no " + std::string(kind.label) + " '" + std::string(name) + "' in '" +
                 directory_.string() + "'");
    return std::nullopt;
}

}  // namespace platform
