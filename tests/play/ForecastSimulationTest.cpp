/*
 * Compares the forecast's floods, drop counts and groups per landing cell with a direct
 * reimplementation in the namespace naive, then pins single rules on small hand-made boards.
 * Bubbles are named by their index in the order they were added, and the expected lists are index
 * lists whose order matters. In the random test each flood serves as the popped members of a drop
 * count, and the groups of earlier landing cells are handed to each later one. The final test
 * covers the way a fish bubble turns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "ForecastBoardMaker.h"
#include "play/forecast/StrategyForcast.h"

namespace {

constexpr int kIce = 11;

std::vector<int> FloodFrom(const ForecastBoard& board, int root) {
    // The flood appends to the list it is given, so the root has to be in it beforehand.
    std::vector<int> members{root};
    StrategyForcast::GetCanEliminated(board, root, members, 0);
    return members;
}

int DropCount(const ForecastBoard& board, const std::vector<int>& members) {
    std::vector<BubbleSimulation> copy;
    return StrategyForcast::CaculateDropNumber(board, members, copy);
}

// The simulation in its direct form: every look-up scans the list, membership is searched, the
// drop count's copy is linked by comparing every pair of cells and popped copies are erased from it.
namespace naive {

using List = std::vector<ForecastBubble>;

int At(const List& list, GridCell cell) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].cell == cell) return static_cast<int>(i);
    }
    return -1;
}

bool Has(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Depth-first walk that appends an index before descending from it, so the order of members is
// part of the result. A neighbour is matched against the root's ID and not against b's, which
// keeps a two-coloured member from leading the group over to its second colour. The membership
// test also ends the recursion where links form a loop.
void Walk(const List& list, int root, int b, std::vector<int>& members) {
    for (const int m : list[static_cast<size_t>(b)].links) {
        const ForecastBubble& mb = list[static_cast<size_t>(m)];
        if (Has(members, m) || !mb.Accepts(list[static_cast<size_t>(root)].ID)) continue;
        // Ice is passed over on a step from the root but not barred: the walk may still take it in
        // from another member.
        if (mb.special == kIce && b == root) continue;
        members.push_back(m);
        if (mb.keepSpreading) Walk(list, root, m, members);
    }
}

// Runs the colour walk, then goes over the list by index while it changes. A member with ID 22
// appends its linked bubbles that are propRemovable; those are visited in turn, so another 22
// among them spreads as well. A flood begun on an ice-covered root comes back without that root.
std::vector<int> Flood(const List& list, int root) {
    std::vector<int> members{root};
    Walk(list, root, root, members);
    for (size_t i = 0; i < members.size();) {
        const ForecastBubble& b = list[static_cast<size_t>(members[i])];
        if (b.ID == 22) {
            for (const int n : b.links) {
                if (!Has(members, n) && list[static_cast<size_t>(n)].propRemovable) members.push_back(n);
            }
        }
        if (b.special == kIce) {
            members.erase(members.begin() + static_cast<long>(i));
            // The next member has moved into slot i, so i must stay or that member would be
            // skipped.
            continue;
        }
        ++i;
    }
    return members;
}

struct Sim {
    GridCell cell;
    int killNum = 0;
    std::vector<Sim*> links;
    bool mark = false;
};

// The mark is set before descending; links run both ways, so the recursion would not end
// otherwise.
void Mark(Sim* s) {
    s->mark = true;
    for (Sim* n : s->links) {
        if (!n->mark) Mark(n);
    }
}

// Counts what falls once members are popped: copy and link the board, take out the members without
// cover layers, mark what is still connected to row 0, and count the unmarked rest. A member that
// stays because of its layers is not counted, even when it hangs loose itself.
int Drop(const List& list, const std::vector<int>& members) {
    // Owns the copies apart from the list of those in play, so one erased from that list can still
    // be reached through the links of a member popped later.
    std::vector<std::unique_ptr<Sim>> store;
    for (const ForecastBubble& b : list)
        store.push_back(std::make_unique<Sim>(Sim{b.cell, b.killNum, {}, false}));
    std::vector<Sim*> copy;
    for (auto& s : store) copy.push_back(s.get());
    for (size_t i = 0; i < list.size(); ++i) {
        for (const GridCell linked : list[i].linkCells) {
            for (Sim* other : copy) {
                if (other->cell == linked) copy[i]->links.push_back(other);
            }
        }
    }
    std::vector<Sim*> popped;
    for (const int m : members) {
        for (Sim* s : copy) {
            if (s->cell == list[static_cast<size_t>(m)].cell) {
                popped.push_back(s);
                break;
            }
        }
    }
    for (Sim* p : popped) {
        if (p->killNum != 0) continue;
        for (Sim* n : p->links) {
            const auto it = std::find(n->links.begin(), n->links.end(), p);
            if (it != n->links.end()) n->links.erase(it);
        }
        const auto it = std::find(copy.begin(), copy.end(), p);
        if (it != copy.end()) copy.erase(it);
    }
    for (Sim* s : copy) {
        if (s->cell.y == 0 && !s->mark) Mark(s);
    }
    int drops = 0;
    for (Sim* s : copy) {
        if (!s->mark && std::find(popped.begin(), popped.end(), s) == popped.end()) ++drops;
    }
    return drops;
}

std::vector<std::pair<GridCell, std::vector<SameArea>>> Sites(const List& list,
                                                              const std::vector<GridCell>& cells, int limit) {
    std::vector<std::pair<GridCell, std::vector<SameArea>>> sites;
    for (const GridCell cell : cells) {
        std::vector<SameArea> groups;
        for (int side = 0; side < 6; ++side) {
            const GridCell n = SiteCell(cell, static_cast<BubbleSiteType>(side));
            if (n == kNoCell) continue;
            const int b = At(list, n);
            // Passes over empty cells, IDs from 1000 up, colourless bubbles and those above limit;
            // rows count downwards from 0, so y > limit means higher up.
            if (b < 0 || list[static_cast<size_t>(b)].ID >= 1000 ||
                !list[static_cast<size_t>(b)].HasColor() || list[static_cast<size_t>(b)].cell.y > limit)
                continue;
            SameArea g;
            g.ColorId = list[static_cast<size_t>(b)].colors[0];
            g.rootPos = cell;
            g.SameColorList = Flood(list, b);
            // A group already found from an earlier cell, or from another side of this one, is
            // dropped, so it belongs to the cell that met it first.
            bool seen = false;
            for (const auto& [c, earlier] : sites) {
                for (const SameArea& e : earlier) seen = seen || g.Equals(e);
            }
            for (const SameArea& e : groups) seen = seen || g.Equals(e);
            if (!seen) groups.push_back(g);
        }
        sites.emplace_back(cell, groups);
    }
    return sites;
}

}  // namespace naive

// A ragged random board of `rows` rows with every kind rule the simulation reads.
ForecastBoardMaker RandomBoard(std::mt19937& rng, int rows) {
    ForecastBoardMaker maker;
    std::uniform_int_distribution<int> pct(0, 99);
    std::uniform_int_distribution<int> colour(1, 4);  // few colours: big groups
    for (int r = 0; r < rows; ++r) {
        for (int x = 0; x < RowWidth(-r); ++x) {
            if (pct(rng) < 15) continue;
            // Add has linked the bubble by now, so the changes of kind below leave the links
            // alone. The reference holds until the next Add, which may move the vector's storage.
            ForecastBubble& b = maker.Add(x, -r, colour(rng));
            // One draw picks the kind: 0-7 ice, 8-13 chain, 14-17 bomb blocker, 18-21 stopper,
            // 22-25 not removable, 26-29 two colours, 30-32 no colour; 33-99 leave the bubble
            // plain.
            const int kind = pct(rng);
            if (kind < 8) {  // ice cover
                b.special = kIce;
                b.propRemovable = false;
                b.fishGivesWay = false;
            } else if (kind < 14) {  // chains: layers left
                b.killNum = 1 + pct(rng) % 2;
            } else if (kind < 18) {  // a bomb blocker that takes a colour
                b.ID = 22;
                b.keepSpreading = false;
            } else if (kind < 22) {  // stops the flood
                b.keepSpreading = false;
            } else if (kind < 26) {  // a prop cannot remove it
                b.propRemovable = false;
            } else if (kind < 30) {  // two colours
                b.colors[1] = colour(rng);
            } else if (kind < 33) {  // no colour at all
                b.colors[0] = -1;
                b.containColor = -1;
                b.ID = 17;
            }
        }
    }
    return maker;
}

// The empty cells next to bubbles, top rows first.
std::vector<GridCell> EmptyCellsNextToBubbles(const ForecastBoard& board, int rows) {
    std::vector<GridCell> cells;
    // Bubbles fill rows 0 to -(rows - 1), so going down to -rows takes in the landing cells below
    // the lowest row.
    for (int y = 0; y >= -rows; --y) {
        for (int x = 0; x < RowWidth(y); ++x) {
            if (board.At({x, y}) != ForecastBoard::kNone) continue;
            for (int side = 0; side < 6; ++side) {
                if (board.BySite({x, y}, static_cast<BubbleSiteType>(side)) != ForecastBoard::kNone) {
                    cells.push_back({x, y});
                    break;
                }
            }
        }
    }
    return cells;
}

TEST(ForecastSimulationTest, GroupsFloodsAndDropCountsEqualTheDirectFormOnRandomBoards) {
    // The fixed seed repeats the same boards with one standard library; another may turn the same
    // numbers into other boards, as the distributions are not laid down exactly.
    std::mt19937 rng(20261227);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const int rows = 3 + round % 12;
        const ForecastBoardMaker maker = RandomBoard(rng, rows);
        const ForecastBoard board = maker.Build();
        for (int i = 0; i < board.size(); ++i) {
            ASSERT_EQ(board.At(board[i].cell), naive::At(maker.bubbles, board[i].cell));
            const std::vector<int> flood = FloodFrom(board, i);
            ASSERT_EQ(flood, naive::Flood(maker.bubbles, i)) << "root " << i;
            ASSERT_EQ(DropCount(board, flood), naive::Drop(maker.bubbles, flood)) << "root " << i;
        }
        const std::vector<GridCell> cells = EmptyCellsNextToBubbles(board, rows);
        // 0 shuts no row out. With -4 a board of 3 rows has nothing low enough and gives empty
        // lists throughout, while one of 6 rows keeps its rows -4 and -5.
        const int limit = round % 3 == 0 ? -4 : 0;
        const auto expected = naive::Sites(maker.bubbles, cells, limit);
        SiteTable sites;
        // Each call gets the table built so far, where it finds the groups of earlier cells, so
        // the cells must come in the same order as for expected.
        for (const GridCell cell : cells)
            sites.emplace_back(cell, StrategyForcast::GetColorDestoryListBySite(board, cell, limit, sites));
        ASSERT_EQ(sites.size(), expected.size());
        for (size_t s = 0; s < sites.size(); ++s) {
            ASSERT_EQ(sites[s].second.size(), expected[s].second.size()) << "cell " << s;
            for (size_t g = 0; g < sites[s].second.size(); ++g) {
                EXPECT_EQ(sites[s].second[g].ColorId, expected[s].second[g].ColorId);
                EXPECT_EQ(sites[s].second[g].SameColorList, expected[s].second[g].SameColorList);
                EXPECT_EQ(sites[s].second[g].rootPos, cells[s]);
            }
        }
    }
}

// Row 0: 1 1 2 . 3.
struct SmallBoard : ForecastBoardMaker {
    // These take indices 0 to 3 and leave column 3 open, so the first bubble a test adds is index
    // 4.
    SmallBoard() {
        Add(0, 0, 1);
        Add(1, 0, 1);
        Add(2, 0, 2);
        Add(4, 0, 3);
    }
};

TEST(ForecastSimulationTest, AGroupTouchingTwoLandingCellsBelongsToTheFirst) {
    SmallBoard maker;
    maker.Add(0, -1, 1);  // below both colour-1 bubbles
    const ForecastBoard board = maker.Build();
    SiteTable sites;
    // From (1, -1) the left neighbour, index 4, starts the flood 4, 0, 1. Bubble 1 touches that
    // cell too, and its flood 1, 0, 4 counts as the same group although the order differs.
    for (const GridCell cell : {GridCell{1, -1}, GridCell{0, -2}}) {
        sites.emplace_back(cell, StrategyForcast::GetColorDestoryListBySite(board, cell, 0, sites));
    }
    ASSERT_EQ(sites[0].second.size(), 2u) << "the colour-1 group and the colour-2 bubble";
    EXPECT_EQ(sites[0].second[0].ColorId, 1);
    EXPECT_EQ(sites[0].second[0].SameColorList, (std::vector<int>{4, 0, 1}));
    EXPECT_EQ(sites[0].second[1].ColorId, 2);
    EXPECT_TRUE(sites[1].second.empty()) << "reached again from the second cell";
}

TEST(ForecastSimulationTest, ATwoColourNeighbourStartsAGroupOfItsFirstColourOnly) {
    SmallBoard maker;
    ForecastBubble& two = maker.Add(3, 0, 3);
    two.colors = {3, 2, -1, -1, -1, -1};
    const ForecastBoard board = maker.Build();
    // Index 4 is the bubble at (3, 0). Its flood takes in (4, 0), index 3, but not the colour-2
    // bubble at (2, 0), though 2 is its second colour.
    const std::vector<SameArea> groups = StrategyForcast::GetColorDestoryListBySite(board, {3, -1}, 0, {});
    ASSERT_EQ(groups.size(), 1u) << "the colour-3 bubble at (4, 0) joins the same group";
    EXPECT_EQ(groups[0].ColorId, 3);
    EXPECT_EQ(groups[0].SameColorList, (std::vector<int>{4, 3}));
}

TEST(ForecastSimulationTest, IceCoveredMembersAreLeftOutButTheFloodPassesThroughThem) {
    // Row 0: ice, root, 1, ice, ice, 1 (all colour 1).
    ForecastBoardMaker maker;
    maker.Add(0, 0, 1).special = kIce;
    for (int x : {1, 2}) maker.Add(x, 0, 1);
    // Indices equal columns here. The walk goes 1, 2, 3, 4, 5; 3 and 4 are reached from members
    // other than the root, so they join first and are removed afterwards.
    for (int x : {3, 4}) maker.Add(x, 0, 1).special = kIce;
    maker.Add(5, 0, 1);
    EXPECT_EQ(FloodFrom(maker.Build(), 1), (std::vector<int>{1, 2, 5}))
        << "the root's ice-covered neighbour never joins; the two reached further on join, carry the "
           "walk on and leave again";
}

TEST(ForecastSimulationTest, ABombBlockerInAGroupBringsInWhatAPropCanRemove) {
    ForecastBoardMaker maker;
    maker.Add(0, 0, 1);
    ForecastBubble& bomb = maker.Add(1, 0, 1);
    bomb.ID = 22;
    bomb.keepSpreading = false;
    maker.Add(2, 0, 5);                         // removable by a prop
    maker.Add(1, -1, 6).propRemovable = false;  // a diamond blocker, say
    maker.Add(0, -1, 1).keepSpreading = false;  // joins by colour
    const ForecastBoard board = maker.Build();
    // The colour walk collects 0, 1 and 4; the blocker at index 1 then appends 2 and passes over
    // 3.
    EXPECT_EQ(FloodFrom(board, 0), (std::vector<int>{0, 1, 4, 2}));
}

TEST(ForecastSimulationTest, DropCountsKeepMembersWithCoverLayersHolding) {
    // Row 0: 1; row -1: 2 (chain or not); row -2: 3 3.
    for (const int layers : {0, 1}) {
        ForecastBoardMaker maker;
        maker.Add(0, 0, 1);
        maker.Add(0, -1, 2).killNum = layers;
        maker.Add(0, -2, 3);
        maker.Add(1, -2, 3);
        const ForecastBoard board = maker.Build();
        // Without layers the middle bubble goes and the two under it fall. With one layer it stays
        // linked to (0, 0) and holds them.
        EXPECT_EQ(DropCount(board, {1}), layers == 0 ? 2 : 0) << "layers " << layers;
    }
}

TEST(ForecastSimulationTest, TheSimulationCopyLinksCopiesByCellAndMarksWhatHangsFromAStart) {
    // Row 0: 1, 2 (a chain); row -1: 3 under both, a blocker to the fish; (5, -3) alone.
    ForecastBoardMaker maker;
    maker.Add(0, 0, 1);
    maker.Add(1, 0, 2).killNum = 1;
    maker.Add(0, -1, 3).fishGivesWay = false;
    maker.Add(5, -3, 4);
    const ForecastBoard board = maker.Build();
    std::vector<BubbleSimulation> copy(9);  // the room of an earlier, larger board
    // Leftovers that CloneBubbleList has to clear: a set mark, and a link to an entry that is gone
    // once the copy shrinks to four.
    copy[0].isSafetyBubble = true;
    copy[0].linkedBubbles = {&copy[8]};
    StrategyForcast::CloneBubbleList(board, copy);
    ASSERT_EQ(copy.size(), 4u);
    const BubbleSimulation& chain = copy[1];
    EXPECT_EQ((std::array{chain.ID, chain._positionX, chain._positionY, chain.killNum}),
              (std::array{2, 1, 0, 1}));
    EXPECT_TRUE(copy[0].canDestroy);
    EXPECT_FALSE(copy[2].canDestroy);
    EXPECT_EQ(copy[0].linkedBubbles, (std::vector<BubbleSimulation*>{&copy[1], &copy[2]}));
    EXPECT_EQ(copy[2].linkedBubbles, (std::vector<BubbleSimulation*>{&copy[0], &copy[1]}));
    EXPECT_TRUE(copy[3].linkedBubbles.empty());

    EXPECT_EQ(StrategyForcast::TransformBubbleSimulation(board, copy, {3, 1}),
              (std::vector<BubbleSimulation*>{&copy[3], &copy[1]}));

    StrategyForcast::GetConnectedBubbleForDorp(copy[2]);
    // From copy[2] the marks reach copies 0 and 1; copy 3 has no links and stays unmarked.
    for (size_t i = 0; i < copy.size(); ++i) EXPECT_EQ(copy[i].isSafetyBubble, i != 3) << i;
    StrategyForcast::CloneBubbleList(board, copy);
    EXPECT_TRUE(std::ranges::none_of(copy, &BubbleSimulation::isSafetyBubble)) << "marks start clear";
}

TEST(ForecastSimulationTest, NeighboursHighAboveTheLowestRowsStartNoGroup) {
    ForecastBoardMaker maker;
    maker.Add(0, 0, 1);
    maker.Add(5, -12, 2);
    const ForecastBoard board = maker.Build();
    // The lowest row is -12, so the limit of -4 admits neighbours from row -4 down: (0, 0) is too
    // high, (5, -12) is not.
    const int limit = -12 + 8;
    EXPECT_TRUE(StrategyForcast::GetColorDestoryListBySite(board, {1, 0}, limit, {}).empty());
    EXPECT_EQ(StrategyForcast::GetColorDestoryListBySite(board, {4, -12}, limit, {}).size(), 1u);
}

TEST(ForecastSimulationTest, ThePufferFishGoesWhereMoreWouldGoAndRightOnATie) {
    constexpr int kFish = 37;
    // Row 0 full of colour 1, the fish under column 5.
    const auto board = [] {
        ForecastBoardMaker maker;
        for (int x = 0; x < 11; ++x) maker.Add(x, 0, 1);
        maker.Add(5, -1, 2).ID = kFish;
        return maker.Build();
    };
    const ForecastBoard tie = board();
    // Index 5 stands twice, once from the climb and once from the run along row 0. The other way
    // runs through 6 to 10 instead, also eight entries, and the tie answers 2.
    EXPECT_EQ(StrategyForcast::GetAirDumFishPathBubbles(tie, {5, -1}, true, 5),
              (std::vector<int>{11, 5, 5, 4, 3, 2, 1, 0}))
        << "up the column to row 0, then along row 0 from the fish's column";
    EXPECT_EQ(StrategyForcast::AirDumFishDirection(tie, {5, -1}, 5), 2) << "8 bubbles each way";

    ForecastBoardMaker leaning;
    for (int x = 0; x < 11; ++x) leaning.Add(x, 0, 1);
    leaning.Add(5, -1, 2).ID = kFish;
    leaning.Add(1, -1, 4);  // falls once columns 0-5 of row 0 are gone
    // 1 is the way towards column 0, which brings down the bubble at (1, -1) as well; the other
    // way leaves columns 1 and 2 to hold it.
    EXPECT_EQ(StrategyForcast::AirDumFishDirection(leaning.Build(), {5, -1}, 5), 1);

    ForecastBoardMaker even;
    even.Add(5, -2, 2).ID = kFish;
    EXPECT_EQ(StrategyForcast::AirDumFishDirection(even.Build(), {5, -2}, 5), 2) << "nothing either way";

    ForecastBoardMaker blocked;
    for (int x = 0; x < 11; ++x) blocked.Add(x, 0, 1);
    blocked.Add(5, -1, 1).fishGivesWay = false;
    blocked.Add(5, -2, 2).ID = kFish;
    blocked.Add(3, -2, 4);
    blocked.Add(3, -1, 4);  // holds (3, -2) to row 0
    const ForecastBoard b = blocked.Build();
    EXPECT_EQ(StrategyForcast::GetAirDumFishPathBubbles(b, {5, -2}, true, 5), (std::vector<int>{12, 13}))
        << "stops under the blocker and turns along the fish's own row";
    // Towards column 0 the run meets (3, -2); on the other side the fish's row is empty.
    EXPECT_EQ(StrategyForcast::AirDumFishDirection(b, {5, -2}, 5), 1);
}

}  // namespace
