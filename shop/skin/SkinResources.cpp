/*
 * Loads the built-in skin record through the resource system and finds its entries by name with a
 * linear scan.
 */
#include "shop/skin/SkinResources.h"

#include "platform/data/Resources.h"
#include "platform/render/SpriteLibrary.h"

std::shared_ptr<const platform::SpriteAtlas> SkinResources::SkinAtlas::Get() const {
    // An entry without a path gives null without asking the library.
    return atlas.empty() ? nullptr : platform::SpriteLibrary::LoadAtlas(atlas);
}

const SkinResources& SkinResources::Ins() {
    // Returned when no record loads, so callers get empty lists to search and need no null check.
    static const SkinResources empty;
    // The resource cache keeps the record, so it is read once.
    const auto record = platform::Resources().LoadRecord<SkinResources>(kAssetName);
    return record ? *record : empty;
}

const SkinResources::SkinAtlas* SkinResources::GetSkinAtlas(std::string_view name) const {
    for (const SkinAtlas& entry : SkinsAtlas)
        if (entry.name == name) return &entry;
    return nullptr;
}

const SkinResources::SkinCenterObj* SkinResources::GetSkinObj(std::string_view name) const {
    for (const SkinCenterObj& entry : SkinsCenterObjs)
        if (entry.name == name) return &entry;
    return nullptr;
}
