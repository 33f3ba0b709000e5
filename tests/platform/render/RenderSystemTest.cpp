/*
 * Runs scenes through a RenderSystem with a backend that stands in for a real one, then inspects
 * frame counters and the last draw list. One group of tests checks that work is done only on
 * change: frames built, frames presented and whether the loop rests. The other reads the items and
 * vertices of the frame to check draw order, tiling, lines, text and outlines. Scenes are built
 * after the Rendered fixture exists, and results are read after a step.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/loop/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/NullBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

struct Rendered {
    Engine engine;
    NullBackend* backend = nullptr;
    // Must stay below the two members above. It needs the engine, and Make writes to backend,
    // whose own initialiser would otherwise run later and reset the pointer to null. Being
    // declared last, it is also destroyed before the engine it refers to.
    RenderSystem render{engine, Make(backend)};

    static std::unique_ptr<RenderBackend> Make(NullBackend*& out) {
        auto backend = std::make_unique<NullBackend>();
        // The caller keeps a plain pointer for looking only; ownership leaves through the returned
        // unique_ptr.
        out = backend.get();
        return backend;
    }
    int64_t frames() const { return render.presentedFrames(); }
};

SpritePtr Square(const char* name) {
    SpriteDescription d;
    d.size = {100, 100};
    return MakeSprite(name, d);
}

// The sprite takes the object's name, which is how DrawnSprites can tell the objects apart in a
// frame.
SceneObject* World(const char* name, Vec3 at, int layer, int order) {
    SceneObject* object = SceneObject::Create(name);
    object->transform().SetLocalPosition(at);
    auto* sprite = object->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Square(name));
    sprite->SetSortingLayerID(layer);
    sprite->SetSortingOrder(order);
    return object;
}

// Lists names from back to front, in draw order; an item without a sprite shows as "-".
std::vector<std::string> DrawnSprites(const DrawList& frame) {
    std::vector<std::string> names;
    for (const DrawItem& item : frame.items())
        names.push_back(item.texture.sprite ? item.texture.sprite->name() : "-");
    return names;
}

TEST(RenderSystemTest, AnUnchangedScenePresentsNoNewFrame) {
    Rendered r;
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* panel = SceneObject::Create("Panel", canvas);
    panel->AddComponent<RectTransform>();
    auto* image = panel->AddComponent<Image>();
    r.engine.StepFrames(5);
    // The first step presents the scene, and the four still ones after it add nothing.
    EXPECT_EQ(r.frames(), 1);

    image->SetColor(Color::Black());
    r.engine.Step();
    EXPECT_EQ(r.frames(), 2) << "a colour";
    panel->transform().SetLocalPosition({1, 0, 0});
    r.engine.Step();
    EXPECT_EQ(r.frames(), 3) << "a move";
    panel->SetActive(false);
    // Three steps follow the change but only one new frame may come of them, now empty because the
    // panel was the only thing shown.
    r.engine.StepFrames(3);
    EXPECT_EQ(r.frames(), 4) << "an active flag, once";
    EXPECT_TRUE(r.render.lastFrame().items().empty());

    SceneObject* effect = SceneObject::Create("Effect");
    effect->AddComponent<Camera>();
    effect->AddComponent<ParticleSystem>()->SetDuration(0.5f);
    r.engine.StepFrames(10);
    // Ten steps with a moving effect add ten frames to the four so far.
    EXPECT_EQ(r.frames(), 14) << "a playing effect changes every frame";
    r.engine.StepSeconds(2);
    // The total is taken from the run, not fixed, because it depends on how long the last
    // particles stay visible.
    const int64_t settled = r.frames();
    r.engine.StepFrames(10);
    EXPECT_EQ(r.frames(), settled) << "and stops when it is over";
}

TEST(RenderSystemTest, AFrameIsBuiltOnlyAfterAChangeToWhatIsShown) {
    Rendered r;
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* panel = SceneObject::Create("Panel", canvas);
    auto* rect = panel->AddComponent<RectTransform>();
    auto* image = panel->AddComponent<Image>();
    auto* group = panel->AddComponent<CanvasGroup>();
    SceneObject* label = SceneObject::Create("Label", canvas);
    label->AddComponent<RectTransform>();
    auto* text = label->AddComponent<Text>();
    SceneObject* bar = SceneObject::Create("Slider", canvas);
    bar->AddComponent<RectTransform>()->SetSizeDelta({100, 10});
    auto* slider = bar->AddComponent<Slider>();
    SceneObject* fill = SceneObject::Create("Fill", bar);
    slider->SetFillRect(fill->AddComponent<RectTransform>());
    fill->AddComponent<Image>();
    SceneObject* world = World("World", {0, 0, 0}, 0, 0);
    auto* sprite = world->GetComponent<SpriteRenderer>();
    auto* line = world->AddComponent<LineRenderer>();
    // Lets the newly made scene settle, so that building it is not counted against the first case.
    r.engine.StepFrames(3);

    // The changes set fixed values rather than toggling, since each one runs twice and the second
    // run must alter nothing. They share one scene and run in order, each starting from what the
    // earlier ones left, so the label is hidden only after its text has been changed.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a position",
         [&] {
             world->transform().SetLocalPosition({2, 0, 0});
         }},
        {"a scale", [&] { world->transform().SetLocalScale(2); }},
        {"a rectangle",
         [&] {
             rect->SetSizeDelta({40, 40});
         }},
        {"an image's colour", [&] { image->SetColor(Color::Black()); }},
        {"an image's fill", [&] { image->SetFillAmount(0.5f); }},
        {"a group's alpha", [&] { group->SetAlpha(0.5f); }},
        {"a text", [&] { text->SetText("changed"); }},
        {"a slider's value", [&] { slider->SetValue(0.5f); }},
        {"a slider's range", [&] { slider->SetMaxValue(2); }},
        {"a sprite's colour", [&] { sprite->SetColor(Color::Black()); }},
        {"a sprite's material",
         [&] {
             // The change goes through the material rather than a setter of the renderer, and must
             // be noticed all the same.
             sprite->material().SetTextureScale("_MainTex", {2, 1});
         }},
        {"a line's point",
         [&] {
             // The count comes first so that index 1 exists. Both calls happen before a step and
             // must lead to a single build.
             line->SetPositionCount(2);
             line->SetPosition(1, {1, 1, 0});
         }},
        {"a sorting order", [&] { sprite->SetSortingOrder(3); }},
        {"an active flag", [&] { label->SetActive(false); }},
    };
    for (const auto& c : cases) {
        const int64_t before = r.render.builtFrames();
        c.change();
        r.engine.StepFrames(3);
        // Three steps with exactly one build show both that the change was noticed and that it did
        // not keep the scene marked as changed.
        EXPECT_EQ(r.render.builtFrames(), before + 1) << c.what;
        c.change();  // the same value again shows nothing new
        r.engine.StepFrames(3);
        EXPECT_EQ(r.render.builtFrames(), before + 1) << c.what << ", set again";
    }
}

TEST(RenderSystemTest, TheLoopRestsOnceFramesStopChangingAndWakesOnAChange) {
    Rendered r;
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* panel = SceneObject::Create("Panel", canvas);
    panel->AddComponent<RectTransform>();
    panel->AddComponent<Image>();
    r.engine.StepFrames(10);
    // The loop waits through a stretch of still frames before it rests: ten are too few, and a
    // further second is enough.
    EXPECT_FALSE(r.engine.resting()) << "not after a few still frames";
    r.engine.StepSeconds(1);
    EXPECT_TRUE(r.engine.resting());
    panel->transform().SetLocalPosition({1, 0, 0});
    // A single step with a changed picture is enough to end the rest.
    r.engine.Step();
    EXPECT_FALSE(r.engine.resting()) << "a changed picture";
}

TEST(RenderSystemTest, DrawOrderIsSortingLayerThenOrderThenHierarchy) {
    Rendered r;
    SceneObject::Create("Main Camera")->AddComponent<Camera>();
    // The objects are made out of their expected order, so creation order alone cannot pass. Order
    // -5 does not help this one, because layer 1 comes after all of layer 0.
    World("uiLayer", {}, 1, -5);
    World("high", {}, 0, 3);
    World("first", {}, 0, 0);
    World("second", {}, 0, 0);
    SceneObject* canvas = SceneObject::Create("Canvas");
    // Order 1 places the canvas among the world sprites, above those of order 0 and below the one
    // of order 3.
    canvas->AddComponent<Canvas>()->SetSortingOrder(1);
    SceneObject* icon = SceneObject::Create("Icon", canvas);
    icon->AddComponent<RectTransform>();
    icon->AddComponent<Image>()->SetSprite(Square("canvas"));
    r.engine.Step();
    EXPECT_EQ(DrawnSprites(r.render.lastFrame()),
              (std::vector<std::string>{"first", "second", "canvas", "high", "uiLayer"}));
}

// The left and right screen x and the u range of each quad of the frame, in draw order.
struct Strip {
    float left, right, uLeft, uRight;
};
// Takes one quad per item. With corners clockwise from bottom left, vertex 0 is bottom left and
// vertex 2 top right, so these two give the whole extent in x and u.
std::vector<Strip> Strips(const DrawList& frame) {
    std::vector<Strip> strips;
    for (const DrawItem& item : frame.items()) {
        const Vertex* v = &frame.vertices()[item.firstVertex];  // corners from bottom left, clockwise
        strips.push_back({v[0].position.x, v[2].position.x, v[0].uv.x, v[2].uv.x});
    }
    return strips;
}

TEST(RenderSystemTest, ATextureScaleRepeatsTheSpriteAlongXWithinItsRectangle) {
    Rendered r;
    SceneObject::Create("Main Camera")->AddComponent<Camera>();
    auto* beam = World("beam", {}, 0, 0)->GetComponent<SpriteRenderer>();
    r.engine.Step();
    const std::vector<Strip> whole = Strips(r.render.lastFrame());
    ASSERT_EQ(whole.size(), 1u);
    // The untiled sprite serves as the measure for the tiled ones, so the test does not depend on
    // the camera's scale.
    const float left = whole[0].left, width = whole[0].right - whole[0].left;

    // At a scale of 2.5 one copy is 1 / 2.5 = 0.4 of the width, so copies start at 0, 0.4 and 0.8.
    // The last has only 0.2 left, half a copy, and its u stops at 0.5.
    beam->material().SetTextureScale("_MainTex", {2.5f, 1});
    r.engine.Step();
    const std::vector<Strip> tiled = Strips(r.render.lastFrame());
    ASSERT_EQ(tiled.size(), 3u) << "two whole copies and half of one";
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(tiled[i].left, left + width * 0.4f * static_cast<float>(i), 1e-3);
        EXPECT_FLOAT_EQ(tiled[i].uLeft, 0);
        EXPECT_NEAR(tiled[i].uRight, i < 2 ? 1 : 0.5, 1e-4);
    }
    EXPECT_NEAR(tiled[2].right, left + width, 1e-3) << "the rectangle keeps its size";

    beam->SetFlipX(true);
    r.engine.Step();
    const std::vector<Strip> flipped = Strips(r.render.lastFrame());
    ASSERT_EQ(flipped.size(), 3u);
    // Mirrored copies run u from 1 down to 0. The last one has room for half, so it goes from 1 to
    // 0.5, and the copies still fill the rectangle from the left.
    EXPECT_FLOAT_EQ(flipped[2].uLeft, 1);
    EXPECT_NEAR(flipped[2].uRight, 0.5, 1e-4) << "each copy mirrored, the last one cut short";

    // Scales of zero and below cannot be divided into copies, so the sprite is drawn as a single
    // quad.
    for (const float scale : {0.0f, -2.0f}) {
        beam->material().SetTextureScale("_MainTex", {scale, 1});
        r.engine.Step();
        EXPECT_EQ(Strips(r.render.lastFrame()).size(), 1u) << scale << " tiles nothing";
    }
}

TEST(RenderSystemTest, LinesAndTextBecomeGeometry) {
    Rendered r;
    // The size is half the height of the view: 12.8 units over 1280 points make 100 points to a
    // unit.
    SceneObject::Create("Main Camera")->AddComponent<Camera>()->SetOrthographicSize(6.4f);
    auto* line = SceneObject::Create("Aim")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    line->SetStartWidth(0.2f);
    line->SetEndWidth(0.2f);
    r.engine.Step();
    ASSERT_EQ(r.render.lastFrame().items().size(), 1u);
    // Three points make two segments, and each quad is two triangles of three indices.
    EXPECT_EQ(r.render.lastFrame().items()[0].indexCount, 12u) << "two quads";
    const Vertex& v = r.render.lastFrame().vertices()[0];
    // The line starts at the world origin, which is the screen's centre at 360, 640. Half of the
    // width of 0.2 is 0.1 units, which puts the corner at 640 + 10.
    EXPECT_TRUE(NearlyEqual(v.position, Vec2{360, 650})) << "10 points (0.1 units) above the start";

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* label = SceneObject::Create("Label", canvas);
    label->AddComponent<RectTransform>()->SetSizeDelta({200, 100});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(20);
    // The colour tag splits the text into runs and is not drawn itself; the space before it stays
    // with the first run.
    text->SetText("ab <color=red>cd</color>");
    r.engine.Step();
    const auto& items = r.render.lastFrame().items();
    ASSERT_EQ(items.size(), 3u) << "the line and two text runs";
    EXPECT_EQ(items[1].texture.text, "ab ");
    EXPECT_EQ(items[2].texture.text, "cd");
    // The tag's colour arrives in the vertices of its own run.
    EXPECT_EQ(r.render.lastFrame().vertices()[items[2].firstVertex].color, (Color{1, 0, 0, 1}));
}

TEST(RenderSystemTest, AnEnabledOutlineDrawsTheTextFourTimesBelowItInItsColour) {
    Rendered r;
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* label = SceneObject::Create("Price", canvas);
    label->AddComponent<RectTransform>()->SetSizeDelta({200, 100});
    auto* text = label->AddComponent<Text>();
    text->SetText("20");
    // The half alpha is there to show that the outline takes it on: 1 * 0.5 = 0.5, while its red,
    // green and blue stay its own.
    text->SetColor({1, 1, 1, 0.5f});
    auto* outline = label->AddComponent<Outline>();
    outline->effectColor = {0.5f, 0.25f, 0, 1};
    outline->effectDistance = {2, -2};
    r.engine.Step();
    const DrawList& frame = r.render.lastFrame();
    // Four shifted copies and the text itself.
    ASSERT_EQ(frame.items().size(), 5u);
    const auto left = [&](size_t i) { return frame.vertices()[frame.items()[i].firstVertex].position.x; };
    const auto colour = [&](size_t i) { return frame.vertices()[frame.items()[i].firstVertex].color; };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(colour(i), (Color{0.5f, 0.25f, 0, 0.5f})) << "faded with the text, " << i;
        // Each copy is shifted by 2 to the left or right; the absolute value accepts either side.
        EXPECT_NEAR(std::abs(left(i) - left(4)), 2, 1e-3f) << i;
    }
    EXPECT_EQ(colour(4), (Color{1, 1, 1, 0.5f})) << "the text itself last, on top";

    outline->SetEnabled(false);
    r.engine.Step();
    // Asks for the last frame again after the step, and finds just the text left.
    EXPECT_EQ(r.render.lastFrame().items().size(), 1u);
}

}  // namespace
