#pragma once

#include <string>
#include <vector>

#include "framework/ui/DynamicLoad.h"
#include "platform/core/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

// Base of every view opened by name (panels, dialogs). Its one-time Init instantiates the view's
// template under its object, binds the members marked in `dynamicLoad` to objects of the template, and
// wires every object named "Btn_..." to the input hooks. Subclasses override the hooks.
class ViewBase : public platform::Component {
  public:
    ViewBase() = default;

    // Input hooks: the transform of the control that raised them; nothing by default.
    virtual void OnClick(platform::Transform& /*target*/) {}
    virtual void OnDown(platform::Transform& /*target*/) {}
    virtual void OnEnter(platform::Transform& /*target*/) {}
    virtual void onExit(platform::Transform& /*target*/) {}
    virtual void OnUp(platform::Transform& /*target*/) {}
    virtual void onDrag(platform::Transform& /*target*/) {}
    virtual void onBeginDrag(platform::Transform& /*target*/) {}
    virtual void onEndDrag(platform::Transform& /*target*/) {}
    virtual void onRightClick(platform::Transform& /*target*/) {}
    virtual void onMiddleClick(platform::Transform& /*target*/) {}
    virtual void onDoubleClick(platform::Transform& /*target*/) {}

    // Dialogs and panels set their template path here.
    virtual void OnInitSkinFront() {}
    // Loads the template (or makes an empty "Skin" object without a path), then binds the members.
    // When the template cannot be loaded the view has no skin (skin() is null, logged) and binds
    // nothing; its manager then does not open it.
    virtual void OnInitSkin();
    // Empties transList and finds the root canvas "Canvas" (logged when missing).
    virtual void OnInitFront();
    // Binds the marked members under the view's own transform.
    virtual void OnDynamicLoad();
    // The one-time initialisation; a second call does nothing.
    virtual void Init();
    // Placed on its layer, before any open animation.
    virtual void OnShowing() {}
    // Fully shown.
    virtual void OnShowed() {}
    // First step of hiding.
    virtual void OnHideFront() {}
    // Just before the view is removed.
    virtual void OnHideDone() {}
    virtual void SetMainSkinPath(std::string path) { mainSkinPath = std::move(path); }
    // An instance of the template at `path` under `parent` (through the resource cache), or null.
    virtual platform::SceneObject* LoadSrc(const std::string& path, platform::Transform& parent);

    bool isInitialized() const { return isInit; }
    const std::string& skinPath() const { return mainSkinPath; }
    // The template root, or null before Init and when the template could not be loaded.
    platform::SceneObject* skin() const { return _skin.Get(); }
    platform::Transform* skinTrs() const { return _skin ? &_skin->transform() : nullptr; }
    // The root canvas's rectangle; null when the scene has no "Canvas".
    platform::RectTransform* M_Canvas() const;
    // The root canvas's size capped at 768 x 1750 (the design screen's without a canvas); kept in
    // canvasSizeDelta.
    platform::Vec2 CanvasSizeDelta();
    // Every transform of the view's object and its descendants at wiring time, depth first.
    const std::vector<platform::Ref<platform::SceneObject>>& transforms() const { return transList; }

    static constexpr float kMaxCanvasWidth = 768;
    static constexpr float kMaxCanvasHeight = 1750;

  protected:
    // The binding marks of the view; subclasses fill it in their constructor.
    DynamicLoad dynamicLoad;

  private:
    void WireButtons();
    void WireButton(platform::SceneObject& object);

    std::vector<platform::Ref<platform::SceneObject>> transList;
    std::string mainSkinPath;
    bool isInit = false;
    platform::Ref<platform::SceneObject> _skin;
    platform::Ref<platform::SceneObject> m_Canvas;
    platform::Vec2 canvasSizeDelta;
};
