/*
 * Builds tiles, levels and a grid in memory and checks the level editor's data model against fixed
 * expectations, with no files involved. Small tile helpers feed most of the tests, which cover
 * possession against covers, level equality, the staggered grid, the colour index and the
 * statistics texts. The tests share no state. Several of them change one object step by step, so
 * the order of the assertions within a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/ColorReplaceData.h"
#include "board/Level.h"
#include "board/LevelInfo.h"
#include "board/StatisticalData.h"
#include "board/TileInfo.h"

namespace {

using TilePtr = std::shared_ptr<TileInfo>;

TilePtr BubbleTile(ColorBubbleType colour, CoverType cover = CoverType::None) {
    auto tile = std::make_shared<BubbleTileInfo>();
    tile->Type = colour;
    tile->CoverType = cover;
    return tile;
}
// The tile classes keep their kind under different names, so the branch is chosen at compile time:
// BenificTileInfo has type, while the others passed here have BubbleType. A further tile class
// must offer BubbleType or get a branch of its own.
template <class T, class V>
TilePtr Tile(V value) {
    auto tile = std::make_shared<T>();
    if constexpr (std::is_same_v<T, BenificTileInfo>) {
        tile->type = value;
    } else {
        tile->BubbleType = value;
    }
    return tile;
}

TEST(LevelEditorModel, APossessionLeavesNoRoomForCovers) {
    BubbleTileInfo tile;
    tile.CoverType = CoverType::darkblue;
    tile.CoverType2 = CoverType2::chain;
    // Setting None must leave both covers as they are; the same call with spider then clears both.
    // Starting with the two covers filled is what makes the clearing visible.
    tile.SetPossessionType(PossessionType::None);
    EXPECT_EQ(tile.CoverType, CoverType::darkblue);
    tile.SetPossessionType(PossessionType::spider);
    EXPECT_EQ(tile.PossessionType(), PossessionType::spider);
    EXPECT_EQ(tile.CoverType, CoverType::None);
    EXPECT_EQ(tile.CoverType2, CoverType2::None);
}

TEST(LevelEditorModel, LevelInfoStrategiesCountsAndEquality) {
    // Only a single capital letter from A to E has an index, 1 to 5. Lower case, longer text, the
    // empty string and later letters give 0.
    for (const auto& [text, index] :
         {std::pair{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 5}, {"F", 0}, {"a", 0}, {"", 0}, {"AB", 0}})
        EXPECT_EQ(LevelInfo::GetStrategyIndex(text), index) << text;

    LevelRow row;
    EXPECT_EQ(row.GetCount(), 0);
    // The null cell is a gap in the row and is not counted, so three cells give 2.
    row.Tiles = {BubbleTile(ColorBubbleType::red), nullptr, BubbleTile(ColorBubbleType::green)};
    EXPECT_EQ(row.GetCount(), 2);

    const LevelInfo defaults;
    EXPECT_EQ(defaults.CoinReward, 3);
    EXPECT_EQ(defaults.DifficultyProbability, 1);
    EXPECT_EQ(defaults.CloneAsset(), nullptr);
    LevelInfo level;
    level.Tiles = std::vector<LevelRow>{row};
    level.FixedTiles = std::vector<TilePtr>{};
    LevelInfo other = level;
    // FixedTiles stays an empty list on both sides here. Equality asks whether each side has the
    // list, so an empty list differs from an absent one, as the reset below shows.
    other.Tiles = std::vector<LevelRow>{};  // other contents
    other.Strategy = 4;
    EXPECT_TRUE(level.IsEquals(other)) << "contents and strategy are not compared";
    other.FixedTiles.reset();
    EXPECT_FALSE(level.IsEquals(other)) << "a list on one side only";
    // Copying level again removes the earlier differences, so each following mismatch comes from a
    // single changed field.
    other = level;
    other.IsDifficultyLevel = true;
    EXPECT_FALSE(level.IsEquals(other));
    other = level;
    other.CoinReward = 5;
    EXPECT_FALSE(level.IsEquals(other));
}

TEST(LevelEditorModel, TheGridHasAlternatingRowsAndAFullRowBelow) {
    Level level(3, 11);
    EXPECT_EQ(level.Rows, 3);
    EXPECT_EQ(level.evenWidth, 11);
    EXPECT_EQ(level.oddWidth, 10);
    // Three rows are stored as four: widths 11, 10, 11, then one more of 11. That last row has odd
    // index 3 but full width, unlike row 1.
    ASSERT_EQ(level.Tiles.size(), 4u);
    EXPECT_EQ(level.Tiles[0].size(), 11u);
    EXPECT_EQ(level.Tiles[1].size(), 10u);
    EXPECT_EQ(level.Tiles[2].size(), 11u);
    EXPECT_EQ(level.Tiles[3].size(), 11u);
    EXPECT_EQ(level.ToString(), "OOOOOOOOOOO\nOOOOOOOOOO\nOOOOOOOOOOO\nOOOOOOOOOOO\n");
    EXPECT_EQ(level.GetGround(), -1);

    // The grid only stores and compares bubble references; a stand-in address serves.
    alignas(std::max_align_t) unsigned char token[16];
    Bubble* bubble = reinterpret_cast<Bubble*>(token);
    level.Tiles[1][9] = bubble;
    level.Tiles[3][0] = bubble;  // the row below Rows is not ground
    EXPECT_EQ(level.GetTile(1, 9), bubble);
    // Row 1 has 10 cells, so column 10 lies outside it although an even row would have that
    // column.
    EXPECT_EQ(level.GetTile(1, 10), nullptr);
    EXPECT_EQ(level.GetTile(3, 0), nullptr) << "outside Rows";
    EXPECT_EQ(level.GetTile(-1, 0), nullptr);
    // The ground is the lowest row holding a bubble, counted within Rows, or -1 on an empty grid.
    // Here it is row 1, since the bubble in row 3 is still out of range.
    EXPECT_EQ(level.GetGround(), 1);
    EXPECT_TRUE(level.IsValidTile(1, 9));
    EXPECT_FALSE(level.IsValidTile(1, 10));
    EXPECT_TRUE(level.IsValidTile(40, 10)) << "only the column is tested";
    EXPECT_FALSE(level.IsValidTile(0, -1));

    // Rows grows from 3 to 5, which brings the former extra row 3 into range. Its bubble becomes
    // readable, the ground moves from 1 to 3, and the text shows row 3 still 11 cells wide.
    level.AddBottomRow();
    EXPECT_EQ(level.Rows, 5);
    EXPECT_EQ(level.GetTile(3, 0), bubble);
    EXPECT_EQ(level.GetGround(), 3);
    EXPECT_EQ(level.ToString(), "OOOOOOOOOOO\nOOOOOOOOOX\nOOOOOOOOOOO\nXOOOOOOOOOO\nOOOOOOOOOOO\n");
}

TEST(LevelEditorModel, ColourIndexListsTheTilesOfEachColour) {
    const TilePtr redOnBlue = BubbleTile(ColorBubbleType::red, CoverType::darkblue);
    const TilePtr green = BubbleTile(ColorBubbleType::green, CoverType::chain);
    const TilePtr sniper = Tile<BlockerTileInfo>(BlockerBubbleType::sniper_lightblue);
    const TilePtr metal = Tile<BlockerTileInfo>(BlockerBubbleType::metal);
    const TilePtr dye = Tile<BenificTileInfo>(BenificType::dyeGreen);
    const TilePtr machine = Tile<BenificTileInfo>(BenificType::machine);
    const TilePtr booster = Tile<BoosterTileInfo>(BoosterBubbleType::ColorBomb);
    const TilePtr preset = BubbleTile(ColorBubbleType::yellow);
    LevelInfo level;
    level.Number = 12;
    LevelRow first, second;
    first.Tiles = {redOnBlue, nullptr, sniper, metal};
    second.Tiles = {dye, machine, booster, green};
    level.Tiles = std::vector<LevelRow>{first, second};
    // The sniper stands in both lists on purpose: it must turn up under lightblue_o from the rows,
    // yet not under lightblue_p from the presets.
    level.FixedTiles = std::vector<TilePtr>{preset, sniper};

    const ColorReplaceData data = ColorReplaceData::GetColorReplaceData(level);
    using Tiles = ColorReplaceData::Tiles;
    // The suffix tells how a tile came by its colour: _b for a bubble's own colour, _d for a
    // colour used as cover, _o for a coloured blocker, _g for a dye and _p for a preset. One tile
    // can be in two lists, as redOnBlue is in red_b and darkblue_d.
    EXPECT_EQ(data.levelInfo.Number, 12);
    EXPECT_EQ(data.red_b, Tiles{redOnBlue});
    EXPECT_EQ(data.darkblue_d, Tiles{redOnBlue}) << "the second colour, whatever its own";
    EXPECT_EQ(data.lightblue_o, Tiles{sniper});
    EXPECT_EQ(data.green_g, Tiles{dye});
    EXPECT_EQ(data.green_b, Tiles{green});
    EXPECT_TRUE(data.green_d.empty()) << "a chain is no colour";
    EXPECT_EQ(data.yellow_p, Tiles{preset});
    EXPECT_TRUE(data.lightblue_p.empty()) << "only bubble tiles are preset colours";
    for (const Tiles* list : {&data.purple_b, &data.purple_o, &data.purple_g, &data.yellow_b, &data.red_o})
        EXPECT_TRUE(list->empty());

    EXPECT_TRUE(ColorReplaceData::GetColorReplaceData(LevelInfo{}).green_b.empty()) << "no lists, nothing";
}

TEST(LevelEditorModel, StatisticsReportTexts) {
    // Each counter that is set gets a different value, so a number printed behind the wrong label
    // would fail. Flash, for example, is the 4 behind 雷击球. Counters left at zero are printed too.
    StatisticalData stats;
    stats.green = 3;
    stats.lightBlue = 1;
    stats.stone = 2;
    stats.flash = 4;
    stats.plane = 5;
    stats.spider = 6;
    EXPECT_EQ(stats.GetAllColorData(), "绿色,3;黄色,0;红色,0;紫色,0;蓝色,0;浅蓝色,1;");
    EXPECT_EQ(
        stats.GetAllFunction(),
        "双色球,0;石头,2;单锁链,0;黑洞,0;钻石,0;双层锁链,0;史莱姆,0;水球,0;冰球,0;狙击球,0;金币,0;炸弹,0;"
        "染色球,0;气鼓鱼,0;变化球,0;雷击球,4;飞机球,5神秘球,0镜像球,0机械球,0蜘蛛球,6");
}

}  // namespace
