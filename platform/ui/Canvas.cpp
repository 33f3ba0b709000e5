/*
 * Places root canvases over the screen and gives drawing the state that a canvas's subtree
 * inherits. Whether a canvas is a root is worked out from its enabled ancestors at each use, so
 * enabling or disabling a canvas above can change it. The state pushed by EnterScope has to be
 * popped by ExitScope.
 */
#include "platform/ui/Canvas.h"

#include "platform/loop/Engine.h"
#include "platform/render/DrawContext.h"
#include "platform/render/SceneWalk.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

Canvas* EnabledCanvas(const SceneObject* object) {
    Canvas* canvas = object->GetComponent<Canvas>();
    return canvas && canvas->enabled() ? canvas : nullptr;
}

}  // namespace

bool Canvas::isRootCanvas() const {
    for (const SceneObject* o = gameObject().parent(); o; o = o->parent()) {
        if (EnabledCanvas(o)) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() {
    // Climbs past the first match, so the topmost enabled canvas wins, or this one when none is
    // above.
    Canvas* root = this;
    for (const SceneObject* o = gameObject().parent(); o; o = o->parent()) {
        if (Canvas* c = EnabledCanvas(o)) root = c;
    }
    return root;
}

void Canvas::ForceUpdateCanvases() {
    if (Engine::HasCurrent()) PrepareScene(Engine::Current().scene());
}

void Canvas::Awake() {
    gameObject().GetOrAddComponent<RectTransform>();
    if (isRootCanvas()) FitToScreen();
}

void Canvas::Prepare() {
    if (isRootCanvas()) FitToScreen();
}

void Canvas::FitToScreen() {
    if (worldSpace_) return;
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const ScreenView view = ScreenView::Main();
    const Vec2 screen = Screen::size();
    // The pivot is central because the position set below is the screen's centre.
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(screen);
    const Vec3 centre = view.ScreenToWorld({screen.x / 2, screen.y / 2, 0});
    Transform& t = transform();
    t.SetEulerAngles({0, 0, 0});
    const float unit = 1 / view.pixelsPerUnit();
    const SceneObject* parent = gameObject().parent();
    const Vec3 parentScale = parent ? parent->transform().lossyScale() : Vec3::One();
    // Dividing by the parent's scale cancels it: at 100 pixels per unit under a parent scaled by
    // 2, local x is 0.005 and the world scale stays 0.01.
    t.SetLocalScale({unit / parentScale.x, unit / parentScale.y, 1 / parentScale.z});
    t.SetPosition({centre.x, centre.y, 0});
}

void Canvas::EnterScope(DrawContext& context) {
    DrawState state = context.state();
    const bool root = isRootCanvas();
    // A nested canvas without override keeps the sorting copied from the enclosing state.
    if (root || overrideSorting_) {
        state.sortingLayer = sortingLayer_;
        state.sortingOrder = sortingOrder_;
    }
    if (root) state.canvasScale = transform().lossyScale().x * context.view().pixelsPerUnit();
    state.inCanvas = true;
    const auto* raycaster = GetComponent<GraphicRaycaster>();
    state.raycaster = raycaster && raycaster->enabled();
    context.Push(state);
}

void Canvas::ExitScope(DrawContext& context) {
    context.Pop();
}

}  // namespace platform
