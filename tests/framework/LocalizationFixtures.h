#pragma once

#include <filesystem>

#include "data/tables/StrConfig.h"
#include "platform/data/AssetPaths.h"

// While one lives, resources come from the framework's fixtures: a language list of en, ar, hi and
// ja, and a small text table.
struct LocalizationFixtures {
    LocalizationFixtures() {
        platform::SetAssetsRoot(std::filesystem::path(BUBBLES_SOURCE_DIR) /
                                "tests/framework/fixtures/assets");
        StrConfig::Init();
    }
    ~LocalizationFixtures() {
        platform::SetAssetsRoot({});
        StrConfig::Init();
    }
    LocalizationFixtures(const LocalizationFixtures&) = delete;
    LocalizationFixtures& operator=(const LocalizationFixtures&) = delete;
};
