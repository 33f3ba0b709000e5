#include "play/ColourCount.h"

#include <algorithm>

#include "board/bubble/Bubble.h"

bool ColourCount::Contains(int id) const {
    return std::ranges::any_of(colours, [id](const Colour& c) { return c.id == id; });
}

void ColourCount::Add(int id) {
    const auto found = std::ranges::find_if(colours, [id](const Colour& c) { return c.id == id; });
    if (found == colours.end()) {
        colours.push_back({id, 1});
    } else {
        ++found->count;
    }
    ++total;
}

std::vector<Prize> ColourCount::Shares() const {
    std::vector<Prize> prizes;
    prizes.reserve(colours.size());
    for (const Colour& c : colours) prizes.push_back({c.id, c.count * 100.0 / total});
    return prizes;
}

int ColourCount::MostFrequent() const {
    // A linear scan, not a sort: "less than a point apart is equal" is no strict weak ordering. The
    // shares' difference truncated to a whole point, (a - b) × 100 / total, is exact in integers.
    const Colour* best = nullptr;
    for (const Colour& c : colours) {
        if (!best || (c.count - best->count) * 100 >= total) best = &c;
    }
    return best ? best->id : -1;
}

ColourCount CountColours(const std::vector<Bubble*>& bubbles, int runColour) {
    const auto counted = [runColour](int id) { return id >= 1 && id <= 6 && id != runColour; };
    ColourCount count;
    for (const Bubble* b : bubbles) {
        if (!b) continue;
        if (counted(b->ID)) count.Add(b->ID);
        if (counted(b->special)) count.Add(b->special);
    }
    return count;
}
