/*
 * Works out same-colour groups and falls on a ForecastBoard. Groups next to a landing cell come
 * from a flood over list positions, settled by the shared group rules. Falls are counted on a
 * separate linked copy, where members are taken out and whatever is still reachable from row 0 is
 * marked as held. The puffer fish's direction applies that count to its two paths. The only state
 * carried between calls is the copy buffer a caller lends, which each count rebuilds.
 */
#include "play/forecast/ForecastSimulation.h"

#include <algorithm>
#include <array>

#include "board/GlobalData.h"
#include "board/grid/GroupRules.h"

namespace {

using group_rules::Entry;

// A flood from `root` over the forecast's bubbles (list positions): membership is a flag per bubble.
// Every member's root is the flood's root, so the colour asked is the root's.
struct FloodView {
    using Node = int;
    const ForecastBoard& board;
    int root;
    int condition;
    std::vector<char> isMember;

    FloodView(const ForecastBoard& b, int r, int c, const std::vector<int>& members)
        : board(b), root(r), condition(c), isMember(static_cast<size_t>(b.size()), 0) {
        for (const int m : members) isMember[static_cast<size_t>(m)] = 1;
    }
    static bool Present(int /*b*/) { return true; }
    std::size_t LinkCount(int b) const { return board[b].links.size(); }
    int Link(int b, std::size_t i) const { return board[b].links[i]; }
    int ID(int b) const { return board[b].ID; }
    int Special(int b) const { return board[b].special; }
    bool Marked(int b) const { return isMember[static_cast<size_t>(b)] != 0; }
    void Reach(int /*from*/, int n) { isMember[static_cast<size_t>(n)] = 1; }
    void Unmark(int b) { isMember[static_cast<size_t>(b)] = 0; }
    Entry Admits(int /*from*/, int n) const {
        return condition != 0 || board[n].Accepts(board[root].ID) ? Entry::Join : Entry::Skip;
    }
    bool KeepsSpreading(int b) const { return board[b].keepSpreading; }
    bool PropRemovable(int b) const { return board[b].propRemovable; }
};

// The hold walk of the drop count from one copy, through the copies' links.
struct SimulationHold {
    using Node = BubbleSimulation*;
    // The walk gets a top list of just this copy, and IsTop accepts it whatever its row; choosing
    // row 0 is left to the caller.
    Node start;
    static bool Present(Node n) { return n != nullptr; }
    static std::size_t LinkCount(Node n) { return n->linkedBubbles.size(); }
    static Node Link(Node n, std::size_t i) { return n->linkedBubbles[i]; }
    static std::size_t Size() { return 1; }
    Node At(std::size_t /*k*/) const { return start; }
    static bool IsTop(Node /*n*/) { return true; }
    static bool Held(Node n) { return n->isSafetyBubble; }
    static void Hold(Node n) { n->isSafetyBubble = true; }
    static void HoldFrom(Node /*from*/, Node n) { Hold(n); }
};

}  // namespace

bool SameArea::Equals(const SameArea& other) const {
    if (ColorId != other.ColorId || SameColorList.size() != other.SameColorList.size()) return false;
    return std::ranges::any_of(SameColorList, [&other](int m) {
        // One shared member is enough, so the lists need not match: {4, 7, 9} and {9, 12, 13} of
        // one colour count as equal.
        return std::ranges::find(other.SameColorList, m) != other.SameColorList.end();
    });
}

void ForecastSimulation::GetConnectedBubble(const ForecastBoard& board, int root, int bubble,
                                            std::vector<int>& members, int condition) {
    FloodView view(board, root, condition, members);
    group_rules::Flood<group_rules::IceInWalk::PastRoot>(view, root, bubble, members, -1);
}

void ForecastSimulation::GetCanEliminated(const ForecastBoard& board, int root, std::vector<int>& members,
                                          int condition) {
    GetConnectedBubble(board, root, root, members, condition);
    // The flood's own view is gone by now, so the flags are built again from the completed list.
    FloodView view(board, root, condition, members);
    group_rules::SettleGroup(view, members, [](int /*member*/) {});
}

std::vector<SameArea> ForecastSimulation::GetColorDestoryListBySite(const ForecastBoard& board, GridCell cell,
                                                                    int rowLimit, const SiteTable& sites) {
    constexpr std::array<BubbleSiteType, 6> sides = {
        BubbleSiteType::LeftBottom,  BubbleSiteType::Left,  BubbleSiteType::LeftUp,
        BubbleSiteType::RightBottom, BubbleSiteType::Right, BubbleSiteType::RightUp,
    };
    std::vector<SameArea> groups;
    for (const BubbleSiteType side : sides) {
        const int n = board.BySite(cell, side);
        // Rows rise to 0 at the top, so this leaves out neighbours above rowLimit: with a limit of
        // -4, row -3 is skipped and row -5 counts.
        if (n == ForecastBoard::kNone || !board[n].HasColor() || board[n].cell.y > rowLimit) continue;
        SameArea group;
        group.ColorId = board[n].colors[0];
        group.rootPos = cell;
        group.SameColorList = {n};
        GetCanEliminated(board, n, group.SameColorList, 0);
        const auto same = [&group](const SameArea& other) { return group.Equals(other); };
        // Compared with the groups of the earlier cells, then with this cell's own, since two
        // sides can touch the same group. The move comes after both checks because same refers to
        // group.
        const bool owned = std::ranges::any_of(
            sites, [&same](const auto& site) { return std::ranges::any_of(site.second, same); });
        if (!owned && std::ranges::none_of(groups, same)) groups.push_back(std::move(group));
    }
    return groups;
}

void ForecastSimulation::CloneBubbleList(const ForecastBoard& board, std::vector<BubbleSimulation>& copy) {
    // Linked through the board's links resolved once per forecast board, not by comparing every
    // pair of cells again; the copies of an earlier count lend their room.
    const std::vector<int>& offsets = board.copyOffsets();
    const std::vector<int>& links = board.copyLinks();
    // Sized before any link is taken, because links are raw pointers into copy and growing it
    // later would leave them dangling. A link to a later entry needs only its address, so that
    // entry may still be unfilled.
    copy.resize(static_cast<size_t>(board.size()));
    for (int i = 0; i < board.size(); ++i) {
        const ForecastBubble& b = board[i];
        BubbleSimulation& s = copy[static_cast<size_t>(i)];
        s.ID = b.ID;
        s._positionX = b.cell.x;
        s._positionY = b.cell.y;
        s.killNum = b.killNum;
        s.isSafetyBubble = false;
        s.canDestroy = b.fishGivesWay;
        s.linkedBubbles.clear();
        const auto first = static_cast<size_t>(offsets[static_cast<size_t>(i)]);
        const auto last = static_cast<size_t>(offsets[static_cast<size_t>(i) + 1]);
        for (size_t k = first; k < last; ++k) s.linkedBubbles.push_back(&copy[static_cast<size_t>(links[k])]);
    }
}

std::vector<BubbleSimulation*> ForecastSimulation::TransformBubbleSimulation(
    const ForecastBoard& board, std::vector<BubbleSimulation>& copy, const std::vector<int>& bubbles) {
    std::vector<BubbleSimulation*> out;
    out.reserve(bubbles.size());
    for (const int b : bubbles) {
        // Two bubbles sharing a cell both give its first copy, so the result can hold the same
        // pointer twice.
        const int at = board.At(board[b].cell);
        if (at != ForecastBoard::kNone) out.push_back(&copy[static_cast<size_t>(at)]);
    }
    return out;
}

void ForecastSimulation::GetConnectedBubbleForDorp(BubbleSimulation& from) {
    SimulationHold view{&from};
    std::vector<std::pair<BubbleSimulation*, std::size_t>> walk;
    group_rules::HoldFromTop(view, walk);
}

int ForecastSimulation::CaculateDropNumber(const ForecastBoard& board, const std::vector<int>& members,
                                           std::vector<BubbleSimulation>& copyBubbleList) {
    CloneBubbleList(board, copyBubbleList);
    const auto index = [&copyBubbleList](const BubbleSimulation* s) {
        return static_cast<size_t>(s - copyBubbleList.data());
    };
    // popped keeps members out of the drop count, while removed marks those taken off the board.
    // With members 2 and 5, where 5 has killNum 1, both are popped but only 2 is disconnected, so
    // 5 can still hold its neighbours.
    std::vector<char> popped(copyBubbleList.size(), 0);
    std::vector<char> removed(copyBubbleList.size(), 0);
    for (BubbleSimulation* p : TransformBubbleSimulation(board, copyBubbleList, members)) {
        popped[index(p)] = 1;
        // Covered copies stay and hold their neighbours; a copy met twice leaves once.
        if (p->killNum != 0 || removed[index(p)]) continue;
        p->DisconnectBubble();
        removed[index(p)] = 1;
    }
    for (size_t i = 0; i < copyBubbleList.size(); ++i) {
        BubbleSimulation& s = copyBubbleList[i];
        // A copy already marked was reached from an earlier row 0 copy together with all it links
        // to, so another walk would add nothing.
        if (!removed[i] && s._positionY == 0 && !s.isSafetyBubble) GetConnectedBubbleForDorp(s);
    }
    int drops = 0;
    for (size_t i = 0; i < copyBubbleList.size(); ++i) {
        // With 10 copies, 3 popped and 5 of the others marked, 2 fall.
        if (!copyBubbleList[i].isSafetyBubble && !popped[i]) ++drops;
    }
    return drops;
}

std::vector<int> ForecastSimulation::GetAirDumFishPathBubbles(const ForecastBoard& board, GridCell fish,
                                                              bool isLeft, int countY) {
    std::vector<int> path;
    int y = fish.y;
    for (; y <= 0 && y < fish.y + countY; ++y) {
        const int b = board.At({fish.x, y});
        if (b == ForecastBoard::kNone) continue;
        if (!board[b].fishGivesWay) break;
        path.push_back(b);
    }
    // y is now one past the last row passed, so the turn is at y - 1. From row -5 with countY 3
    // and nothing in the way, the loop covers -5 to -3, ends at -2 and turns in row -3; blocked at
    // -3, it turns in row -4.
    const int row = std::min(0, y - 1);
    const int self = board.At(fish);
    const int edge = isLeft ? 0 : (GlobalData::CheckLeftDisplacement(row) ? 11 : 10);
    const int step = isLeft ? -1 : 1;
    // This starts in the fish's column, so a bubble at the corner can enter the path a second
    // time. Both directions gain it alike, and the drop count disconnects it once.
    for (int x = fish.x; isLeft ? x >= edge : x <= edge; x += step) {
        const int b = board.At({x, row});
        if (b == ForecastBoard::kNone || b == self) continue;
        if (!board[b].fishGivesWay) break;
        path.push_back(b);
    }
    return path;
}

int ForecastSimulation::AirDumFishDirection(const ForecastBoard& board, GridCell fish, int countY) {
    std::vector<BubbleSimulation> copy;  // this request's own
    // Path bubbles are marked popped in the count, so they are not among the drops added here. A
    // tie goes right: 4 + 1 against 3 + 2 returns 2.
    const auto weight = [&](bool isLeft) {
        const std::vector<int> path = GetAirDumFishPathBubbles(board, fish, isLeft, countY);
        return static_cast<int>(path.size()) + CaculateDropNumber(board, path, copy);
    };
    return weight(true) > weight(false) ? 1 : 2;
}
