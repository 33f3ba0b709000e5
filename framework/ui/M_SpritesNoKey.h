#pragma once

#include <vector>

#include "platform/json/JsonRecord.h"
#include "platform/render/ComponentFields.h"
#include "platform/render/Sprite.h"

// A list of sprites without keys, a data asset that features load by path ("Data/TaskIcon",
// "Data/LevelIcon", ...) and index into. Sprites are written as their resource paths.
struct M_SpritesNoKey {
    std::vector<platform::SpritePtr> spriteTags;

    PLATFORM_JSON_FIELDS(spriteTags)
};
