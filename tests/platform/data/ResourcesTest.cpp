/*
 * Checks how asset names turn into files under the assets root and what the loaders hand back.
 * Resources() reaches a shared cache: loading a name again returns the same pointer, while a miss
 * gives null and a log line. A record may hold a TemplateRef, which is only a path until Get()
 * looks the template up. An AssetBundle offers the same kind of loading, with names relative to
 * its own folder.
 */
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "FixtureAssets.h"
#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/Resources.h"
#include "platform/data/TemplateRef.h"
#include "platform/core/SourceDir.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

struct EffectM {
    std::string name;
    TemplateRef ps;
    PLATFORM_JSON_FIELDS(name, ps)
};

// The defaults differ from the speeds in the assets (4.5 and 6), so a value that was read can be
// told from one left alone.
struct TestSetting {
    float BubbleSpeed = 3;
    int CycleLevel = 12;
    std::vector<EffectM> pss;
    PLATFORM_JSON_FIELDS(BubbleSpeed, CycleLevel, pss)
};

TEST(ResourcesTest, TheAssetsRootComesFromTheSetterTheEnvironmentOrTheSourceTree) {
    // Clears the override and then the variable, leaving the source tree as the last choice.
    SetAssetsRoot({});
    unsetenv("BUBBLES_ASSETS");
    EXPECT_EQ(AssetsRoot(), fs::path(BUBBLES_SOURCE_DIR) / "assets");
    setenv("BUBBLES_ASSETS", "/srv/assets", 1);
    EXPECT_EQ(AssetsRoot(), fs::path("/srv/assets"));
    EXPECT_EQ(ResourcesPath(), fs::path("/srv/assets/Resources"));
    EXPECT_EQ(StreamingAssetsPath(), fs::path("/srv/assets/StreamingAssets"));
    // The variable still says /srv/assets, so this shows that the setter wins over it.
    SetAssetsRoot("/tmp/fixtures");
    EXPECT_EQ(AssetsRoot(), fs::path("/tmp/fixtures"));
    // Both settings belong to the whole process and would otherwise leak into later tests.
    SetAssetsRoot({});
    unsetenv("BUBBLES_ASSETS");
}

TEST(ResourcesTest, TextAssetsLoadByPathWithoutExtensionOnceAndMissesGiveNone) {
    const fixture::UseAssets assets;
    const auto config = Resources().LoadText("SysConfig");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->name, "SysConfig");
    EXPECT_EQ(config->text, "{\"channel\": \"test\"}\n");
    // Comparing shared pointers compares addresses, so a second copy with equal text would fail.
    EXPECT_EQ(Resources().LoadText("SysConfig"), config) << "the cache hands out the same asset";
    const auto notes = Resources().LoadText("Data/Notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->name, "Notes");
    EXPECT_EQ(notes->text, "first line\nsecond line\n");

    LogCapture log;
    EXPECT_EQ(Resources().LoadText("Data/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("no text asset 'Data/Missing'"));
}

TEST(ResourcesTest, AMissIsNotCachedSoALaterLoadFindsTheFile) {
    const TempFolder root;
    // The root is an empty folder without even a Resources folder in it, so the first load has to
    // miss.
    const fixture::UseAssets assets(root.path());
    EXPECT_EQ(Resources().LoadText("Late"), nullptr);
    fs::create_directories(ResourcesPath());
    std::ofstream(ResourcesPath() / "Late.txt") << "here now";
    const auto late = Resources().LoadText("Late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->text, "here now");
}

TEST(ResourcesTest, NamesThatLeaveTheFolderAreRefused) {
    const fixture::UseAssets assets;
    // Names are judged by their spelling, not by where they lead: "Data/../SysConfig" would end at
    // an asset that loads under its plain name, and it is refused all the same.
    for (const char* name : {"../Resources/SysConfig", "/etc/passwd", "Data/../SysConfig", "", "Data//Notes",
                             "./SysConfig", "Data\\Notes"}) {
        LogCapture log;
        EXPECT_EQ(Resources().LoadText(name), nullptr) << name;
        EXPECT_TRUE(log.Contains("refused")) << name;
    }
}

TEST(ResourcesTest, DataAssetsReadIntoTheirRecordAndNameTemplatesByPath) {
    const fixture::UseAssets assets;
    const auto setting = Resources().LoadRecord<TestSetting>("Data/TestSetting");
    ASSERT_NE(setting, nullptr);
    EXPECT_FLOAT_EQ(setting->BubbleSpeed, 4.5f);
    EXPECT_EQ(setting->CycleLevel, 12) << "a field the asset leaves out keeps its default";
    ASSERT_EQ(setting->pss.size(), 2u);
    EXPECT_EQ(Resources().LoadRecord<TestSetting>("Data/TestSetting"), setting);

    const auto spark = setting->pss[0].ps.Get();
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->name(), "Spark");
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_EQ(spark->GetComponent<fixture::Tint>()->hue, 9);
    EXPECT_EQ(setting->pss[0].ps.Get(), spark);

    LogCapture log;
    // The record loaded although this path names no template; the miss shows only when Get() is
    // called.
    EXPECT_EQ(setting->pss[1].ps.Get(), nullptr);
    EXPECT_TRUE(log.Contains("no template 'Effect/Missing'"));
    EXPECT_EQ(TemplateRef().Get(), nullptr);
}

TEST(ResourcesTest, AMalformedDataAssetGivesNoneAndNamesTheFile) {
    const fixture::UseAssets assets;
    LogCapture log;
    // One bad field rejects the whole record, so callers get null and not a half-filled one.
    EXPECT_EQ(Resources().LoadRecord<TestSetting>("Data/BrokenSetting"), nullptr);
    EXPECT_TRUE(log.Contains("Data/BrokenSetting.json")) << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains("field 'BubbleSpeed'"));
}

TEST(ResourcesTest, DescriptionsAndFilesAreFoundByTheirOwnExtensions) {
    const fixture::UseAssets assets;
    const auto star = Resources().LoadSpriteDescription("UI/Star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->name, "Star");
    EXPECT_NE(star->text.find("\"shape\": \"star\""), std::string::npos);
    // The kind of asset is part of the lookup: "UI/Icons" exists, as the next check shows, but
    // only as an atlas.
    EXPECT_EQ(Resources().LoadSpriteDescription("UI/Icons"), nullptr) << "an atlas is no sprite";
    ASSERT_NE(Resources().LoadAtlasDescription("UI/Icons"), nullptr);
    EXPECT_EQ(Resources().FindClip("Sounds/Click"), ResourcesPath() / "Sounds/Click.wav");
    EXPECT_EQ(Resources().FindFont("Sounds/Click"), std::nullopt);
}

TEST(ResourcesTest, ABundleIsAChannelFolderOfAssetsByName) {
    const fixture::UseAssets assets;
    const fs::path folder = StreamingAssetsPath() / "AssetBundles" / "test";
    const std::shared_ptr<AssetBundle> levels = AssetBundle::LoadFromFile(folder / "levels");
    ASSERT_NE(levels, nullptr);
    const auto level = levels->LoadText("1");
    ASSERT_NE(level, nullptr);
    // The control bytes must arrive unchanged. A hex escape takes in all hex digits that follow
    // it, so the text after \x02 must not begin with a digit or a letter from a to f.
    EXPECT_EQ(level->text, std::string("scrambled\x01\x02level"));
    const auto tuning = levels->LoadRecord<TestSetting>("GameSetting");
    ASSERT_NE(tuning, nullptr);
    EXPECT_FLOAT_EQ(tuning->BubbleSpeed, 6);

    LogCapture log;
    EXPECT_EQ(levels->LoadText("2"), nullptr);
    // The message names the bundle, since a short name such as "2" says little by itself.
    EXPECT_TRUE(log.Contains("AssetBundle levels: no text asset '2'"));
    EXPECT_EQ(AssetBundle::LoadFromFile(folder / "skin"), nullptr);
    EXPECT_TRUE(log.Contains("no bundle at"));
}

}  // namespace
