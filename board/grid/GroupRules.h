#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "board/BubbleId.h"

// The rules of a shot's group and of what falls after it, written once over a view of a board, so
// that the live board and the forecast's copy of it follow the same flood, bomb, ice and drop rules.
// A view names its bubbles by a cheap handle (`View::Node`: a pointer or a list position) and
// answers, for a handle n:
//   LinkCount(n), Link(n, i)  n's linked bubbles in link order;
//   Present(n)                the handle names a bubble (a link may name none);
// and the questions each template names below.
namespace group_rules {

// The cover code of ice.
inline constexpr int kIceCover = 11;

// How an ice-covered bubble takes part in a flood's walk.
enum class IceInWalk {
    Never,     // the walk never enters it (the board's shot)
    PastRoot,  // it joins unless reached straight from the root, and the walk goes on through it (the
               // forecast)
};

// A view's answer on a linked bubble met by a flood.
enum class Entry { Skip, Join, Abort };

// The flood's depth-first walk from `b` towards `root`'s group: each linked bubble not yet reached
// (`view.Marked(n)`) that the view admits (`view.Admits(from, n)`: Abort ends the whole walk) and
// that the ice rule lets in is reached (`view.Reach(from, n)`) and appended to `members`; when it
// keeps spreading (`view.KeepsSpreading(n)`) the walk goes on from it at once, before b's next link.
// `times` bounds the depth (negative: no bound). False when the walk was aborted.
template <IceInWalk Ice, class View>
bool Flood(View& view, typename View::Node root, typename View::Node b,
           std::vector<typename View::Node>& members, int times) {
    if (times == 0) return true;
    for (std::size_t i = 0; i < view.LinkCount(b); ++i) {
        const typename View::Node n = view.Link(b, i);
        if (!view.Present(n) || view.Marked(n)) continue;
        const Entry entry = view.Admits(b, n);
        if (entry == Entry::Abort) return false;
        if (entry == Entry::Skip) continue;
        if (view.Special(n) == kIceCover && (Ice == IceInWalk::Never || b == root)) continue;
        view.Reach(b, n);
        members.push_back(n);
        if (view.KeepsSpreading(n) && !Flood<Ice>(view, root, n, members, times - 1)) return false;
    }
    return true;
}

// A flooded group settled: every member once, in list order, members appended meanwhile included.
// An ice-covered member leaves the group (`view.Unmark(m)`), and the member moving into its place
// is examined next. `each(m)` sees every member that stays; then a bomb blocker brings in each
// linked bubble not yet a member that a prop can remove (`view.PropRemovable(n)`), reached from it.
// A bubble is never both: ice covers only plain colours.
template <class View, class Each>
void SettleGroup(View& view, std::vector<typename View::Node>& members, Each each) {
    for (std::size_t i = 0; i < members.size();) {
        const typename View::Node m = members[i];
        if (view.Special(m) == kIceCover) {
            view.Unmark(m);
            members.erase(members.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        each(m);
        if (view.ID(m) == BubbleId::BombBlocker) {
            for (std::size_t k = 0; k < view.LinkCount(m); ++k) {
                const typename View::Node n = view.Link(m, k);
                if (!view.Present(n) || view.Marked(n) || !view.PropRemovable(n)) continue;
                view.Reach(m, n);
                members.push_back(n);
            }
        }
        ++i;
    }
}

// What still hangs from the top row: depth first from every bubble of the view's list
// (`view.Size()`, `view.At(k)`) that starts a hold (`view.IsTop(n)`: it stands in row 0) and is not
// held yet (`view.Held(n)`), through links, each start held (`view.Hold(n)`) and each bubble reached
// held from the one it was reached from (`view.HoldFrom(from, n)`), in the order of a recursive walk.
// What is left unheld falls. `stack` is the caller's reused walk.
template <class View>
void HoldFromTop(View& view, std::vector<std::pair<typename View::Node, std::size_t>>& stack) {
    for (std::size_t k = 0; k < view.Size(); ++k) {
        const typename View::Node start = view.At(k);
        if (!view.Present(start) || !view.IsTop(start) || view.Held(start)) continue;
        view.Hold(start);
        stack.clear();
        stack.emplace_back(start, 0);
        while (!stack.empty()) {
            auto& [w, next] = stack.back();
            if (next == view.LinkCount(w)) {
                stack.pop_back();
                continue;
            }
            const typename View::Node n = view.Link(w, next++);
            if (!view.Present(n) || view.Held(n)) continue;
            view.HoldFrom(w, n);
            stack.emplace_back(n, 0);
        }
    }
}

}  // namespace group_rules
