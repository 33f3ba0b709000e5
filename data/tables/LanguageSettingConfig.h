#pragma once

#include <string>

#include "data/tables/ConfigTable.h"

// The language entries; localization keeps its own list, so nothing reads this table.
struct LanguageSettingConfig : ConfigTable<LanguageSettingConfig> {
    static constexpr const char* configName = "LanguageSettingConfig";

    int Id = 0;
    std::string Country;
    std::string ShortName;
    std::string Annotate;
    std::string FontAssetName;
    int Sort = 0;
    std::string StrKey;  // the StrConfig column of the language
    bool IsUse = false;

    PLATFORM_JSON_FIELDS(Id, Country, ShortName, Annotate, FontAssetName, Sort, StrKey, IsUse)
};
