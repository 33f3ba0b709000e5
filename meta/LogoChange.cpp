/*
 * Picks the logo sprite by language code and puts it on the image beside this component, once at
 * start and again at each language change.
 */
#include "meta/LogoChange.h"

#include <string>

#include "framework/text/LanguageManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

platform::SpritePtr LogoChange::LogoFor(std::string_view code) const {
    const std::string wanted = "logo_" + std::string(code);
    // For "en" this looks for "logo_en"; empty entries are skipped, and without a match the first
    // logo is used.
    for (const platform::SpritePtr& logo : logos)
        if (logo && logo->name() == wanted) return logo;
    return logos.empty() ? nullptr : logos.front();
}

void LogoChange::Start() {
    if (!gameObject().GetComponent<platform::Image>()) {
        platform::Log::Error("LogoChange on " + gameObject().name() + ": no image");
        // Leaves before subscribing, so manager_ stays unset and OnDestroy has nothing to remove.
        return;
    }
    ShowLogo();
    manager_ = &LanguageManager::Instance();
    subscription_ = manager_->OnLocalize.AddListener(*this, [this] { ShowLogo(); });
}

void LogoChange::OnDestroy() {
    if (manager_) manager_->OnLocalize.RemoveListener(subscription_);
}

void LogoChange::ShowLogo() {
    auto* image = gameObject().GetComponent<platform::Image>();
    if (!image) return;
    image->SetSprite(LogoFor(LanguageManager::Instance().GetLanguage()));
    image->SetNativeSize();
}
