#pragma once

#include <memory>
#include <string_view>

#include "platform/render/SpriteAtlas.h"

namespace platform {

class AssetBundle;

// Sprites and atlases of the built-in resources (or of an asset bundle), by path. A sprite path is
// either a single sprite description ("Sprites/Star" is Sprites/Star.sprite.json) or a sprite of an
// atlas, written atlas#sprite ("Atlas/Common#btn_green" is the sprite btn_green of
// Atlas/Common.atlas.json). Parsed descriptions are kept as long as the resource cache keeps them.
class SpriteLibrary {
  public:
    // Null (logged) when there is no such sprite.
    static SpritePtr Find(std::string_view path);
    static SpritePtr Find(AssetBundle& bundle, std::string_view path);
    // Null (logged) when there is no such atlas.
    static std::shared_ptr<const SpriteAtlas> LoadAtlas(std::string_view path);
    static std::shared_ptr<const SpriteAtlas> LoadAtlas(AssetBundle& bundle, std::string_view path);
};

}  // namespace platform
