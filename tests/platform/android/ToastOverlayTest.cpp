/*
 * Checks how toasts from the current device's queue reach the screen. Show() only queues a toast;
 * an engine step then builds the overlay and the frame, so each test steps the engine before it
 * looks at alpha, layout or drawn text. A null render backend is enough, because the checks read
 * the frame's item list and the scene objects.
 */
#include "platform/android/ToastOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/android/AndroidDevice.h"
#include "platform/loop/Engine.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Utf.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/ArabicShaping.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using platform::AndroidDevice;
using platform::ToastOverlay;

namespace {

// Whether the frame last built draws `text`.
bool Draws(const platform::RenderSystem& render, const std::string& text) {
    for (const platform::DrawItem& item : render.lastFrame().items()) {
        // A substring match, so text drawn as part of a longer string counts too.
        if (item.texture.kind == platform::TextureKind::Text &&
            item.texture.text.find(text) != std::string::npos)
            return true;
    }
    return false;
}

TEST(ToastOverlayTest, TheVisibleToastIsDrawnOverEverythingAndFadesInAndOut) {
    platform::Engine engine;
    platform::RenderSystem render(engine, std::make_unique<platform::NullBackend>());
    engine.Step();
    EXPECT_EQ(engine.scene().Find("Toast"), nullptr) << "nothing is drawn without a toast";

    AndroidDevice::Current().toasts().Show("Not enough coins");
    engine.Step();
    const ToastOverlay& overlay = ToastOverlay::For(engine);
    ASSERT_NE(overlay.overlay(), nullptr);
    EXPECT_LT(overlay.alpha(), 0.5f) << "it fades in";
    engine.StepSeconds(ToastOverlay::kFadeInSeconds);
    EXPECT_FLOAT_EQ(overlay.alpha(), 1.f);
    EXPECT_TRUE(Draws(render, "Not enough coins"));

    AndroidDevice::Current().toasts().Show("Second");
    // The fade-in time has already passed, so this stops about 0.15 s before the toast ends,
    // inside the fade-out. The 0.2 s step below then crosses the end.
    engine.StepSeconds(platform::ToastQueue::kShowSeconds - ToastOverlay::kFadeInSeconds - 0.15);
    EXPECT_GT(overlay.alpha(), 0.f);
    EXPECT_LT(overlay.alpha(), 1.f) << "it fades out";
    engine.StepSeconds(0.2);
    EXPECT_TRUE(Draws(render, "Second")) << "the queued toast follows";
    EXPECT_FALSE(Draws(render, "Not enough coins"));
    // The second toast has already been up for a moment, so one more full show time carries it
    // past its end.
    engine.StepSeconds(platform::ToastQueue::kShowSeconds);
    EXPECT_EQ(overlay.overlay(), nullptr);
    EXPECT_FALSE(Draws(render, "Second"));
}

TEST(ToastOverlayTest, ALongToastWrapsInsideTheWidestBox) {
    platform::Engine engine;
    platform::RenderSystem render(engine, std::make_unique<platform::NullBackend>());
    // The 200 letters hold no space, so the text can wrap only by breaking inside the word.
    AndroidDevice::Current().toasts().Show(std::string(200, 'w'));
    engine.Step();
    const platform::SceneObject* box = ToastOverlay::For(engine).overlay()->Find("Box");
    ASSERT_NE(box, nullptr);
    const auto* rect = box->GetComponent<platform::RectTransform>();
    EXPECT_LE(rect->size().x, ToastOverlay::kMaxWidth);
    EXPECT_GT(box->GetComponentInChildren<platform::Text>()->layout().lines.size(), 1u);
}

TEST(ToastOverlayTest, AnArabicToastIsShapedAndDrawnRightToLeft) {
    platform::Engine engine;
    platform::RenderSystem render(engine, std::make_unique<platform::NullBackend>());
    const std::string logical = "عملات";
    AndroidDevice::Current().toasts().Show(logical);
    engine.Step();
    // Shaping comes before reversing because a letter's form depends on its neighbours in reading
    // order. The reversal works on code points, since reversing UTF-8 bytes would break the
    // two-byte Arabic letters.
    std::u32string expected =
        platform::Utf16ToCodePoints(platform::ShapeArabic(platform::Utf8ToUtf16(logical)));
    std::reverse(expected.begin(), expected.end());
    const platform::Text* text =
        ToastOverlay::For(engine).overlay()->GetComponentInChildren<platform::Text>();
    EXPECT_EQ(platform::Utf16ToCodePoints(platform::Utf8ToUtf16(text->text())), expected);
}

}  // namespace
