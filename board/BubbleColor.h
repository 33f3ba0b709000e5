#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/data/TemplateFields.h"
#include "platform/data/TemplateRef.h"
#include "platform/json/JsonRecord.h"
#include "platform/render/ComponentFields.h"
#include "platform/render/Sprite.h"

// The colour appearance by colour id 1..6, the data asset "Data/BubbleColor" set in the editor; sprites
// and templates are written as their resource paths. Every look-up outside its list gives the list's
// first entry, and none (white for a tint) when the list is empty.
struct BubbleColor {
    static constexpr std::string_view kAssetName = "Data/BubbleColor";

    std::vector<platform::Color> colors;
    std::vector<platform::SpritePtr> sprites;
    std::vector<platform::TemplateRef> trails;
    std::vector<platform::TemplateRef> propsTrails;
    std::vector<platform::TemplateRef> propsSelect;

    PLATFORM_JSON_FIELDS(colors, sprites, trails, propsTrails, propsSelect)

    // The asset, read once per assets root; empty lists when it is missing or malformed (logged).
    static const BubbleColor& Ins();
    // Reads the asset now rather than at its first use.
    static void Init() { Ins(); }

    // Entry id - 1.
    platform::Color GetColor(int id) const;
    // Entry id (not id - 1): the asset's first sprite stands before the six colours.
    platform::SpritePtr GetSprite(int id) const;
    // Entry id - 1.
    const platform::TemplateRef* GetTrail(int id) const;
    // Entry (prop id remainder 1000) - 1, so 1001 gives entry 0.
    const platform::TemplateRef* GetPropsTrail(int propId) const;
    const platform::TemplateRef* GetPropsSelect(int propId) const;
};
