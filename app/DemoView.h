#pragma once

#include <array>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Text.h"

// The view shown until the game's own screens are wired in: the panel of "Panel/DemoPanel" under
// the scene's "Canvas", whose button steps its greeting through texts in three scripts. Kept in this
// header so that the render benchmark draws the same view.
class DemoView : public platform::Component {
  public:
    // Makes the camera, the canvas and the panel in the current scene; null (logged) when the
    // template cannot be loaded.
    static DemoView* Open();

    int greeting() const { return greeting_; }
    void ShowNext();

  private:
    platform::Ref<platform::Text> text_;
    int greeting_ = 0;
};

namespace demo_view {

// Latin with a colour tag, Arabic already shaped and in visual order (as the game's right-to-left
// code hands it over), and Chinese.
constexpr std::array<std::string_view, 3> kGreetings = {
    "<color=#D04A3A>Hello</color>, world!\n\uFE8E\uFE92\uFEA3\uFEAE\uFEE3\n你好，世界",
    "<color=#2F7FC1>Thank you</color>!\n\uFE8D\uFEAE\uFEDC\uFEB7\n谢谢",
    "<color=#3BB273>Welcome</color>!\n\uFEFC\uFEEB\uFE83\n欢迎",
};

}  // namespace demo_view

inline DemoView* DemoView::Open() {
    const auto panel = platform::Resources().LoadTemplate("Panel/DemoPanel");
    if (!panel) {
        platform::Log::Error("DemoView: the template Panel/DemoPanel cannot be loaded");
        return nullptr;
    }
    platform::SceneObject* camera = platform::SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetLocalPosition({0, 0, -10});
    camera->AddComponent<platform::Camera>()->SetOrthographicSize(6.4f);

    platform::SceneObject* canvas = platform::SceneObject::Create("Canvas");
    canvas->SetLayer(5);
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<platform::GraphicRaycaster>();

    platform::SceneObject* view = platform::Instantiate(*panel, canvas);
    view->SetName("DemoPanel");
    auto* demo = view->AddComponent<DemoView>();
    if (auto* greeting = view->Find("Panel/Greeting")) demo->text_ = greeting->GetComponent<platform::Text>();
    if (auto* change = view->Find("Panel/Btn_Change")) {
        if (auto* button = change->GetComponent<platform::Button>()) {
            button->onClick.AddListener([ref = platform::Ref<DemoView>(demo)] {
                if (ref) ref->ShowNext();
            });
        }
    }
    return demo;
}

inline void DemoView::ShowNext() {
    greeting_ = (greeting_ + 1) % static_cast<int>(demo_view::kGreetings.size());
    if (text_) text_->SetText(std::string(demo_view::kGreetings[greeting_]));
}
