/*
 * Compares the footprints of two frames and checks the screen regions that DamagedRegions says
 * must be redrawn. A small table covers exact results, where signature and bounds decide whether
 * an item changed. Two larger tests use more changes than the 32 regions allowed, so there the
 * checks are on count, total area and coverage instead of exact rectangles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/render/Damage.h"

using namespace platform;

namespace {

// Rectangles are x, y, width and height.
constexpr PixelRect kScreen{0, 0, 720, 1280};

// The signature stands for an item's look: a different number means that the item changed, even
// with equal bounds.
Footprint Item(uint64_t signature, PixelRect bounds) {
    return {signature, bounds};
}

TEST(DamageTest, RegionsCoverWhatChangedAndNothingElse) {
    const Footprint back = Item(1, {0, 0, 720, 1280});
    const Footprint label = Item(2, {100, 100, 50, 20});
    const Footprint labelChanged = Item(3, {100, 100, 60, 20});
    const Footprint far = Item(4, {600, 1200, 40, 40});
    const Footprint farMoved = Item(5, {600, 1210, 40, 40});
    const Footprint offScreen = Item(6, {700, 1270, 100, 100});
    struct Case {
        const char* what;
        std::vector<Footprint> before, after;
        std::vector<PixelRect> expected;
    };
    // Joining covers both places of an item: from y = 1200 and 1210, each 40 high, comes one
    // region 50 high. Clipping leaves 720 - 700 = 20 by 1280 - 1270 = 10. A changed stacking order
    // damages the whole screen, though each item is unchanged.
    const Case cases[] = {
        {"nothing changed", {back, label, far}, {back, label, far}, {}},
        {"one text changed: its old and new reach, joined",
         {back, label, far},
         {back, labelChanged, far},
         {{100, 100, 60, 20}}},
        {"an item appeared", {back, label}, {back, label, far}, {{600, 1200, 40, 40}}},
        {"an item went away", {back, label, far}, {back, far}, {{100, 100, 50, 20}}},
        {"two changes far apart stay apart",
         {back, label, far},
         {back, labelChanged, farMoved},
         {{100, 100, 60, 20}, {600, 1200, 40, 50}}},
        {"reach past the screen is cut off", {back}, {back, offScreen}, {{700, 1270, 20, 10}}},
        {"equal items in the same order pair up", {back, label, label}, {back, label, label}, {}},
        {"items kept but stacked in another order", {back, label, far}, {back, far, label}, {kScreen}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DamagedRegions(c.before, c.after, kScreen), c.expected);
    }
}

TEST(DamageTest, ManyScatteredChangesBecomeAFewRegionsCloseToThem) {
    std::vector<Footprint> after;
    // The squares do not touch, and 60 of them exceed the limit of 32, so some have to be merged.
    // The last one ends at 595, 1185.
    for (int i = 0; i < 60; ++i) after.push_back(Item(200 + i, {i * 10, i * 20, 5, 5}));
    const std::vector<PixelRect> regions = DamagedRegions({}, after, kScreen);
    EXPECT_LE(regions.size(), 32u);
    int64_t area = 0;
    for (const PixelRect& r : regions) area += r.area();
    // A line of changes keeps to the line: far less than the one rectangle around them all.
    const int64_t around = PixelRect{0, 0, 595, 1185}.area();
    // The limit is 705075 / 4, about 176000 pixels. Summing areas counts any overlap twice, so
    // overlapping regions also use up this allowance.
    EXPECT_LT(area, around / 4);
    for (const Footprint& changed : after) {
        // Here a changed square has to lie whole within one region, which is stricter than the
        // pixel check used for the dots below.
        const bool covered = std::any_of(regions.begin(), regions.end(), [&](const PixelRect& r) {
            return Intersect(r, changed.bounds) == changed.bounds;
        });
        EXPECT_TRUE(covered) << changed.bounds.x << "," << changed.bounds.y;
    }
}

// A line of a hundred pulsing dots (each changed every frame) stays a band along the line.
TEST(DamageTest, ChangesPastTheMergeLimitStayCloseToThem) {
    std::vector<Footprint> before, after;
    for (int i = 0; i < 100; ++i) {
        // Both frames have the same bounds, so only the signatures tell the dots apart. Each dot
        // starts on the row where the one before it ends.
        before.push_back(Item(1000 + i, {i * 5, i * 10, 10, 10}));
        after.push_back(Item(2000 + i, {i * 5, i * 10, 10, 10}));
    }
    const std::vector<PixelRect> regions = DamagedRegions(before, after, kScreen);
    EXPECT_LE(regions.size(), 32u);
    int64_t area = 0;
    for (const PixelRect& r : regions) {
        area += r.area();
        // Being unchanged by the cut with the screen means that the region lies inside it.
        EXPECT_EQ(Intersect(r, kScreen), r);
    }
    const int64_t around = PixelRect{0, 0, 505, 1000}.area();
    EXPECT_LT(area, around / 4);
    // A dot may straddle two regions; every one of its pixels lies in one.
    const auto inSome = [&](int x, int y) {
        return std::any_of(regions.begin(), regions.end(), [&](const PixelRect& r) {
            return !Intersect(r, {x, y, 1, 1}).empty();
        });
    };
    for (const Footprint& changed : after) {
        const PixelRect& b = changed.bounds;
        for (int y = b.y; y < b.y + b.h; ++y) {
            // This looks at 100 dots of 100 pixels each, so it asserts in order to stop at the
            // first pixel missed instead of reporting thousands.
            for (int x = b.x; x < b.x + b.w; ++x) ASSERT_TRUE(inSome(x, y)) << x << "," << y;
        }
    }
}

}  // namespace
