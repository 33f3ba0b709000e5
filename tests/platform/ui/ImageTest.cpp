/*
 * Renders images through a null backend and checks the geometry, colour and texture size in the
 * resulting draw list. Each test changes an image, steps the engine so that a new frame is drawn,
 * and reads `lastFrame`. Outline returns the corner points of a lone draw item for exact shapes,
 * while Covered asks whether any triangle lies over a point, which suits holes whose triangulation
 * should not matter.
 */
#include <gtest/gtest.h>

#include "platform/render/NullBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/platform/ui/UiFixture.h"

using namespace uitest;

namespace {

// The drawn outline of the only item of a frame, as screen points relative to the screen centre.
std::vector<Vec2> Outline(const RenderSystem& render) {
    const DrawList& frame = render.lastFrame();
    std::vector<Vec2> points;
    // Anything but a single item gives an empty outline, so the comparison fails instead of
    // reading the wrong item.
    if (frame.items().size() != 1) return points;
    const DrawItem& item = frame.items()[0];
    for (uint32_t i = 0; i < item.vertexCount; ++i)
        points.push_back(frame.vertices()[item.firstVertex + i].position - kCentre);
    return points;
}

TEST(ImageTest, FillsCutTheImageFromTheirOrigin) {
    UiScene ui;
    RenderSystem render(ui.engine, std::make_unique<NullBackend>());
    auto* image = UiScene::Box("Bar", ui.canvas, {0, 0}, {200, 100})->GetComponent<Image>();
    image->SetType(Image::Type::Filled);
    // A quarter of the 200 unit width is 50, so the bar runs from -100 to -50. The amount stays
    // the same for the fills below.
    image->SetFillAmount(0.25f);
    ui.engine.Step();
    EXPECT_EQ(Outline(render), (std::vector<Vec2>{{-100, -50}, {-100, 50}, {-50, 50}, {-50, -50}}))
        << "from the left";

    image->SetFillMethod(Image::FillMethod::Vertical);
    // For a vertical fill, origin 1 is the top edge: a quarter of the height of 100 leaves the
    // strip from 25 to 50.
    image->SetFillOrigin(1);
    ui.engine.Step();
    EXPECT_EQ(Outline(render), (std::vector<Vec2>{{-100, 25}, {-100, 50}, {100, 50}, {100, 25}}))
        << "from the top";

    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillOrigin(0);
    ui.engine.Step();
    // A quarter turn clockwise from the bottom: the centre, the bottom middle, the bottom-left corner,
    // and the middle of the left edge.
    const std::vector<Vec2> quarter = Outline(render);
    // Stops the test here if the count is wrong, because the loop below indexes four points.
    ASSERT_EQ(quarter.size(), 4u);
    const Vec2 expected[4] = {{0, 0}, {0, -50}, {-100, -50}, {-100, 0}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(NearlyEqual(quarter[i], expected[i], 1e-3f)) << i;
}

// Whether a triangle of the frame covers the screen point.
bool Covered(const DrawList& frame, Vec2 p) {
    // The sign tells on which side of the line from a to b the point c lies; zero means on the
    // line.
    const auto side = [](Vec2 a, Vec2 b, Vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (const DrawItem& item : frame.items()) {
        for (uint32_t i = 0; i + 2 < item.indexCount; i += 3) {
            // An index counts from the item's first vertex, so that offset is added before looking
            // into the frame's shared vertex list.
            const auto at = [&](uint32_t k) {
                return frame.vertices()[item.firstVertex + frame.indices()[item.firstIndex + i + k]].position;
            };
            const float d1 = side(at(0), at(1), p), d2 = side(at(1), at(2), p), d3 = side(at(2), at(0), p);
            const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
            // Mixed signs mean the point is outside. For the triangle (0,0), (4,0), (0,4), the
            // point (1,1) gives 4, 8, 4 and is covered; (5,1) gives 4, -8, 20 and is not.
            // Accepting either sign makes the winding irrelevant, and a point on an edge counts as
            // covered.
            if (!(negative && positive)) return true;
        }
    }
    return false;
}

TEST(ImageTest, HoleMaterialsDarkenAllButACircleOrARectangleGivenInCanvasUnits) {
    UiScene ui;
    RenderSystem render(ui.engine, std::make_unique<NullBackend>());
    SceneObject* veil = UiScene::Box("Veil", ui.canvas, {0, 0}, {0, 0});
    // Stretched over the canvas, so the zero size given above does not matter and the veil reaches
    // the screen corners tested below.
    UiScene::Stretch(*veil);
    auto* image = veil->GetComponent<Image>();
    image->SetColor({0, 0, 0, 0.6f});
    auto circle = std::make_shared<Material>(Material::Shader::CircleHole);
    circle->SetVector("_Center", {100, 50, 0, 0});
    // This value acts as the radius: 55 units from the centre is open and 65 is dark. On the
    // diagonal, (40, 40) is about 56.6 away and (45, 45) about 63.6.
    circle->SetFloat("_Silder", 60);
    image->SetMaterial(circle);
    ui.engine.Step();
    const Vec2 c = kCentre + Vec2{100, 50};
    for (const Vec2 open : {c, c + Vec2{55, 0}, c + Vec2{0, -55}, c + Vec2{40, 40}})
        EXPECT_FALSE(Covered(render.lastFrame(), open)) << open.x << "," << open.y;
    for (const Vec2 dark : {c + Vec2{65, 0}, c + Vec2{45, 45}, Vec2{1, 1}, Vec2{719, 1279}, Vec2{719, 1}})
        EXPECT_TRUE(Covered(render.lastFrame(), dark)) << dark.x << "," << dark.y;

    auto box = std::make_shared<Material>(Material::Shader::RectHole);
    box->SetVector("_Center", {100, 50, 0, 0});
    // Width and height act as half extents: 45 across and 25 up are still open, while 55 across
    // and 35 up are dark.
    box->SetFloat("_Width", 50);
    box->SetFloat("_Height", 30);
    image->SetMaterial(box);
    ui.engine.Step();
    for (const Vec2 open : {c, c + Vec2{45, 25}, c + Vec2{-45, -25}})
        EXPECT_FALSE(Covered(render.lastFrame(), open)) << open.x << "," << open.y;
    for (const Vec2 dark : {c + Vec2{55, 0}, c + Vec2{0, 35}, Vec2{1, 1}, Vec2{719, 1279}})
        EXPECT_TRUE(Covered(render.lastFrame(), dark)) << dark.x << "," << dark.y;

    // Half of the image's own units: the hole keeps its size in the canvas.
    veil->transform().SetLocalScale({2, 2, 1});
    ui.engine.Step();
    // The same two points as before the scaling. A hole that grew with the image would reach 100
    // units across and leave the point at 55 open.
    EXPECT_FALSE(Covered(render.lastFrame(), c + Vec2{45, 25}));
    EXPECT_TRUE(Covered(render.lastFrame(), c + Vec2{55, 0}));
}

TEST(ImageTest, GroupsFadeWhatTheyHoldAndNativeSizeFollowsTheSprite) {
    UiScene ui;
    RenderSystem render(ui.engine, std::make_unique<NullBackend>());
    SceneObject* box = UiScene::Box("Icon", ui.canvas, {0, 0}, {10, 10});
    auto* image = box->GetComponent<Image>();
    image->SetColor({1, 1, 1, 0.8f});
    ui.canvas->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    SpriteDescription d;
    d.size = {64, 32};
    image->SetSprite(MakeSprite("icon", d));
    // Comes after SetSprite, since the size is taken from the sprite: 64 by 32 replaces the 10 by
    // 10 of the box.
    image->SetNativeSize();
    ui.engine.Step();
    EXPECT_EQ(box->GetComponent<RectTransform>()->size(), (Vec2{64, 32}));
    const DrawList& frame = render.lastFrame();
    ASSERT_EQ(frame.items().size(), 1u);
    // The image's 0.8 times the group's 0.5; the fade is already part of the vertex colour.
    EXPECT_FLOAT_EQ(frame.vertices()[0].color.a, 0.4f);
    EXPECT_EQ(frame.items()[0].texture.width, 64) << "rasterised at the size it is shown";
}

}  // namespace
