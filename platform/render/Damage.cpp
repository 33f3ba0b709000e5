#include "platform/render/Damage.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace platform {
namespace {

// Past this many changed items, merging pair by pair costs more than it saves: they are first gathered
// on a grid of tiles, in one pass.
constexpr size_t kMergeLimit = 64;
constexpr int kTile = 32;
// A few dozen rectangles at most keep the redraw and the present to a bounded number of passes,
// each close to what changed.
constexpr size_t kMaxRegions = 32;

// Joins rectangles that meet or whose bound costs no more pixels than the two apart.
std::vector<PixelRect> Merge(std::vector<PixelRect> rects) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const PixelRect both = Bound(rects[i], rects[j]);
                if (!Intersect(rects[i], rects[j]).empty() ||
                    both.area() <= rects[i].area() + rects[j].area()) {
                    rects[i] = both;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    return rects;
}

// The runs of tiles the rectangles touch, row by row: at most a tile around each change in any
// direction, however many changes there are.
void GatherOnTiles(std::vector<PixelRect>& rects, PixelRect screen) {
    thread_local std::vector<uint8_t> touched;
    const int columns = (screen.w + kTile - 1) / kTile;
    const int rows = (screen.h + kTile - 1) / kTile;
    touched.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
    for (const PixelRect& r : rects) {
        const int c0 = (r.x - screen.x) / kTile, c1 = (r.x + r.w - 1 - screen.x) / kTile;
        const int r0 = (r.y - screen.y) / kTile, r1 = (r.y + r.h - 1 - screen.y) / kTile;
        for (int row = r0; row <= r1; ++row) {
            std::fill_n(touched.begin() + row * columns + c0, c1 - c0 + 1, uint8_t{1});
        }
    }
    rects.clear();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns;) {
            if (!touched[static_cast<size_t>(row * columns + column)]) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < columns && touched[static_cast<size_t>(row * columns + column)]) ++column;
            const PixelRect run{screen.x + start * kTile, screen.y + row * kTile, (column - start) * kTile,
                                kTile};
            rects.push_back(Intersect(run, screen));
        }
    }
}

}  // namespace

PixelRect Intersect(PixelRect a, PixelRect b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Bound(PixelRect a, PixelRect b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<PixelRect> DamagedRegions(std::span<const Footprint> before, std::span<const Footprint> after,
                                      PixelRect screen) {
    // Pairs each item of `after` with the first unpaired equal one of `before`; equal items draw
    // equal pixels, so which of them pairs does not matter. The lists are kept between calls, so a
    // frame's comparison makes no allocation once they have room.
    thread_local std::vector<std::pair<uint64_t, uint32_t>> bySignature;  // (signature, index in before)
    thread_local std::vector<uint32_t> taken;  // at a signature's first entry: how many of it paired
    thread_local std::vector<uint8_t> paired;
    thread_local std::vector<PixelRect> changed;
    bySignature.clear();
    for (size_t i = 0; i < before.size(); ++i)
        bySignature.emplace_back(before[i].signature, static_cast<uint32_t>(i));
    std::sort(bySignature.begin(), bySignature.end());
    taken.assign(bySignature.size(), 0);
    paired.assign(before.size(), 0);
    changed.clear();
    bool first = true;
    size_t lastPaired = 0;
    for (const Footprint& item : after) {
        const auto group = std::lower_bound(bySignature.begin(), bySignature.end(),
                                            std::pair<uint64_t, uint32_t>{item.signature, 0});
        const auto start = static_cast<size_t>(group - bySignature.begin());
        const size_t next = start + (group == bySignature.end() ? 0 : taken[start]);
        if (next >= bySignature.size() || bySignature[next].first != item.signature) {
            changed.push_back(item.bounds);
            continue;
        }
        ++taken[start];
        const size_t match = bySignature[next].second;
        // Outside the changed items a pixel shows the paired items over it; they must stack alike.
        if (!first && match < lastPaired) return {screen};
        first = false;
        lastPaired = match;
        paired[match] = 1;
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!paired[i]) changed.push_back(before[i].bounds);

    std::vector<PixelRect> regions;
    for (const PixelRect& r : changed)
        if (const PixelRect inside = Intersect(r, screen); !inside.empty()) regions.push_back(inside);
    if (regions.size() > kMergeLimit) GatherOnTiles(regions, screen);
    regions = Merge(std::move(regions));
    // Still too many: join the two whose bound adds the fewest pixels, so the regions stay close to
    // what moved (a line of dots keeps to its line) instead of becoming one rectangle around it all.
    while (regions.size() > kMaxRegions) {
        size_t bestI = 0, bestJ = 1;
        int64_t bestCost = INT64_MAX;
        for (size_t i = 0; i < regions.size(); ++i) {
            for (size_t j = i + 1; j < regions.size(); ++j) {
                const int64_t cost =
                    Bound(regions[i], regions[j]).area() - regions[i].area() - regions[j].area();
                if (cost < bestCost) bestCost = cost, bestI = i, bestJ = j;
            }
        }
        regions[bestI] = Bound(regions[bestI], regions[bestJ]);
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
    return regions;
}

}  // namespace platform
