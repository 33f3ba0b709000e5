#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/TemplateRef.h"
#include "platform/json/JsonRecord.h"
#include "platform/render/SpriteAtlas.h"

// The built-in skin sets, served where the skin bundle is absent or lacks one: the data asset
// "Data/SkinResources", whose atlases and preview templates are written as their resource paths.
struct SkinResources {
    static constexpr std::string_view kAssetName = "Data/SkinResources";

    struct SkinAtlas {
        std::string name;
        std::string atlas;  // resource path of the atlas description ("Skin/skin_0")
        PLATFORM_JSON_FIELDS(name, atlas)
        // The atlas; null (logged) when the path names none.
        std::shared_ptr<const platform::SpriteAtlas> Get() const;
    };
    struct SkinCenterObj {
        std::string name;
        platform::TemplateRef centerObj;
        PLATFORM_JSON_FIELDS(name, centerObj)
    };

    std::vector<SkinAtlas> SkinsAtlas;
    std::vector<SkinCenterObj> SkinsCenterObjs;

    PLATFORM_JSON_FIELDS(SkinsAtlas, SkinsCenterObjs)

    // The asset, read once per assets root; empty lists when it is missing or malformed (logged).
    static const SkinResources& Ins();
    // Loads the asset when it is not loaded yet.
    static void Init() { Ins(); }

    // The first entry of that name, or null.
    const SkinAtlas* GetSkinAtlas(std::string_view name) const;
    const SkinCenterObj* GetSkinObj(std::string_view name) const;
};
