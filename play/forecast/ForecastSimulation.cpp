#include "play/forecast/ForecastSimulation.h"

#include <algorithm>
#include <array>
#include <span>

#include "board/GlobalData.h"
#include "board/grid/GroupRules.h"

namespace {

using group_rules::Entry;

// The forecast's bubbles as the group rules see them: list positions, linked through the copies of
// the board's links.
struct ForecastLinks {
    using Node = int;
    const ForecastBoard& board;
    static bool Present(int /*b*/) { return true; }
};

// A flood from `root`: membership is a flag per bubble. Every member's root is the flood's root, so
// the colour asked is the root's.
struct FloodView : ForecastLinks {
    int root;
    std::vector<char> isMember;
    std::size_t LinkCount(int b) const { return board[b].links.size(); }
    int Link(int b, std::size_t i) const { return board[b].links[i]; }
    int ID(int b) const { return board[b].ID; }
    int Special(int b) const { return board[b].special; }
    bool Marked(int b) const { return isMember[static_cast<size_t>(b)] != 0; }
    void Reach(int /*from*/, int n) { isMember[static_cast<size_t>(n)] = 1; }
    void Unmark(int b) { isMember[static_cast<size_t>(b)] = 0; }
    Entry Admits(int /*from*/, int n) const {
        return board[n].Accepts(board[root].ID) ? Entry::Join : Entry::Skip;
    }
    bool KeepsSpreading(int b) const { return board[b].keepSpreading; }
    bool PropRemovable(int b) const { return board[b].propRemovable; }
};

// The drop count's copy: bubble i holds the first held[i] of its copied links; a removed copy is no
// start, but a one-way link still leads through it, as on the board.
struct HoldView : ForecastLinks {
    std::vector<int>& links;
    std::vector<int>& held;
    const std::vector<char>& removed;
    std::vector<char> safe;
    std::span<int> LinksOf(int b) const {
        const auto begin = links.begin() + board.copyOffsets()[static_cast<size_t>(b)];
        return {begin, begin + held[static_cast<size_t>(b)]};
    }
    std::size_t LinkCount(int b) const { return static_cast<size_t>(held[static_cast<size_t>(b)]); }
    int Link(int b, std::size_t i) const { return LinksOf(b)[i]; }
    std::size_t Size() const { return held.size(); }
    static int At(std::size_t k) { return static_cast<int>(k); }
    bool IsTop(int b) const { return !removed[static_cast<size_t>(b)] && board[b].cell.y == 0; }
    bool Held(int b) const { return safe[static_cast<size_t>(b)] != 0; }
    void Hold(int b) { safe[static_cast<size_t>(b)] = 1; }
    void HoldFrom(int /*from*/, int n) { Hold(n); }
};

}  // namespace

bool SameArea::Equals(const SameArea& other) const {
    if (ColorId != other.ColorId || SameColorList.size() != other.SameColorList.size()) return false;
    return std::ranges::any_of(SameColorList, [&other](int m) {
        return std::ranges::find(other.SameColorList, m) != other.SameColorList.end();
    });
}

std::vector<int> GetCanEliminated(const ForecastBoard& board, int root) {
    std::vector<int> members{root};
    FloodView view{{board}, root, std::vector<char>(static_cast<size_t>(board.size()), 0)};
    view.isMember[static_cast<size_t>(root)] = 1;
    group_rules::Flood<group_rules::IceInWalk::PastRoot>(view, root, root, members, -1);
    group_rules::SettleGroup(view, members, [](int /*member*/) {});
    return members;
}

std::vector<SameArea> GetColorDestoryListBySite(const ForecastBoard& board, GridCell cell, int rowLimit,
                                                const SiteTable& sites) {
    constexpr std::array<BubbleSiteType, 6> sides = {
        BubbleSiteType::LeftBottom,  BubbleSiteType::Left,  BubbleSiteType::LeftUp,
        BubbleSiteType::RightBottom, BubbleSiteType::Right, BubbleSiteType::RightUp,
    };
    std::vector<SameArea> groups;
    for (const BubbleSiteType side : sides) {
        const int n = board.BySite(cell, side);
        if (n == ForecastBoard::kNone || !board[n].HasColor() || board[n].cell.y > rowLimit) continue;
        SameArea group;
        group.ColorId = board[n].colors[0];
        group.rootPos = cell;
        group.SameColorList = GetCanEliminated(board, n);
        const auto same = [&group](const SameArea& other) { return group.Equals(other); };
        const bool owned = std::ranges::any_of(
            sites, [&same](const auto& site) { return std::ranges::any_of(site.second, same); });
        if (!owned && std::ranges::none_of(groups, same)) groups.push_back(std::move(group));
    }
    return groups;
}

int CaculateDropNumber(const ForecastBoard& board, const std::vector<int>& members) {
    // The copy: each bubble's links among the copies, and how many of them are still held.
    const std::vector<int>& offsets = board.copyOffsets();
    std::vector<int> links = board.copyLinks();
    std::vector<int> held(static_cast<size_t>(board.size()));
    for (size_t i = 0; i < held.size(); ++i) held[i] = offsets[i + 1] - offsets[i];
    std::vector<char> popped(held.size(), 0);
    std::vector<char> removed(held.size(), 0);
    HoldView copy{{board}, links, held, removed, std::vector<char>(held.size(), 0)};
    for (const int m : members) {
        const int at = board.At(board[m].cell);
        if (at == ForecastBoard::kNone) continue;
        popped[static_cast<size_t>(at)] = 1;
        if (board[at].killNum != 0 || removed[static_cast<size_t>(at)]) continue;
        // Unlinked: each neighbour lets go of it once per link (its own list stays), then it leaves.
        for (const int n : copy.LinksOf(at)) {
            const std::span<int> theirs = copy.LinksOf(n);
            const auto found = std::ranges::find(theirs, at);
            if (found == theirs.end()) continue;
            std::copy(found + 1, theirs.end(), found);
            --held[static_cast<size_t>(n)];
        }
        removed[static_cast<size_t>(at)] = 1;
    }
    std::vector<std::pair<int, std::size_t>> walk;
    group_rules::HoldFromTop(copy, walk);
    int drops = 0;
    for (size_t i = 0; i < held.size(); ++i) {
        if (!removed[i] && !copy.Held(static_cast<int>(i)) && !popped[i]) ++drops;
    }
    return drops;
}

std::vector<int> GetAirDumFishPathBubbles(const ForecastBoard& board, GridCell fish, bool isLeft,
                                          int countY) {
    std::vector<int> path;
    int y = fish.y;
    for (; y <= 0 && y < fish.y + countY; ++y) {
        const int b = board.At({fish.x, y});
        if (b == ForecastBoard::kNone) continue;
        if (!board[b].fishGivesWay) break;
        path.push_back(b);
    }
    const int row = std::min(0, y - 1);
    const int self = board.At(fish);
    const int edge = isLeft ? 0 : (GlobalData::CheckLeftDisplacement(row) ? 11 : 10);
    const int step = isLeft ? -1 : 1;
    for (int x = fish.x; isLeft ? x >= edge : x <= edge; x += step) {
        const int b = board.At({x, row});
        if (b == ForecastBoard::kNone || b == self) continue;
        if (!board[b].fishGivesWay) break;
        path.push_back(b);
    }
    return path;
}

int AirDumFishDirection(const ForecastBoard& board, GridCell fish, int countY) {
    const auto weight = [&](bool isLeft) {
        const std::vector<int> path = GetAirDumFishPathBubbles(board, fish, isLeft, countY);
        return static_cast<int>(path.size()) + CaculateDropNumber(board, path);
    };
    return weight(true) > weight(false) ? 1 : 2;
}
