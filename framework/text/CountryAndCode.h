#pragma once

#include <string>

#include "platform/json/JsonRecord.h"

// One selectable interface language, as set in the editor.
struct CountryAndCode {
    std::string Country;    // the language's own name, shown in the settings dialog's list
    std::string ShortName;  // matched against the device language and stored as the choice
    std::string FontAssetName;
    int Sort = 0;
    std::string Annotate;
    std::string StrKey;  // the StrConfig column holding this language's texts
    std::string Font;    // the font chain that renders it

    PLATFORM_JSON_FIELDS(Country, ShortName, FontAssetName, Sort, Annotate, StrKey, Font)
};
