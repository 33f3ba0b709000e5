/*
 * Pins the numeric values of the tile enumerations by storing each one in a raw tile and decoding
 * it with MapData::DecodeTile, then compares the resulting bubble id with the table that BubbleId
 * answers from. If an enumerator were renumbered, level files would decode to other bubbles, and
 * these tests would fail. The last test checks BubbleId alone, with ids picked at and around the
 * limits of its ranges.
 */
#include "board/LevelEditorTypes.h"

#include <gtest/gtest.h>

#include "board/BubbleId.h"
#include "board/MapData.h"

namespace {

// The cell position does not enter the id, so any column and row will do.
int Id(const TileJsonInfo& tile) {
    return MapData::DecodeTile(tile, 0, 0).id;
}

// For B and BF the unset value is -1, because 0 is a real blocker; for C, C2 and PT it is 0.
TileJsonInfo Red() {
    return {static_cast<int>(ColorBubbleType::red), 0, 0, 0, -1, -1};
}

// Each enumeration stored in its tile field gives the bubble id or cover code the id table expects.
TEST(LevelEditorTypes, EnumerationsAreTheFileValuesOfTheBubbleIds) {
    // A plain colour's id is its stored value plus one, so red, stored as 2, becomes 3.
    for (const auto& [colour, id] : {std::pair{ColorBubbleType::green, 1},
                                     {ColorBubbleType::yellow, 2},
                                     {ColorBubbleType::red, 3},
                                     {ColorBubbleType::purple, 4},
                                     {ColorBubbleType::darkblue, 5},
                                     {ColorBubbleType::lightblue, 6}})
        EXPECT_EQ(Id({static_cast<int>(colour), 0, 0, 0, -1, -1}), id);

    for (const auto& [cover, code] : {std::pair{CoverType::green, 1},
                                      {CoverType::lightblue, 6},
                                      {CoverType::chain, 7},
                                      {CoverType::doublechain, 8},
                                      {CoverType::slime, 9},
                                      {CoverType::water, 10},
                                      {CoverType::ice, 11}}) {
        TileJsonInfo tile = Red();
        tile.C = static_cast<int>(cover);
        // A cover code takes two digits behind the colour id: red 3 under ice 11 gives 3 x 100 +
        // 11 = 311.
        EXPECT_EQ(Id(tile), 300 + code);
    }
    for (const auto& [cover, code] : {std::pair{CoverType2::chain, 7},
                                      {CoverType2::doublechain, 8},
                                      {CoverType2::slime, 9},
                                      {CoverType2::water, 10},
                                      {CoverType2::ice, 11}}) {
        // Without a first cover, C2 moves into the id, with its code six above the stored value:
        // chain 1 becomes 307. Once C holds a colour, that colour takes the place in the id (305)
        // and the stored C2 value travels in the record's second cover field.
        TileJsonInfo alone = Red();
        alone.C2 = static_cast<int>(cover);
        EXPECT_EQ(Id(alone), 300 + code);
        TileJsonInfo second = alone;
        second.C = static_cast<int>(CoverType::darkblue);
        EXPECT_EQ(MapData::DecodeTile(second, 0, 0), (CellRecord{0, 0, 305, static_cast<int>(cover)}));
    }
    // Possessions continue the cover codes, so a plane on red gives 312.
    for (const auto& [possession, code] : {std::pair{PossessionType::plane, 12},
                                           {PossessionType::mystery, 13},
                                           {PossessionType::spider, 14}}) {
        TileJsonInfo tile = Red();
        tile.PT = static_cast<int>(possession);
        EXPECT_EQ(Id(tile), 300 + code);
    }
    for (int b = 0; b < static_cast<int>(BlockerBubbleType::Max); ++b) {
        // Blockers begin at id 11, so B 0 gives 11. Max itself is one past the last kind and must
        // decode to an id without a kind.
        EXPECT_EQ(Id({-1, 0, 0, 0, b, -1}), b + 11);
        EXPECT_TRUE(BubbleId::HasKind(b + 11));
    }
    EXPECT_EQ(Id({-1, 0, 0, 0, static_cast<int>(BlockerBubbleType::Gold1), -1}), 20);
    EXPECT_FALSE(BubbleId::HasKind(Id({-1, 0, 0, 0, static_cast<int>(BlockerBubbleType::Max), -1})));
    // Benefic kinds lie 30 above their stored value, from 31 for the green dye to 41 for the
    // machine. None therefore lands on 30, which has no kind.
    for (int bf = static_cast<int>(BenificType::dyeGreen); bf <= static_cast<int>(BenificType::machine); ++bf)
        EXPECT_TRUE(BubbleId::HasKind(Id({-1, 0, 0, 0, -1, bf}))) << bf;
    EXPECT_EQ(Id({-1, 0, 0, 0, -1, static_cast<int>(BenificType::machine)}), 41);
    EXPECT_FALSE(BubbleId::HasKind(Id({-1, 0, 0, 0, -1, static_cast<int>(BenificType::None)})));
}

TEST(BubbleIdTable, KindsAndVictoryFollowTheIdTable) {
    for (const int id : {-1, 1, 7, 10, 11, 22, 31, 41, 101, 305, 414, 614, 1001, 1004, 1008, 1009})
        EXPECT_TRUE(BubbleId::HasKind(id)) << id;
    for (const int id : {0, 23, 30, 42, 100, 315, 999, 1000, 1005, 1007, 1010, 10913, -2})
        EXPECT_FALSE(BubbleId::HasKind(id)) << id;
    // Covered bubbles count as well as plain ones: 307 is red under a chain and blocks victory.
    // The second list holds kinds that can stay on the board when the level is won, along with 30,
    // which has no kind at all.
    for (const int id : {1, 20, 21, 22, 31, 37, 38, 39, 307, 612})
        EXPECT_TRUE(BubbleId::BlocksVictory(id)) << id;
    for (const int id : {11, 16, 17, 18, 19, 40, 41, 30}) EXPECT_FALSE(BubbleId::BlocksVictory(id)) << id;
}

}  // namespace
