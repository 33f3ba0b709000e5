/*
 * Loads the shipped settings, sprites, effects and templates through the game's own accessors and
 * checks that they are complete. Two records are also read straight from their JSON in the source
 * tree, so that what the game loaded can be compared with what the file says. The other tests pin
 * list lengths and resolve each reference, naming the entry, path or icon that came back null.
 * Each test first creates a BoardFixture and keeps it until its end, as the accessors are used
 * while it is alive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/BubbleColor.h"
#include "board/BubbleSetting.h"
#include "board/EffectList.h"
#include "board/GameLayout.h"
#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "data/tables/BubbleConfig.h"
#include "data/tables/PropsConfig.h"
#include "platform/core/SourceDir.h"
#include "platform/data/Files.h"
#include "platform/data/Resources.h"
#include "platform/json/Json.h"
#include "platform/json/JsonRecord.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

// The editor records as shipped in assets/Resources.
namespace {

namespace fs = std::filesystem;

// Reads from the source directory, so the working directory of the test run does not matter. A
// missing file and text that does not parse both come back as a default Json, which callers tell
// apart from a record by asserting is_object.
platform::Json ReadAsset(const std::string& path) {
    const auto text = platform::ReadFileBytes(fs::path(BUBBLES_SOURCE_DIR) / "assets/Resources" / path);
    if (!text) return {};
    return platform::ParseJson(*text).value_or(platform::Json());
}

// The asset names exactly the record's fields and reads back to the record's own defaults.
template <class T>
void ExpectDefaults(const std::string& path, const T& loaded) {
    const platform::Json asset = ReadAsset(path);
    const platform::Json defaults = platform::ToJson(T{});
    // A fatal assertion leaves only this helper; the test that called it carries on.
    ASSERT_TRUE(asset.is_object()) << path;
    for (const auto& [key, value] : asset.items()) EXPECT_TRUE(defaults.contains(key)) << path << ": " << key;
    // The loop above rejects names the record does not have, and the equal size rejects omitted
    // ones. With five fields, an asset naming four of them passes the loop and fails here.
    EXPECT_EQ(asset.size(), defaults.size()) << path;
    EXPECT_EQ(platform::ToJson(loaded), defaults) << path;
}

TEST(ShippedRecordsTest, LayersHoldTheDefaultsOfANewRecord) {
    const BoardFixture fixture;
    ExpectDefaults("Data/GameLayout.json", GameLayout::Ins());
}

// The tuning ships in the level bundle, read first, and as the built-in resource for the editor and
// local-resources runs: the same record in both, naming only the record's fields.
TEST(ShippedRecordsTest, TheTuningShipsAsOneRecordInTheBundleAndTheResources) {
    const BoardFixture fixture;
    const platform::Json resource = ReadAsset("Data/GameSetting.json");
    const auto bundleText = platform::ReadFileBytes(
        fs::path(BUBBLES_SOURCE_DIR) / "assets/StreamingAssets/AssetBundles/Local/levels/GameSetting.json");
    ASSERT_TRUE(bundleText);
    // Both sides are compared after parsing, so the two files may differ in layout but not in a
    // value.
    EXPECT_EQ(platform::ParseJson(*bundleText).value_or(platform::Json()), resource);
    const platform::Json fields = platform::ToJson(GameSetting{});
    // Rules out the case where both files fail to parse and compare equal as default values.
    ASSERT_TRUE(resource.is_object());
    for (const auto& [key, value] : resource.items()) EXPECT_TRUE(fields.contains(key)) << key;
    // The loaded record is written back and must equal the file, so a field left out of the file
    // shows up here although the loop above checks only for surplus names.
    EXPECT_EQ(platform::ToJson(GameSetting::Ins()), resource);
    EXPECT_GT(GameSetting::Ins().BubbleSpeed, GameSetting{}.BubbleSpeed) << "tuned for play";
}

TEST(ShippedRecordsTest, BubbleSpritesHaveTheirLengthsAndAreAllFound) {
    const BoardFixture fixture;
    const BubbleSetting& setting = BubbleSetting::Ins();
    // Codes and ids select entries by position, so a list that grows or shrinks needs its count
    // changed here together with the code that indexes it.
    EXPECT_EQ(setting.BubbleSprites.size(), 7U);  // six colours and the universal bubble
    EXPECT_EQ(setting.BubbleSpecials.size(), 12U);
    EXPECT_EQ(setting.BubbleCovers.size(), 14U);  // cover codes 1 to 14
    EXPECT_EQ(setting.BubbleProps.size(), 9U);    // 1001 to 1009
    EXPECT_EQ(setting.HighSprites.size(), 2U);
    EXPECT_EQ(setting.DeyBubbleWaterSprites.size(), 6U);
    EXPECT_EQ(setting.MysterySprites.size(), 6U);
    EXPECT_EQ(setting.MachineSprites.size(), 6U);

    // The lists are taken by address to avoid copies and to share one loop. The aim dots are among
    // them, so their entry for no colour needs a sprite too.
    for (const auto* list :
         {&setting.BubbleSprites, &setting.BubbleSpecials, &setting.BubbleCovers, &setting.BubbleProps,
          &setting.HighSprites, &setting.DeyBubbleWaterSprites, &setting.MysterySprites,
          &setting.MachineSprites, &BubbleColor::Ins().sprites, &GlobalData::PropIconSprites().spriteTags}) {
        for (std::size_t i = 0; i < list->size(); ++i) EXPECT_NE((*list)[i], nullptr) << "entry " << i;
    }
}

TEST(ShippedRecordsTest, EveryEffectDrawsItsOwnSpriteAndOneShotsBurst) {
    const BoardFixture fixture;
    for (const EffectM& effect : EffectList::Ins().pss) {
        const auto root = effect.ps.Get();
        ASSERT_NE(root, nullptr) << effect.name;
        const auto* renderer = root->GetComponent<platform::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr) << effect.name;
        ASSERT_NE(renderer->sprite(), nullptr) << effect.name;
        // Ties the effect's name to its sprite's name; renaming one without the other fails.
        EXPECT_EQ(renderer->sprite()->name(), effect.name);
        // A particle system is optional, and an effect without one is complete with its sprite.
        // Where there is one it must not loop and must emit something, or the effect would never
        // end or never show.
        if (const auto* burst = root->GetComponent<platform::ParticleSystem>()) {
            EXPECT_FALSE(burst->loop()) << effect.name;
            EXPECT_GT(burst->burstCount(), 0) << effect.name;
        }
    }
    // The check in the loop is skipped for effects without particles, so this one is required by
    // name to have them.
    const auto drop = EffectList::GetPs(EffectDef::Drop)->ps.Get();
    EXPECT_NE(drop->GetComponent<platform::ParticleSystem>(), nullptr) << "a pop or drop bursts";
}

TEST(ShippedRecordsTest, ColoursCoverEveryColourAndPropAndTheirTemplatesLoad) {
    const BoardFixture fixture;
    const BubbleColor& colors = BubbleColor::Ins();
    EXPECT_EQ(colors.colors.size(), 6U);
    EXPECT_EQ(colors.sprites.size(), 8U);  // the aim dots: none, six colours, universal
    // One more than the colours, as in BubbleSprites, while the two prop lists match the nine
    // entries of BubbleProps.
    EXPECT_EQ(colors.trails.size(), 7U);
    EXPECT_EQ(colors.propsTrails.size(), 9U);
    EXPECT_EQ(colors.propsSelect.size(), 9U);
    // Collects the references in one list so that a single loop resolves them and reports the path
    // of any that does not load.
    std::vector<platform::TemplateRef> templates = colors.trails;
    templates.insert(templates.end(), colors.propsTrails.begin(), colors.propsTrails.end());
    templates.insert(templates.end(), colors.propsSelect.begin(), colors.propsSelect.end());
    templates.push_back(BubbleSetting::Ins().TheBubbleBoard);
    templates.push_back(BubbleSetting::Ins().TheBubbleHolder);
    for (const platform::TemplateRef& ref : templates) EXPECT_NE(ref.Get(), nullptr) << ref.path();
}

TEST(ShippedRecordsTest, TheBubbleHolderHasTheChildrenABubbleFinds) {
    const BoardFixture fixture;
    const auto holder = BubbleSetting::Ins().TheBubbleHolder.Get();
    ASSERT_NE(holder, nullptr);
    // The paths are looked up from the holder's root, so renaming a child or moving a cover out
    // from under "Bubble" breaks the lookup even if the object still exists.
    for (const char* path :
         {"Bubble", "Bubble/CoversBubble", "Bubble/CoversBubble2", "Broken", "HighLight"}) {
        EXPECT_NE(holder->Find(path), nullptr) << path;
    }
}

// Both tables resolve their icons through the same lookup, so an icon name added to either needs a
// matching sprite there.
TEST(ShippedRecordsTest, EveryPropAndBubbleKindIconOfTheTablesIsThere) {
    const BoardFixture fixture;
    for (const PropsConfig& row : PropsConfig::Datas())
        EXPECT_NE(GlobalData::GetPropIcon(row.Icon), nullptr) << row.Icon;
    for (const BubbleConfig& row : BubbleConfig::Datas()) {
        EXPECT_NE(GlobalData::GetPropIcon(row.Icon), nullptr) << row.Icon;
    }
}

}  // namespace
