#include "play/forecast/ForecastSimulation.h"

#include <algorithm>
#include <array>
#include <span>

#include "board/BubbleId.h"
#include "board/GlobalData.h"

namespace {

constexpr int kIceCover = 11;

// The flood's walk from `b`. Every member's root is the flood's root, so the colour asked is the root's.
void GetConnectedBubble(const ForecastBoard& board, int root, int b, std::vector<int>& members,
                        std::vector<char>& isMember) {
    for (const int m : board[b].links) {
        if (isMember[static_cast<size_t>(m)]) continue;
        if (!board[m].Accepts(board[root].ID)) continue;
        if (board[m].special == kIceCover && b == root) continue;
        members.push_back(m);
        isMember[static_cast<size_t>(m)] = 1;
        if (board[m].keepSpreading) GetConnectedBubble(board, root, m, members, isMember);
    }
}

}  // namespace

bool SameArea::Equals(const SameArea& other) const {
    if (ColorId != other.ColorId || SameColorList.size() != other.SameColorList.size()) return false;
    return std::ranges::any_of(SameColorList, [&other](int m) {
        return std::ranges::find(other.SameColorList, m) != other.SameColorList.end();
    });
}

std::vector<int> GetCanEliminated(const ForecastBoard& board, int root) {
    std::vector<int> members{root};
    std::vector<char> isMember(static_cast<size_t>(board.size()), 0);
    isMember[static_cast<size_t>(root)] = 1;
    GetConnectedBubble(board, root, root, members, isMember);
    for (size_t i = 0; i < members.size();) {
        const ForecastBubble& member = board[members[i]];
        if (member.ID == BubbleId::BombBlocker) {
            for (const int n : member.links) {
                if (isMember[static_cast<size_t>(n)] || !board[n].propRemovable) continue;
                members.push_back(n);
                isMember[static_cast<size_t>(n)] = 1;
            }
        }
        if (member.special == kIceCover) {
            isMember[static_cast<size_t>(members[i])] = 0;
            members.erase(members.begin() + static_cast<std::ptrdiff_t>(i));
            continue;  // the member that moved into its place is examined next
        }
        ++i;
    }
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
    const auto linksOf = [&](int i) {
        const auto begin = links.begin() + offsets[static_cast<size_t>(i)];
        return std::span<int>(begin, begin + held[static_cast<size_t>(i)]);
    };
    std::vector<char> popped(held.size(), 0);
    std::vector<char> removed(held.size(), 0);
    for (const int m : members) {
        const int at = board.At(board[m].cell);
        if (at == ForecastBoard::kNone) continue;
        popped[static_cast<size_t>(at)] = 1;
        if (board[at].killNum != 0 || removed[static_cast<size_t>(at)]) continue;
        // Unlinked: each neighbour lets go of it once per link (its own list stays), then it leaves.
        for (const int n : linksOf(at)) {
            const std::span<int> theirs = linksOf(n);
            const auto found = std::ranges::find(theirs, at);
            if (found == theirs.end()) continue;
            std::copy(found + 1, theirs.end(), found);
            --held[static_cast<size_t>(n)];
        }
        removed[static_cast<size_t>(at)] = 1;
    }
    // Mark what still hangs from row 0; a removed copy is no start, but a one-way link still leads
    // through it, as on the board.
    std::vector<char> safe(held.size(), 0);
    std::vector<int> stack;
    for (int i = 0; i < board.size(); ++i) {
        if (removed[static_cast<size_t>(i)] || board[i].cell.y != 0 || safe[static_cast<size_t>(i)]) continue;
        safe[static_cast<size_t>(i)] = 1;
        stack.push_back(i);
        while (!stack.empty()) {
            const int s = stack.back();
            stack.pop_back();
            for (const int next : linksOf(s)) {
                if (safe[static_cast<size_t>(next)]) continue;
                safe[static_cast<size_t>(next)] = 1;
                stack.push_back(next);
            }
        }
    }
    int drops = 0;
    for (size_t i = 0; i < held.size(); ++i) {
        if (!removed[i] && !safe[i] && !popped[i]) ++drops;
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
