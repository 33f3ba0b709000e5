#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "BoardFixture.h"
#include "board/GameSetting.h"
#include "platform/core/Log.h"
#include "platform/data/AssetBundle.h"
#include "platform/data/AssetPaths.h"

namespace {

class GameSettingTest : public ::testing::Test {
  protected:
    BoardFixture fixture;
    std::shared_ptr<platform::AssetBundle> bundle;
    bool localRes = false;

    GameSettingTest() {
        platform::SetAssetsRoot(std::filesystem::path(BUBBLES_SOURCE_DIR) / "tests/board/fixtures/assets");
        bundle = platform::AssetBundle::LoadFromFile(platform::StreamingAssetsPath() / "AssetBundles/test/levels");
        BoardSource source;
        source.LevelBundle = [this] { return bundle.get(); };
        source.IsLoadLocalRes = [this] { return localRes; };
        BoardSource::Set(source);
    }
};

TEST_F(GameSettingTest, TheLevelBundleReplacesTheTuning) {
    ASSERT_NE(bundle, nullptr);
    EXPECT_FLOAT_EQ(GameSetting::Ins().BubbleSpeed, 6);
    EXPECT_EQ(GameSetting::Ins().ticketCast, 300) << "what the bundle's record leaves out keeps the default";
}

TEST_F(GameSettingTest, TheResourceServesWithoutABundleAndInTheLocalModes) {
    struct Case {
        bool hasBundle, editor, local;
    };
    for (const Case c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        ResetSingletons();
        if (!c.hasBundle) bundle.reset();
        GlobalData::isLoadLevel = c.editor;
        localRes = c.local;
        EXPECT_FLOAT_EQ(GameSetting::Ins().BubbleSpeed, 4.5f) << c.hasBundle << c.editor << c.local;
        EXPECT_EQ(GameSetting::Ins().ticketCast, 250);
    }
}

TEST_F(GameSettingTest, LoadedOnceAndKeptWithItsChanges) {
    GameSetting::Ins().BubbleAddSpeed = 0.5f;
    bundle.reset();
    EXPECT_FLOAT_EQ(GameSetting::Ins().BubbleSpeed, 6) << "not read again";
    EXPECT_FLOAT_EQ(GameSetting::Ins().BubbleAddSpeed, 0.5f);
}

TEST_F(GameSettingTest, WithNeitherAssetTheDefaultsServe) {
    platform::SetAssetsRoot(std::filesystem::path(BUBBLES_SOURCE_DIR) / "tests/fixtures/assets");
    bundle.reset();
    platform::LogCapture log;
    EXPECT_FLOAT_EQ(GameSetting::Ins().BubbleSpeed, 3);
    EXPECT_EQ(GameSetting::Ins().CycleLevel, 12);
    EXPECT_TRUE(log.Contains("Data/GameSetting"));
}

}  // namespace
