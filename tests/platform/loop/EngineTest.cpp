#include <gtest/gtest.h>

#include <filesystem>

#include "platform/data/PreferenceStore.h"
#include "platform/loop/Engine.h"

using namespace platform;

TEST(EngineTest, PreferencesLiveInTheDataFolderAndATemporaryOneGoesWithTheEngine) {
    std::filesystem::path temporary;
    {
        Engine engine;
        engine.preferences().SetInt("k", 3);
        engine.Step();
        temporary = engine.dataDir();
        EXPECT_TRUE(std::filesystem::exists(temporary / PreferenceStore::kFileName));
    }
    EXPECT_FALSE(std::filesystem::exists(temporary));

    const auto folder = std::filesystem::temp_directory_path() / "bubbles-engine-test";
    std::filesystem::remove_all(folder);
    {
        EngineOptions options;
        options.dataDir = folder;
        Engine engine(options);
        engine.preferences().SetInt("k", 5);
    }
    {
        EngineOptions options;
        options.dataDir = folder;
        Engine engine(options);
        EXPECT_EQ(engine.preferences().GetInt("k"), 5);
    }
    std::filesystem::remove_all(folder);
}
