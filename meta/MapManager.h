#pragma once

#include <memory>
#include <string_view>

#include "framework/core/Singleton.h"
#include "framework/ui/M_SpritesNoKey.h"
#include "platform/render/Sprite.h"

// The game-wide icon lookup of the home map and the dialogs: sprites by name from the sprite list
// "Data/LevelIcon", and the booster icons by id. Main thread only.
class MapManager : public Singleton<MapManager> {
  public:
    static constexpr std::string_view kIconList = "Data/LevelIcon";

    // The first sprite of that exact name (loading the list on first use); null when there is none.
    platform::SpritePtr GetIcon(std::string_view name);
    // 1001-1004 give the home map's booster icons; any other id looks up the empty name.
    platform::SpritePtr GetPropSprite(int id);
    static std::string_view PropSpriteName(int id);

    std::shared_ptr<const M_SpritesNoKey> icons;
};
