#pragma once

#include <string>
#include <string_view>

#include "data/tables/ConfigTable.h"

// The interface texts, one row per text key, one column per language. ENGLISH is every other
// language's fallback.
struct StrConfig : ConfigTable<StrConfig> {
    static constexpr const char* configName = "StrConfig";

    int Id = 0;
    std::string CHINESE;
    std::string HINDI;
    std::string ENGLISH;
    std::string Portuguese;
    std::string Arabic;
    std::string French;
    std::string Indonesian;
    std::string Turkic;
    std::string German;
    std::string Spanish;
    std::string Japanese;
    std::string Korean;
    std::string TC;
    std::string RUSSIAN;
    std::string ITALIAN;
    std::string VIETNAMESE;

    PLATFORM_JSON_FIELDS(Id, CHINESE, HINDI, ENGLISH, Portuguese, Arabic, French, Indonesian, Turkic, German,
                         Spanish, Japanese, Korean, TC, RUSSIAN, ITALIAN, VIETNAMESE)

    // The text of the language column named exactly `column` (letter case included), as localization
    // names languages by column at run time; null when the row has no such column.
    const std::string* GetColumn(std::string_view column) const;
};
