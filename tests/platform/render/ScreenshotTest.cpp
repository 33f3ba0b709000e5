#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "platform/loop/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

SpritePtr Shape(SpriteShape shape, Color fill) {
    SpriteDescription d;
    d.shape = shape;
    d.size = {100, 100};
    d.fill = fill;
    return MakeSprite("shape", d);
}

// Screen points (y up) of a 720 x 1280 PNG.
Color PixelAt(SDL_Surface* image, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(image->pixels) + (1279 - y) * image->pitch + x * 4;
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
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
    green->AddComponent<RectTransform>()->SetSizeDelta({400, 100});
    green->AddComponent<Image>()->SetColor(Color::FromBytes(0, 200, 0));
    engine.Step();

    const auto path = std::filesystem::temp_directory_path() / "bubbles-screenshot-test.png";
    ASSERT_TRUE(render.SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(image->w, 720);
    ASSERT_EQ(image->h, 1280);

    struct Probe {
        const char* what;
        int x, y;
        Color expected;
    };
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
        const Color got = PixelAt(image, p.x, p.y);
        EXPECT_NEAR(got.r, p.expected.r, 0.02f);
        EXPECT_NEAR(got.g, p.expected.g, 0.02f);
        EXPECT_NEAR(got.b, p.expected.b, 0.02f);
    }
    SDL_FreeSurface(image);
    std::filesystem::remove(path);
}

}  // namespace
