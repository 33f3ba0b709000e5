/*
 * Finds sprites and atlases by path, parsing each loaded description once. The bundle is asked for
 * the text on each call, and the address of the text it returns is the key into a process-wide
 * cache of parsed results. A path with a '#' goes through the atlas cache and then a lookup by
 * name; other paths use the cache of single sprites. The caches are shared by all bundles, and
 * nothing here removes their entries.
 */
#include "platform/render/SpriteLibrary.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/data/Resources.h"

namespace platform {
namespace {

// Parsed descriptions by the loaded text they came from; the text is held so its address stays unique.
template <class Parsed>
struct ParsedCache {
    std::map<const TextAsset*, std::pair<std::shared_ptr<const TextAsset>, Parsed>> entries;
};

ParsedCache<std::shared_ptr<const SpriteAtlas>>& Atlases() {
    static ParsedCache<std::shared_ptr<const SpriteAtlas>> cache;
    return cache;
}

ParsedCache<SpritePtr>& Singles() {
    static ParsedCache<SpritePtr> cache;
    return cache;
}

std::string LastSegment(std::string_view path) {
    // "Sprites/Star" gives "Star"; a path without a slash is returned whole.
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

SpritePtr SpriteLibrary::Find(std::string_view path) {
    return Find(Resources(), path);
}

SpritePtr SpriteLibrary::Find(AssetBundle& bundle, std::string_view path) {
    // The first '#' splits the path: "Atlas/Common#btn_green" is cut at index 12 into the atlas
    // "Atlas/Common" and the sprite "btn_green".
    const size_t hash = path.find('#');
    if (hash != std::string_view::npos) {
        const auto atlas = LoadAtlas(bundle, path.substr(0, hash));
        SpritePtr sprite = atlas ? atlas->GetSprite(path.substr(hash + 1)) : nullptr;
        if (atlas && !sprite)
            Log::Warning("atlas '" + atlas->name() + "' has no sprite named '" +
                         std::string(path.substr(hash + 1)) + "'");
        return sprite;
    }
    const std::shared_ptr<const TextAsset> text = bundle.LoadSpriteDescription(path);
    if (!text) return nullptr;
    auto& entries = Singles().entries;
    auto it = entries.find(text.get());
    if (it == entries.end()) {
        // A null result is stored too, so a malformed description is parsed and logged once, not
        // on each lookup.
        SpritePtr sprite = SpriteAtlas::SpriteFromJson(LastSegment(path), text->text, path);
        it = entries.emplace(text.get(), std::make_pair(text, std::move(sprite))).first;
    }
    return it->second.second;
}

std::shared_ptr<const SpriteAtlas> SpriteLibrary::LoadAtlas(std::string_view path) {
    return LoadAtlas(Resources(), path);
}

std::shared_ptr<const SpriteAtlas> SpriteLibrary::LoadAtlas(AssetBundle& bundle, std::string_view path) {
    const std::shared_ptr<const TextAsset> text = bundle.LoadAtlasDescription(path);
    if (!text) return nullptr;
    auto& entries = Atlases().entries;
    auto it = entries.find(text.get());
    if (it == entries.end()) {
        auto atlas = SpriteAtlas::FromJson(std::string(path), text->text, path);
        // The atlas is moved into shared, constant storage so that all callers get the same
        // object. A failed parse is kept as null, as for single sprites.
        std::shared_ptr<const SpriteAtlas> parsed =
            atlas ? std::make_shared<const SpriteAtlas>(std::move(*atlas)) : nullptr;
        it = entries.emplace(text.get(), std::make_pair(text, std::move(parsed))).first;
    }
    return it->second.second;
}

}  // namespace platform
