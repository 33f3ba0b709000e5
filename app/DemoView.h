#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "framework/text/LanguageManager.h"
#include "framework/text/LocalizationText.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Text.h"

// The view shown until the game's own screens are wired in: the panel of "Panel/DemoPanel" under
// the scene's "Canvas", whose greeting becomes one text key that follows the interface language. Its button,
// or the space key, switches to the next of English, Arabic, Hindi and Japanese. Kept in this header so that
// the render benchmark draws the same view.
class DemoView : public platform::Component {
  public:
    // Makes the camera, the canvas and the panel in the current scene; null (logged) when the
    // template cannot be loaded.
    static DemoView* Open();

    void ShowNext();

  protected:
    void Update() override;
};

namespace demo_view {

// The languages the demo steps through: one right to left and two in other scripts.
constexpr std::array<std::string_view, 4> kLanguages = {"en", "ar", "hi", "ja"};
// "Watch videos to unlock 3 free chests!": long enough to wrap, with a number inside.
constexpr int kTextKey = 1271;

// Replaces the plain text on `object` by a text of `key` with the same look.
inline void Localize(platform::SceneObject& object, int key) {
    auto* plain = object.GetComponent<platform::Text>();
    if (!plain) return;
    const platform::Color color = plain->color();
    const int fontSize = plain->fontSize();
    const platform::TextAnchor alignment = plain->alignment();
    platform::Destroy(plain);
    auto* localized = object.AddComponent<LocalizationText>();
    localized->SetColor(color);
    localized->SetFontSize(fontSize);
    localized->SetAlignment(alignment);
    localized->SetRaycastTarget(false);
    localized->SetText(key, {});
}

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
    if (auto* greeting = view->Find("Panel/Greeting")) demo_view::Localize(*greeting, demo_view::kTextKey);
    if (auto* change = view->Find("Panel/Btn_Change")) {
        if (auto* button = change->GetComponent<platform::Button>()) {
            button->onClick.AddListener(*demo, [demo] { demo->ShowNext(); });
        }
    }
    return demo;
}

inline void DemoView::ShowNext() {
    using demo_view::kLanguages;
    LanguageManager& language = LanguageManager::Instance();
    const auto current = std::find(kLanguages.begin(), kLanguages.end(), language.GetLanguage());
    const bool last = current == kLanguages.end() || current + 1 == kLanguages.end();
    language.SetLanguage(last ? kLanguages.front() : *(current + 1));
}

inline void DemoView::Update() {
    if (platform::Input::HasCurrent() && platform::Input::Current().GetKeyDown(platform::Key::Space))
        ShowNext();
}
