#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "framework/text/LanguageManager.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/Resources.h"
#include "platform/json/Json.h"
#include "platform/core/SourceDir.h"

// While one lives, resources come from the framework's fixtures: a language list of en, ar, hi and
// ja, and a small text table "Data/StrConfig" handed to the localization as the game data hands its
// own.
struct LocalizationFixtures {
    LocalizationFixtures() {
        platform::SetAssetsRoot(std::filesystem::path(BUBBLES_SOURCE_DIR) /
                                "tests/framework/fixtures/assets");
        const auto asset = platform::Resources().LoadText("Data/StrConfig");
        const std::optional<platform::Json> table = asset ? platform::ParseJson(asset->text) : std::nullopt;
        if (table) {
            for (const platform::Json& row : table->value("datas", platform::Json::array())) {
                for (const auto& [column, text] : row.items())
                    if (text.is_string()) texts[row.value("Id", 0)][column] = text.get<std::string>();
            }
        }
        LanguageManager::SetTextTable([this](int key, std::string_view column) -> const std::string* {
            const auto row = texts.find(key);
            if (row == texts.end()) return nullptr;
            const auto text = row->second.find(column);
            return text == row->second.end() ? nullptr : &text->second;
        });
    }
    ~LocalizationFixtures() {
        LanguageManager::SetTextTable({});
        platform::SetAssetsRoot({});
    }
    LocalizationFixtures(const LocalizationFixtures&) = delete;
    LocalizationFixtures& operator=(const LocalizationFixtures&) = delete;

    std::map<int, std::map<std::string, std::string, std::less<>>> texts;
};
