/*
 * Checks that layer ids follow the order of adding, after the built-in Default at 0 and UI at 1.
 */
#include "platform/render/SortingLayers.h"

#include <gtest/gtest.h>

#include "platform/loop/Engine.h"

using namespace platform;

namespace {

TEST(SortingLayersTest, AddedLayersBelongToTheirEngine) {
    {
        Engine engine;
        EXPECT_EQ(SortingLayers::Add("Bubble"), 2);
        EXPECT_EQ(SortingLayers::Add("Bubble"), 2) << "an existing name keeps its place";
        EXPECT_EQ(SortingLayers::IdOf("Bubble"), 2);
        EXPECT_EQ(SortingLayers::NameOf(2), "Bubble");
    }
    // The inner scope has destroyed the first engine, and its added layer must be gone with it.
    Engine next;
    EXPECT_EQ(SortingLayers::All(), (std::vector<std::string>{"Default", "UI"}));
    EXPECT_EQ(SortingLayers::IdOf("UI"), 1);
}

}  // namespace
