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
    image->SetFillAmount(0.25f);
    ui.engine.Step();
    EXPECT_EQ(Outline(render), (std::vector<Vec2>{{-100, -50}, {-100, 50}, {-50, 50}, {-50, -50}}))
        << "from the left";

    image->SetFillMethod(Image::FillMethod::Vertical);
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
    ASSERT_EQ(quarter.size(), 4u);
    const Vec2 expected[4] = {{0, 0}, {0, -50}, {-100, -50}, {-100, 0}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(NearlyEqual(quarter[i], expected[i], 1e-3f)) << i;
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
    image->SetNativeSize();
    ui.engine.Step();
    EXPECT_EQ(box->GetComponent<RectTransform>()->size(), (Vec2{64, 32}));
    const DrawList& frame = render.lastFrame();
    ASSERT_EQ(frame.items().size(), 1u);
    EXPECT_FLOAT_EQ(frame.vertices()[0].color.a, 0.4f);
    EXPECT_EQ(frame.items()[0].texture.width, 64) << "rasterised at the size it is shown";
}

}  // namespace
