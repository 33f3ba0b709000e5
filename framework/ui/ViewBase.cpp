/*
 * Builds a view once: finds the canvas, loads the template, binds members and connects the buttons
 * to the virtual input hooks. Init fixes the order, and each step relies on the one before. Button
 * callbacks later lead back into the view through OnClick and its sibling hooks, which a subclass
 * overrides.
 */
#include "framework/ui/ViewBase.h"

#include <algorithm>

#include "framework/core/ComponentEx.h"
#include "framework/core/ResourceMgr.h"
#include "framework/ui/ButtonEx.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"

using platform::SceneObject;
using platform::Transform;

namespace {

constexpr std::string_view kButtonPrefix = "Btn_";

void CollectDepthFirst(SceneObject& object, std::vector<SceneObject*>& out) {
    // Parents go in before their children, which gives transList its order.
    out.push_back(&object);
    for (SceneObject* child : object.children()) CollectDepthFirst(*child, out);
}

}  // namespace

void ViewBase::Init() {
    if (isInit) return;
    OnInitFront();
    // Must come before OnInitSkin, which reads the template path set here.
    OnInitSkinFront();
    OnInitSkin();
    // Runs after the skin is in place, so the template's own buttons are found as well.
    WireButtons();
    // Set even when the template failed to load, so a second Init does not try again; callers have
    // to check skin().
    isInit = true;
}

void ViewBase::OnInitFront() {
    transList.clear();
    m_Canvas = platform::Engine::Current().scene().Find("Canvas");
    if (!m_Canvas) {
        platform::Log::Error("ViewBase " + gameObject().name() +
                             ": the scene has no \"Canvas\"; sizing to the design screen");
    }
}

void ViewBase::OnInitSkin() {
    if (mainSkinPath.empty()) {
        _skin = gameObject().CreateChild("Skin");
    } else {
        _skin = LoadSrc(mainSkinPath, transform());
        if (!_skin) {
            platform::Log::Error("ViewBase " + gameObject().name() + ": no template \"" + mainSkinPath +
                                 "\"");
            // Leaves before binding, as there are no template objects to bind to.
            return;
        }
    }
    // Clears any rotation and scale the instance came with; its position is left as it is.
    _skin->transform().SetLocalEulerAngles({});
    _skin->transform().SetLocalScale(1);
    OnDynamicLoad();
}

void ViewBase::OnDynamicLoad() {
    dynamicLoad.BindAll(gameObject(), true);
}

SceneObject* ViewBase::LoadSrc(const std::string& path, Transform& parent) {
    return ResourceMgr::Instance().Load<SceneObject>(path, true, &parent);
}

platform::RectTransform* ViewBase::M_Canvas() const {
    return m_Canvas ? m_Canvas->GetComponent<platform::RectTransform>() : nullptr;
}

platform::Vec2 ViewBase::CanvasSizeDelta() {
    const platform::RectTransform* canvas = M_Canvas();
    const platform::Vec2 size = canvas ? canvas->size() : platform::Screen::size();
    // Each side is capped on its own, so the ratio may change: 1080 x 1920 gives 768 x 1750, while
    // 640 x 1136 stays.
    canvasSizeDelta = {std::min(size.x, kMaxCanvasWidth), std::min(size.y, kMaxCanvasHeight)};
    return canvasSizeDelta;
}

void ViewBase::WireButtons() {
    std::vector<SceneObject*> objects;
    CollectDepthFirst(gameObject(), objects);
    for (SceneObject* object : objects) {
        // The walk starts at the view's own object, so that one is wired too if its name has the
        // prefix.
        if (object->name().starts_with(kButtonPrefix)) WireButton(*object);
        transList.emplace_back(object);
    }
}

void ViewBase::WireButton(SceneObject& object) {
    const platform::Ref<ViewBase> self(this);
    Transform& target = object.transform();
    if (auto* button = object.GetComponent<platform::Button>()) {
        button->onClick.AddListener(*this, [this, &target] { OnClick(target); });
        // An object with a Button reports clicks only; the richer hooks below are for objects
        // without one.
        return;
    }
    auto* button = ComponentEx::GetOrAddComponent<ButtonEx>(&object);
    // Wraps a hook in a callback that does nothing once the view is gone. Calling through the
    // member pointer is still virtual, so the subclass's override runs.
    const auto hook = [self](void (ViewBase::*method)(Transform&)) {
        return [self, method](Transform& t) {
            if (self) (self.Get()->*method)(t);
        };
    };
    // These are assignments, so they replace handlers that an existing ButtonEx already had.
    button->onLeftClick = hook(&ViewBase::OnClick);
    button->onRightClick = hook(&ViewBase::onRightClick);
    button->onDoubleClick = hook(&ViewBase::onDoubleClick);
    button->onMiddleClick = hook(&ViewBase::onMiddleClick);
    button->onEnter = hook(&ViewBase::OnEnter);
    button->onExit = hook(&ViewBase::onExit);
    button->onUp = hook(&ViewBase::OnUp);
    button->onDown = hook(&ViewBase::OnDown);
}
