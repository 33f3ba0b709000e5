/*
 * Measures the target on screen, converts it to canvas units and hands centre and size to a shader
 * that leaves a hole there. The hole does not follow the target, so StartGuide has to run again
 * after the target moves or _IsCircleMask changes.
 */
#include "screens/guide/GuideMask.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/render/ScreenView.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using platform::Material;
using platform::Vec2;
using platform::Vec3;

void GuideMask::StartGuide() {
    auto* image = GetComponent<platform::Image>();
    const platform::RectTransform* rect = target ? target->rectTransform() : nullptr;
    const platform::SceneObject* canvasObject = platform::Engine::Current().scene().Find("Canvas");
    const auto* canvas = canvasObject ? canvasObject->GetComponent<platform::RectTransform>() : nullptr;
    if (!image || !rect || !canvas) {
        platform::Log::Error("GuideMask " + gameObject().name() +
                             ": needs its image, a target and the root canvas; no hole is cut");
        return;
    }
    // World corners go to the screen through the camera, then into the canvas: the hole stays in
    // canvas units whatever the screen's size or the camera's.
    const platform::ScreenView view = platform::ScreenView::Main();
    const auto toCanvas = [&](Vec2 screen) { return canvas->ScreenToLocalPoint(screen, view); };
    const auto toScreen = [&](Vec3 world) { return view.WorldToScreen(world).xy(); };
    corners = rect->GetWorldCorners();
    const Vec2 bottomLeft = toScreen(corners[0]), topRight = toScreen(corners[2]);
    const Vec2 diagonal = toCanvas(topRight) - toCanvas(bottomLeft);
    // Half the diagonal is the radius of the circle through the target's corners, so the whole
    // rectangle is uncovered: 60 by 80 canvas units give a diagonal of 100 and a radius of 50.
    diameter = std::hypot(diagonal.x, diagonal.y) / 2;
    const Vec2 center = toCanvas((bottomLeft + topRight) * 0.5f);

    const Material::Shader shader = _IsCircleMask ? Material::Shader::CircleHole : Material::Shader::RectHole;
    // The material is reused while the shape stays the same, and replaced when the other shader is
    // needed.
    if (!material || material->shader() != shader) material = std::make_shared<Material>(shader);
    image->SetMaterial(material);
    material->SetVector("_Center", {center.x, center.y, 0, 0});
    if (_IsCircleMask) {
        material->SetFloat("_Silder", diameter);
    } else {
        const Vec2 size = rect->size();
        // The rectangle shader gets half extents, 30 and 40 for a size of 60 by 80.
        material->SetFloat("_Width", size.x / 2);
        material->SetFloat("_Height", size.y / 2);
    }
}
