#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/EffectDef.h"
#include "platform/data/TemplateRef.h"
#include "platform/json/JsonRecord.h"

// One pooled effect: its name and its template, whose object name is the effect's pool name.
struct EffectM {
    std::string name;
    platform::TemplateRef ps;
    PLATFORM_JSON_FIELDS(name, ps)
};

// The effects by name, the data asset "Data/EffectList" set in the editor.
class EffectList {
  public:
    static constexpr std::string_view kAssetName = "Data/EffectList";

    std::vector<EffectM> pss;
    PLATFORM_JSON_FIELDS(pss)

    // The asset, read once per assets root; an empty list when it is missing or malformed (logged).
    static const EffectList& Ins();
    // Reads the asset now rather than at its first use.
    static void Init() { Ins(); }

    // The first entry with this name; null when there is none.
    static const EffectM* GetPs(std::string_view name);
    // The same by the value's name (EffectDefName).
    static const EffectM* GetPs(EffectDef effect);
};
