#pragma once

#include <string_view>
#include <vector>

#include "platform/json/JsonRecord.h"
#include "platform/render/ComponentFields.h"
#include "platform/render/Sprite.h"

// A list of sprites without keys, a data asset that features load by path ("Data/TaskIcon",
// "Data/LevelIcon", ...) and index into. Sprites are written as their resource paths.
struct M_SpritesNoKey {
    std::vector<platform::SpritePtr> spriteTags;

    // The sprite called `name`, none when the list has no such sprite.
    platform::SpritePtr Find(std::string_view name) const {
        for (const platform::SpritePtr& sprite : spriteTags)
            if (sprite && sprite->name() == name) return sprite;
        return nullptr;
    }

    PLATFORM_JSON_FIELDS(spriteTags)
};
