/*
 * Shows a panel and a dialog driven by clicks, which are told apart by the name of the clicked
 * object, and by the Escape key. DemoBackKey::Open registers both factories before it asks the
 * managers for either name.
 */
#include "app/DialogDemo.h"

#include "framework/ui/DialogMgr.h"
#include "framework/ui/PanelMgr.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"

void DialogDemo::OnInit(std::vector<std::any> args) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a missing
    // or different first argument falls back to CenterToBigAlpha. `style` points into `args`, so
    // it is read before `args` is moved on.
    const auto* style = args.empty() ? nullptr : std::any_cast<DialogShowStyle>(&args.front());
    showStyle(style ? *style : DialogShowStyle::CenterToBigAlpha);
    DialogBase::OnInit(std::move(args));
}

void DialogDemo::OnClick(platform::Transform& target) {
    DialogBase::OnClick(target);
    if (target.gameObject().name() == "Btn_Close") CloseThis();
}

void PanelDemo::OnClick(platform::Transform& target) {
    PanelBase::OnClick(target);
    if (target.gameObject().name() == "Btn_Open") DialogMgr::Instance().ShowDialog("DialogDemo", {});
}

void DemoBackKey::Open() {
    DialogMgr::Instance().RegisterDialog("DialogDemo", [](platform::SceneObject& object) -> DialogBase* {
        return object.AddComponent<DialogDemo>();
    });
    PanelMgr::Instance().RegisterPanel("PanelDemo", [](platform::SceneObject& object) -> PanelBase* {
        return object.AddComponent<PanelDemo>();
    });
    platform::SceneObject::Create("_DemoBackKey")->AddComponent<DemoBackKey>();
    PanelMgr::Instance().SwitchingPanel("PanelDemo", {});
    // Open at once: the first screen is complete from its first frame.
    DialogMgr::Instance().ShowDialog("DialogDemo", {DialogShowStyle::Normal});
}

void DemoBackKey::Update() {
    if (platform::Input::Current().GetKeyDown(platform::Key::Escape)) DialogMgr::Instance().EscapeEvent();
}
