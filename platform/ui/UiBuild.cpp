/*
 * Builds small pieces of UI in code: a root canvas, rectangles placed by anchors, and centred
 * labels. Labels go through the rectangle builder, which takes its layer from the parent, so the
 * layer set on the root canvas passes down to what is built beneath it.
 */
#include "platform/ui/UiBuild.h"

#include "platform/render/SortingLayers.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform::UiBuild {
namespace {

constexpr int kUiLayer = 5;

}  // namespace

SceneObject* CreateOverlayCanvas(std::string name, int order, bool takesInput) {
    SceneObject* root = SceneObject::Create(std::move(name));
    root->SetLayer(kUiLayer);
    // The canvas outlives scene loads, so it stays until something destroys it explicitly.
    root->DontDestroyOnLoad();
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingLayerID(SortingLayers::Add(kOverlayLayer));
    canvas->SetSortingOrder(order);
    if (takesInput) root->AddComponent<GraphicRaycaster>();
    return root;
}

SceneObject* CreateRect(std::string name, SceneObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 size,
                        Vec2 position) {
    SceneObject* object = parent.CreateChild(std::move(name));
    object->SetLayer(parent.layer());
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    // The size is added to the anchored span: with anchors {0, 0} and {1, 1}, a width of -20
    // leaves the child 20 units narrower than its parent.
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

Text* AddLabel(SceneObject& parent, std::string text, int fontSize, Color color) {
    SceneObject* object = CreateRect("Label", parent, {0, 0}, {1, 1});
    auto* label = object->AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace platform::UiBuild
