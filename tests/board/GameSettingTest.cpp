/*
 * Checks where the tuning record comes from and how long it lasts. The first call of
 * GameSetting::Ins chooses the source from the flags and assets in place at that moment, and later
 * calls return the same record, so flags and assets have to be set before it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "BoardFixture.h"
#include "board/GameSetting.h"
#include "data/backend/SysConfigMgr.h"
#include "data/player/DataManager.h"
#include "platform/core/Log.h"
#include "platform/data/AssetPaths.h"
#include "platform/core/SourceDir.h"

namespace {

namespace fs = std::filesystem;

// The resources of tests/board/fixtures: the channel "test", whose level bundle sets BubbleSpeed 6,
// and a built-in tuning with BubbleSpeed 4.5.
class GameSettingTest : public ::testing::Test {
  protected:
    // The fixture member is built before this body runs and outlives the destructor's body, so the
    // assets are switched while it stands.
    GameSettingTest() { UseAssets(fs::path(BUBBLES_SOURCE_DIR) / "tests/board/fixtures/assets"); }
    ~GameSettingTest() override { UseAssets({}); }

    // The root has to be set first, since Init works with the assets found under it.
    static void UseAssets(const fs::path& root) {
        platform::SetAssetsRoot(root);
        SysConfigMgr::Init();
    }
    static fs::path LevelBundleFolder() { return fs::path(DataManager::ReadPath()) / "levels"; }

    BoardFixture fixture;
};

TEST_F(GameSettingTest, TheLevelBundleReplacesTheTuning) {
    // Without the folder the speed would come from another source, so the test stops here instead
    // of failing on a misleading number.
    ASSERT_TRUE(fs::exists(LevelBundleFolder())) << LevelBundleFolder();
    EXPECT_FLOAT_EQ(GameSetting::Ins().BubbleSpeed, 6);
    EXPECT_EQ(GameSetting::Ins().ticketCast, 300) << "what the bundle's record leaves out keeps the default";
}

TEST_F(GameSettingTest, TheResourceServesInTheEditorAndWithLocalResources) {
    GlobalData::isLoadLevel = true;
    EXPECT_FLOAT_EQ(GameSetting::Ins().BubbleSpeed, 4.5f);
    EXPECT_EQ(GameSetting::Ins().ticketCast, 250);

    // Drops the record loaded above; otherwise Ins would return it again and the second flag would
    // go untested. With isLoadLevel back at false, the local-resource flag alone decides.
    ResetSingletons();
    GlobalData::isLoadLevel = false;
    DataManager::SetIsLoadLocalRes(true);
    EXPECT_FLOAT_EQ(GameSetting::Ins().BubbleSpeed, 4.5f);
}

TEST_F(GameSettingTest, LoadedOnceAndKeptWithItsChanges) {
    // This first call loads the bundle's record. The flag set next would lead to 4.5 if anything
    // were loaded again.
    GameSetting::Ins().BubbleAddSpeed = 0.5f;
    GlobalData::isLoadLevel = true;
    EXPECT_FLOAT_EQ(GameSetting::Ins().BubbleSpeed, 6) << "not read again";
    EXPECT_FLOAT_EQ(GameSetting::Ins().BubbleAddSpeed, 0.5f);
}

TEST_F(GameSettingTest, WithNeitherAssetTheDefaultsServe) {
    UseAssets(fs::path(BUBBLES_SOURCE_DIR) / "tests/fixtures/assets");
    // Has to be listening before the first Ins, because the missing asset is logged while loading.
    platform::LogCapture log;
    EXPECT_FLOAT_EQ(GameSetting::Ins().BubbleSpeed, 3);
    EXPECT_EQ(GameSetting::Ins().CycleLevel, 12);
    EXPECT_TRUE(log.Contains("Data/GameSetting")) << ::testing::PrintToString(log.Lines());
}

}  // namespace
