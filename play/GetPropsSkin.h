#pragma once

#include <memory>
#include <vector>

#include "platform/json/JsonRecord.h"
#include "platform/render/ComponentFields.h"
#include "platform/render/Sprite.h"

// One look of the prop ball's frame on the launcher.
struct PropsSkin {
    platform::SpritePtr Bg;
    platform::SpritePtr TimeBg;
    platform::SpritePtr Close;
    platform::SpritePtr Left;

    PLATFORM_JSON_FIELDS(Bg, TimeBg, Close, Left)
};

// The prop ball's skins and the prop sprites, a data asset loaded once from "Data/GetPropsSkin".
struct GetPropsSkin {
    std::vector<PropsSkin> PropsSkins;
    std::vector<platform::SpritePtr> Props;

    PLATFORM_JSON_FIELDS(PropsSkins, Props)

    // The holder, loaded on first use; an empty one (logged by the loader) while the asset is missing.
    static const GetPropsSkin& Instance();
    // The skin of `type` (from 1); the first one for a type out of range, none when there is none.
    const PropsSkin* GetSkin(int type) const;
    // The sprite of prop `id` (1001 bomb ...); the first one for an id out of range.
    platform::SpritePtr GetProp(int id) const;

  private:
    static inline std::shared_ptr<const GetPropsSkin> _instance;
};
