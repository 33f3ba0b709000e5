/*
 * Draws a dialog once at full size, then scales and fades it in over ten steps, and checks through
 * the backend's texture count that no step adds or drops a texture.
 */
#include <gtest/gtest.h>

#include "platform/loop/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

TEST(TextureCacheTest, ADialogGrowingAndFadingInKeepsTheTexturesItWasDrawnWith) {
    Engine engine;
    auto made = SdlBackend::CreateSoftwareSurface(Screen::kDesignSize);
    // Taken before the backend is moved into the render system, which owns it from then on; the
    // object stays in place, so the reference remains usable.
    SdlBackend& backend = *made;
    RenderSystem render(engine, std::move(made));
    SceneObject::Create("Main Camera")->AddComponent<Camera>()->SetOrthographicSize(6.4f);
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* dialog = SceneObject::Create("Dialog", canvas);
    dialog->AddComponent<RectTransform>()->SetSizeDelta({400, 300});
    SpriteDescription look;
    look.shape = SpriteShape::RoundedRect;
    look.cornerRadius = 20;
    auto* back = dialog->AddComponent<Image>();
    back->SetSprite(MakeSprite("back", look));
    SceneObject* title = SceneObject::Create("Title", dialog);
    title->AddComponent<RectTransform>()->SetSizeDelta({300, 80});
    title->AddComponent<Text>()->SetText("Title");
    engine.Step();
    const size_t textures = backend.textureCount();
    // One for the rounded background and one for the title text.
    ASSERT_EQ(textures, 2u);

    for (int step = 1; step <= 10; ++step) {
        dialog->transform().SetLocalScale(Vec3::One() * (0.1f * static_cast<float>(step)));
        back->SetColor(Color::White().WithAlpha(0.1f * static_cast<float>(step)));
        engine.Step();
        EXPECT_EQ(backend.textureCount(), textures) << "step " << step;
    }
    // The first step plus ten animated ones: each presented a frame, so the steady count does not
    // come from skipped drawing.
    EXPECT_EQ(render.presentedFrames(), 11);
}

}  // namespace
