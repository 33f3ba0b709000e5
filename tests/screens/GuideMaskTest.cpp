/*
 * Checks the hole that the tutorial mask cuts around a target, as a circle and as a box. MaskScene
 * builds a canvas with a stretched mask and an off-centre target, with or without a camera; a test
 * calls StartGuide and reads the shader, size and centre from the mask's material. StartGuide is
 * the step that measures the target, so it has to be called again after the target or the shape
 * has changed.
 */
#include "screens/guide/GuideMask.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/render/Camera.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/framework/FreshEngine.h"

namespace {

using platform::Vec2;

// A target of 100 x 60 canvas units at (120, -200) from the canvas centre, under a full-screen mask.
struct MaskScene : FreshEngine {
    // Owned by the scene and built on the base's engine; as a member of the derived type it is
    // destroyed before that engine.
    std::unique_ptr<platform::RenderSystem> render;
    GuideMask* mask = nullptr;
    platform::Image* target = nullptr;

    MaskScene(Vec2 screen, std::optional<float> cameraSize) {
        render = std::make_unique<platform::RenderSystem>(engine, std::make_unique<platform::NullBackend>(),
                                                          screen);
        // Without a size no camera exists at all, and the mask must still find the target.
        if (cameraSize) {
            platform::SceneObject* camera = platform::SceneObject::Create("Main Camera");
            camera->SetTag("MainCamera");
            camera->transform().SetLocalPosition({0, 0, -10});
            camera->AddComponent<platform::Camera>()->SetOrthographicSize(*cameraSize);
        }
        platform::SceneObject* canvas = platform::SceneObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        platform::SceneObject* holder = platform::SceneObject::Create("Guide_Mask", canvas);
        auto* rect = holder->AddComponent<platform::RectTransform>();
        // Anchors at opposite corners with no extra size stretch the mask over the whole canvas.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        holder->AddComponent<platform::Image>();
        mask = holder->AddComponent<GuideMask>();
        platform::SceneObject* aim = platform::SceneObject::Create("Target", canvas);
        auto* aimRect = aim->AddComponent<platform::RectTransform>();
        aimRect->SetSizeDelta({100, 60});
        aimRect->SetAnchoredPosition({120, -200});
        target = aim->AddComponent<platform::Image>();
        mask->target = target;
        // The mask measures the target before any frame has run, so the layout is brought up to
        // date here.
        platform::Canvas::ForceUpdateCanvases();
    }
};

TEST(GuideMaskTest, TheHoleFitsTheTargetInCanvasUnitsOnAnyScreen) {
    struct Case {
        const char* name;
        Vec2 screen;
        std::optional<float> cameraSize;
    };
    // The expected numbers are the same for all three cases, as neither the screen size nor the
    // camera may change a result given in canvas units.
    for (const Case& c : {Case{"design screen, no camera", {720, 1280}, std::nullopt},
                          Case{"larger screen behind a camera", {1080, 1920}, 4.44f},
                          Case{"design screen, close camera", {720, 1280}, 2.5f}}) {
        MaskScene scene(c.screen, c.cameraSize);
        scene.mask->StartGuide();
        const platform::Material* material = scene.mask->material.get();
        ASSERT_NE(material, nullptr) << c.name;
        EXPECT_EQ(scene.mask->GetComponent<platform::Image>()->material().get(), material) << c.name;
        EXPECT_EQ(material->shader(), platform::Material::Shader::CircleHole) << c.name;
        // Half the diagonal of the 100 x 60 target: the root of 50 * 50 + 30 * 30 = 3400 is about
        // 58.31, so the circle runs through its corners.
        EXPECT_NEAR(scene.mask->diameter, 58.31f, 0.01f) << c.name;
        EXPECT_NEAR(material->GetFloat("_Silder"), 58.31f, 0.01f) << c.name;
        const platform::Vec4 centre = material->GetVector("_Center");
        EXPECT_NEAR(centre.x, 120, 0.01f) << c.name;
        EXPECT_NEAR(centre.y, -200, 0.01f) << c.name;

        scene.mask->_IsCircleMask = false;
        scene.mask->StartGuide();
        // Fetched again, since the pointer above belongs to the circle and the call may have put
        // another material in its place.
        const platform::Material* box = scene.mask->material.get();
        EXPECT_EQ(box->shader(), platform::Material::Shader::RectHole) << c.name;
        // Half extents from the centre: 100 / 2 and 60 / 2.
        EXPECT_FLOAT_EQ(box->GetFloat("_Width"), 50) << c.name;
        EXPECT_FLOAT_EQ(box->GetFloat("_Height"), 30) << c.name;
        EXPECT_NEAR(box->GetVector("_Center").y, -200, 0.01f) << c.name;
    }
}

TEST(GuideMaskTest, EachCallCutsTheHoleWhereTheTargetIsThen) {
    MaskScene scene({720, 1280}, std::nullopt);
    scene.mask->StartGuide();
    scene.target->GetComponent<platform::RectTransform>()->SetAnchoredPosition({-50, 10});
    // The frame gives a mask that follows its target the chance to move; the old centre has to
    // survive it.
    scene.engine.Step();
    EXPECT_NEAR(scene.mask->material->GetVector("_Center").x, 120, 0.01f) << "not followed between calls";
    scene.mask->StartGuide();
    EXPECT_NEAR(scene.mask->material->GetVector("_Center").x, -50, 0.01f);
    EXPECT_NEAR(scene.mask->material->GetVector("_Center").y, 10, 0.01f);
}

}  // namespace
