/*
 * Scenes are built in an engine, stepped, drawn by a software backend and checked through the
 * pixels of a PNG screenshot read back from disk. Some tests probe chosen points for a colour;
 * others take one backend through several frames and compare what it shows, byte by byte, with a
 * fresh backend that draws the final frame from nothing. The second kind also reads the damaged
 * rectangles of the last step, so a partial redraw has to be both small and exact. A scene must be
 * stepped before it is captured, because the screenshot shows the last drawn frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/loop/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// The size is fixed at 100 x 100, which the world-space probes below are worked out from. An Image
// showing such a sprite takes its extent from its RectTransform instead, as the 90 x 90 bubbles
// do.
SpritePtr Shape(SpriteShape shape, Color fill) {
    SpriteDescription d;
    d.shape = shape;
    d.size = {100, 100};
    d.fill = fill;
    return MakeSprite("shape", d);
}

// Screen points (y up) of a 720 x 1280 PNG.
Color PixelAt(SDL_Surface* image, int x, int y) {
    // Image rows run from the top down, so y is flipped against the last row: point (20, 20) lies
    // in row 1259, 80 bytes in. Rows are stepped by pitch, which may be more than 720 * 4. The
    // surface must already be in RGBA32, whose bytes lie in memory as red, green, blue, alpha on
    // any machine, and the point must lie inside the image.
    const auto* p = static_cast<const uint8_t*>(image->pixels) + (1279 - y) * image->pitch + x * 4;
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

// The RGBA pixels of `frame` as `backend` shows it, read back through a screenshot.
std::vector<uint8_t> Shown(SdlBackend& backend, const DrawList& frame) {
    // Its own file: tests of this suite run side by side.
    static int taken = 0;
    // The process id keeps parallel test processes apart, and the counter keeps calls within one
    // process apart.
    const auto path =
        std::filesystem::temp_directory_path() /
        ("bubbles-shown-" + std::to_string(::getpid()) + "-" + std::to_string(++taken) + ".png");
    // Stays empty when the screenshot cannot be written or loaded; ExpectShownAsWhole notices that
    // by the size.
    std::vector<uint8_t> pixels;
    if (!backend.SaveScreenshot(frame, path)) return pixels;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* image = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    // A null image skips the loop. Rows are copied one at a time to leave out any padding in the
    // pitch, so the result is exactly w * h * 4 bytes and two results can be compared index by
    // index.
    for (int y = 0; image && y < image->h; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(image->pixels) + static_cast<ptrdiff_t>(y) * image->pitch;
        pixels.insert(pixels.end(), row, row + image->w * 4);
    }
    // SDL_FreeSurface accepts null, so a failed load needs no branch of its own.
    SDL_FreeSurface(image);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
    return pixels;
}

// The frame `render` last drew, read back as RGBA pixels through a PNG screenshot; null when it
// cannot be written or read.
SDL_Surface* Captured(RenderSystem& render, const char* file) {
    // The caller fixes the name, so tests that may run at the same time must pass different ones.
    const auto path = std::filesystem::temp_directory_path() / file;
    if (!render.SaveScreenshot(path)) return nullptr;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // Conversion makes a second surface: the loaded one is freed here, while the converted one
    // passes to the caller, who must free it. The fixed format is what lets PixelAt read single
    // bytes.
    SDL_Surface* image = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
    return image;
}

// The tolerance of 0.02 is about 5 steps of 255, which leaves room for rounding in blending and in
// the 8-bit image. Alpha is not compared.
void ExpectColour(Color got, Color expected) {
    EXPECT_NEAR(got.r, expected.r, 0.02f);
    EXPECT_NEAR(got.g, expected.g, 0.02f);
    EXPECT_NEAR(got.b, expected.b, 0.02f);
}

// Expects the pixels a backend shows to equal to a whole redraw of the same frame.
void ExpectShownAsWhole(SdlBackend& keeping, const DrawList& frame) {
    const std::vector<uint8_t> partly = Shown(keeping, frame);
    // A new backend has shown nothing yet, so it has no earlier picture to build on and must draw
    // the frame in full.
    auto whole = SdlBackend::CreateSoftwareSurface(Screen::kDesignSize);
    const std::vector<uint8_t> fully = Shown(*whole, frame);
    // The size is pinned first because Shown returns an empty vector on failure, and two failures
    // would otherwise count as equal. Together with the next check it also keeps the index in
    // range for both vectors.
    ASSERT_EQ(partly.size(), 720u * 1280u * 4u);
    ASSERT_EQ(partly.size(), fully.size());
    // Bytes must match exactly, without the tolerance of ExpectColour. Counting them gives one
    // failure message instead of up to 3,686,400.
    size_t differing = 0;
    for (size_t i = 0; i < partly.size(); ++i) differing += partly[i] != fully[i];
    EXPECT_EQ(differing, 0u);
}

// An engine drawing into a backend that keeps what it showed, as the window does.
struct KeptFrames {
    // Declared first so that it outlives `render`, which is built from it: members are destroyed
    // in reverse order.
    Engine engine;
    std::unique_ptr<SdlBackend> made = SdlBackend::CreateSoftwareSurface(Screen::kDesignSize);
    // Relies on members being initialised in declaration order: the reference is bound while
    // `made` still owns the backend, and then `render` takes ownership and leaves `made` null. The
    // backend object itself does not move, so the reference holds as long as `render` keeps it.
    SdlBackend& keeping = *made;
    RenderSystem render{engine, std::move(made)};
};

TEST(ScreenshotTest, RedrawingWhatChangedShowsWhatAWholeRedrawShows) {
    KeptFrames kept;
    Engine& engine = kept.engine;
    SdlBackend& keeping = kept.keeping;
    RenderSystem& render = kept.render;
    SceneObject* eye = SceneObject::Create("Main Camera");
    eye->AddComponent<Camera>()->SetOrthographicSize(6.4f);
    SceneObject* turned = SceneObject::Create("Turned");
    turned->transform().SetLocalEulerAngles({0, 0, 30});
    turned->AddComponent<SpriteRenderer>()->SetSprite(
        Shape(SpriteShape::Star, Color::FromBytes(250, 200, 0)));

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* panel = SceneObject::Create("Panel", canvas);
    // At 250,000 pixels the panel alone exceeds the limit checked below, so redrawing all of it
    // for a change in one child would fail the test.
    panel->AddComponent<RectTransform>()->SetSizeDelta({500, 500});
    panel->AddComponent<Image>()->SetColor(Color::FromBytes(40, 60, 90, 200));
    SceneObject* timer = SceneObject::Create("Timer", panel);
    timer->AddComponent<RectTransform>()->SetSizeDelta({120, 120});
    auto* fill = timer->AddComponent<Image>();
    fill->SetSprite(Shape(SpriteShape::Circle, Color::FromBytes(0, 200, 90)));
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Radial360);
    fill->SetFillAmount(0.8f);
    SceneObject* label = SceneObject::Create("Label", panel);
    auto* labelRect = label->AddComponent<RectTransform>();
    labelRect->SetSizeDelta({300, 80});
    labelRect->SetAnchoredPosition({0, 150});
    auto* text = label->AddComponent<Text>();
    text->SetText("10");
    text->SetFontSize(48);
    engine.Step();

    // A countdown ticks, a timer runs down and the star turns on over the panel.
    text->SetText("9");
    fill->SetFillAmount(0.7f);
    turned->transform().SetLocalEulerAngles({0, 0, 40});
    engine.Step();
    // Read before the comparison at the end, which makes the same backend draw again.
    ASSERT_FALSE(keeping.lastDamage().empty());
    // Areas are added up per rectangle, so overlapping ones would count twice. The limit is a
    // quarter of the screen, 230,400 pixels.
    int64_t redrawn = 0;
    for (const PixelRect& r : keeping.lastDamage()) redrawn += r.area();
    EXPECT_LT(redrawn, 720 * 1280 / 4) << "only the changed part is redrawn";

    ExpectShownAsWhole(keeping, render.lastFrame());
}

TEST(ScreenshotTest, ASmallSceneDrawsTheExpectedPixels) {
    Engine engine;
    RenderSystem render(engine, SdlBackend::CreateSoftwareSurface(Screen::kDesignSize));
    SceneObject* eye = SceneObject::Create("Main Camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->SetOrthographicSize(6.4f);  // 100 points per unit
    camera->SetBackgroundColor(Color::FromBytes(10, 20, 30));

    SceneObject* red = SceneObject::Create("Red");
    red->AddComponent<SpriteRenderer>()->SetSprite(Shape(SpriteShape::Rect, Color::FromBytes(255, 0, 0)));
    SceneObject* blue = SceneObject::Create("Blue");
    // Half a unit is 50 points, which puts the circle's centre at x = 410, on the right edge of
    // the red square, so that the two overlap.
    blue->transform().SetLocalPosition({0.5f, 0, 0});
    auto* blueSprite = blue->AddComponent<SpriteRenderer>();
    blueSprite->SetSprite(Shape(SpriteShape::Circle, Color::FromBytes(0, 0, 255)));
    blueSprite->SetSortingOrder(-1);  // drawn below the red square despite coming later

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>()->SetSortingOrder(1);
    SceneObject* mask = SceneObject::Create("Mask", canvas);
    auto* maskRect = mask->AddComponent<RectTransform>();
    maskRect->SetSizeDelta({200, 200});
    maskRect->SetAnchoredPosition({-200, 400});
    mask->AddComponent<RectMask2D>();
    SceneObject* green = SceneObject::Create("Green", mask);
    // Twice as wide as its mask, so it sticks out by 100 points on both sides: the mask covers x
    // 60 to 260, the image -40 to 360.
    green->AddComponent<RectTransform>()->SetSizeDelta({400, 100});
    green->AddComponent<Image>()->SetColor(Color::FromBytes(0, 200, 0));
    engine.Step();

    SDL_Surface* image = Captured(render, "bubbles-screenshot-test.png");
    ASSERT_NE(image, nullptr) << IMG_GetError();
    ASSERT_EQ(image->w, 720);
    ASSERT_EQ(image->h, 1280);

    struct Probe {
        const char* what;
        int x, y;
        Color expected;
    };
    // Worked out from the screen centre, (360, 640). The point (445, 595) is 35 right of and 45
    // below the circle's centre, about 57 away: inside its 100 x 100 box but beyond its radius of
    // 50. The point at x = 290 is past the mask's edge at 260, though the unclipped image would
    // cover it.
    const Probe probes[] = {
        {"background", 20, 20, Color::FromBytes(10, 20, 30)},
        {"red square at the world origin", 330, 640, Color::FromBytes(255, 0, 0)},
        {"red over the blue circle where they overlap", 400, 640, Color::FromBytes(255, 0, 0)},
        {"the circle right of the square", 440, 640, Color::FromBytes(0, 0, 255)},
        {"outside the circle's round edge", 445, 595, Color::FromBytes(10, 20, 30)},
        {"the image inside its mask", 160, 1040, Color::FromBytes(0, 200, 0)},
        {"the image cut off by the mask", 290, 1040, Color::FromBytes(10, 20, 30)},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        ExpectColour(PixelAt(image, p.x, p.y), p.expected);
    }
    SDL_FreeSurface(image);
}

TEST(ScreenshotTest, TheGreyMaterialShowsASpritesBrightnessWhenTintedBlackAndItsColoursOtherwise) {
    Engine engine;
    RenderSystem render(engine, SdlBackend::CreateSoftwareSurface(Screen::kDesignSize));
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // Both grey buttons share this one material, so the difference between them comes from the
    // tint alone.
    const auto grey = std::make_shared<Material>(Material::Shader::Grey);
    const auto button = [&](const char* name, float x, Color tint) {
        SceneObject* object = SceneObject::Create(name, canvas);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta({100, 100});
        rect->SetAnchoredPosition({x, 0});
        auto* image = object->AddComponent<Image>();
        image->SetSprite(Shape(SpriteShape::Rect, Color::FromBytes(255, 0, 0)));
        image->SetMaterial(grey);
        image->SetColor(tint);
        return image;
    };
    button("Off", -200, {0, 0, 0, 1});
    button("On", 200, Color::White());
    // The control case: the same black tint without the material turns the red sprite black.
    Image* plain = button("Plain", 0, {0, 0, 0, 1});
    plain->SetMaterial(nullptr);
    engine.Step();

    SDL_Surface* image = Captured(render, "bubbles-grey-test.png");
    ASSERT_NE(image, nullptr) << IMG_GetError();
    struct Probe {
        const char* what;
        int x;
        Color expected;
    };
    // Pure red has a brightness of 0.299 * 255, about 76, by the usual luma weights. The x values
    // are the centre, 360, plus the anchored offsets -200, 200 and 0.
    const Probe probes[] = {
        {"switched off: the red's brightness", 160, Color::FromBytes(76, 76, 76)},
        {"switched on: red as it is", 560, Color::FromBytes(255, 0, 0)},
        {"no material: black is black", 360, Color::FromBytes(0, 0, 0)},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        ExpectColour(PixelAt(image, p.x, 640), p.expected);
    }
    SDL_FreeSurface(image);
}

}  // namespace

// An aim line over the board: the items below what keeps moving are drawn once into a picture of
// their own and copied from it; a change below drops that picture, and a move of less than a pixel
// redraws nothing.
TEST(ScreenshotTest, WhatStaysBelowAMovingItemShowsAsAWholeRedrawShows) {
    KeptFrames kept;
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    std::vector<Image*> board;
    for (int i = 0; i < 6; ++i) {
        SceneObject* bubble = SceneObject::Create("Bubble", canvas);
        auto* rect = bubble->AddComponent<RectTransform>();
        rect->SetSizeDelta({90, 90});
        // Centres run from x = -250 to 250, and the bubbles cover y 155 to 245. The dot below
        // covers y 155 to 185, so its path crosses them.
        rect->SetAnchoredPosition({-250.0f + 100.0f * static_cast<float>(i), 200});
        auto* image = bubble->AddComponent<Image>();
        image->SetSprite(Shape(SpriteShape::Circle, Color::FromBytes(200, 40 * i, 60)));
        board.push_back(image);
    }
    SceneObject* dot = SceneObject::Create("Dot", canvas);
    auto* dotRect = dot->AddComponent<RectTransform>();
    dotRect->SetSizeDelta({30, 30});
    // Partly transparent, so the bubbles show through it and a wrong picture below would change
    // the dot's pixels too.
    dot->AddComponent<Image>()->SetColor(Color::FromBytes(250, 250, 250, 180));
    SceneObject* label = SceneObject::Create("Label", canvas);
    label->AddComponent<RectTransform>()->SetSizeDelta({300, 80});
    label->AddComponent<Text>()->SetText("Aim");
    kept.engine.Step();

    // Read back only now and then: a screenshot draws the frame again, unchanged.
    for (int frame = 1; frame <= 6; ++frame) {
        dotRect->SetAnchoredPosition({-300.0f + 40.0f * static_cast<float>(frame), 170});
        // At frame 6 the dot is centred at x = -60 and this bubble at -50, so the changed item
        // lies right under the moving one. Frame 5 is compared while the board is steady, frame 6
        // after it changed.
        if (frame == 6) board[2]->SetColor(Color::FromBytes(10, 10, 200));  // a pop below the line
        kept.engine.Step();
        ASSERT_FALSE(kept.keeping.lastDamage().empty()) << "frame " << frame;
        if (frame >= 5) ExpectShownAsWhole(kept.keeping, kept.render.lastFrame());
    }

    // The dot goes from x = -60 to -59.9, too little to reach another pixel, so the step must
    // report no damage.
    dotRect->SetAnchoredPosition(dotRect->anchoredPosition() + Vec2{0.1f, 0});
    kept.engine.Step();
    EXPECT_TRUE(kept.keeping.lastDamage().empty()) << "nothing moved by a whole pixel";
}

// A dialog's shade over the screen darkens what lies below by its alpha.
TEST(ScreenshotTest, AShadeBlendsOverWhatLiesBelow) {
    KeptFrames kept;
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* below = SceneObject::Create("Below", canvas);
    below->AddComponent<RectTransform>()->SetSizeDelta({720, 1280});
    below->AddComponent<Image>()->SetColor(Color::FromBytes(200, 100, 50));
    SceneObject* shade = SceneObject::Create("Shade", canvas);
    shade->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
    shade->AddComponent<Image>()->SetColor(Color::FromBytes(0, 0, 255, 77));
    kept.engine.Step();
    SDL_Surface* image = Captured(kept.render, "bubbles-shade-test.png");
    ASSERT_NE(image, nullptr);
    // The share of the lower colour that survives, about 0.70. Red becomes 200 * 0.70 = 140, green
    // 70, and blue 35 from below plus 77 from the shade, 112.
    const float keep = 1 - 77.0f / 255;
    ExpectColour(PixelAt(image, 360, 640),
                 {200 / 255.0f * keep, 100 / 255.0f * keep, 50 / 255.0f * keep + (1 - keep)});
    // The shade covers x 160 to 560 and y 440 to 840, so this corner keeps the plain colour.
    ExpectColour(PixelAt(image, 20, 20), Color::FromBytes(200, 100, 50));
    SDL_FreeSurface(image);
}
