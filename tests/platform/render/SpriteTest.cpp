/*
 * Follows sprites from their JSON description through lookup by path to the rasterised pixels. Bad
 * input is expected to cost no more than the entry it sits in: the atlas loads without it and a
 * log line says why, while a lookup that finds nothing gives null.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRaster.h"

using namespace platform;

namespace {

TEST(SpriteTest, AnAtlasKeepsItsGoodSpritesAndLogsTheBadOnes) {
    // Has to exist before the parse, since the messages are logged while the atlas is read.
    LogCapture log;
    const auto atlas = SpriteAtlas::FromJson("Icons", R"({"sprites": [
        {"name": "coin", "shape": "circle", "width": 64, "height": 48, "fill": "#FFD700", "label": "5"},
        {"name": "odd", "shape": "hexagon"},
        {"name": "pale", "fill": "not a colour"},
        {"shape": "star"}]})",
                                             "test");
    ASSERT_TRUE(atlas);
    // One of four entries survives: the others have an unknown shape, an unreadable colour and no
    // name.
    ASSERT_EQ(atlas->spriteCount(), 1u);
    const SpritePtr coin = atlas->GetSprite("coin");
    EXPECT_EQ(coin->size(), (Vec2{64, 48}));
    EXPECT_EQ(coin->description().fill, Color::FromBytes(255, 215, 0));
    EXPECT_EQ(coin->description().label, "5");
    EXPECT_TRUE(log.Contains("unknown shape 'hexagon'"));
    EXPECT_TRUE(log.Contains("a colour does not parse"));
    EXPECT_TRUE(log.Contains("a sprite has no name"));
    // Text that is not valid JSON yields no atlas at all, unlike a bad entry.
    EXPECT_FALSE(SpriteAtlas::FromJson("Broken", "{", "test"));
}

TEST(SpriteTest, SpritesAreFoundByPathInTheResources) {
    EXPECT_EQ(SpriteLibrary::Find("Atlas/Demo#star")->description().shape, SpriteShape::Star);
    EXPECT_EQ(SpriteLibrary::Find("Atlas/Demo#star"), SpriteLibrary::Find("Atlas/Demo#star"))
        << "parsed once";
    LogCapture log;
    EXPECT_EQ(SpriteLibrary::Find("Atlas/Demo#nothing"), nullptr);
    EXPECT_EQ(SpriteLibrary::Find("Atlas/NoSuchAtlas#star"), nullptr);
    EXPECT_TRUE(log.Contains("nothing"));
}

TEST(SpriteTest, ShapesRasteriseWithOutlinesThatKeepTheirWidth) {
    SpriteDescription d;
    d.shape = SpriteShape::RoundedRect;
    d.size = {40, 40};
    d.fill = Color::FromBytes(255, 255, 255);
    d.outline = Color::FromBytes(0, 0, 0);
    d.outlineWidth = 4;
    d.cornerRadius = 10;
    // Five times as wide as the sprite. Rows 0 to 3 hold the outline, so row 1 is black and row 5
    // is fill.
    const PixelBuffer wide = RasterizeShape(d, 200, 40, 1);
    EXPECT_EQ(wide.At(0, 0).a, 0) << "the rounded corner is clear";
    EXPECT_EQ(wide.At(100, 1), Color::FromBytes(0, 0, 0)) << "outline along the top";
    EXPECT_EQ(wide.At(100, 5), Color::FromBytes(255, 255, 255)) << "still 4 pixels wide when stretched";

    d.shape = SpriteShape::Ring;
    d.ringWidth = 10;
    d.outline = Color::Clear();
    const PixelBuffer ring = RasterizeShape(d, 40, 40, 1);
    // The outer radius is 20 and the band 10 wide, so the hole has a radius of 10. The centre lies
    // in it, while row 4 is about 16 from the centre, inside the band.
    EXPECT_EQ(ring.At(20, 20).a, 0) << "hollow";
    EXPECT_EQ(ring.At(20, 4).a, 1);
    d.shape = SpriteShape::Star;
    const PixelBuffer star = RasterizeShape(d, 40, 40, 1);
    EXPECT_EQ(star.At(20, 2).a, 1) << "the top point";
    EXPECT_EQ(star.At(2, 2).a, 0);
}

}  // namespace
