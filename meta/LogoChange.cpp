#include "meta/LogoChange.h"

#include <string>

#include "framework/text/LanguageManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

platform::SpritePtr LogoChange::LogoFor(std::string_view code) const {
    const std::string wanted = "logo_" + std::string(code);
    for (const platform::SpritePtr& logo : logos)
        if (logo && logo->name() == wanted) return logo;
    return logos.empty() ? nullptr : logos.front();
}

void LogoChange::Start() {
    auto* image = gameObject().GetComponent<platform::Image>();
    if (!image) {
        platform::Log::Error("LogoChange on " + gameObject().name() + ": no image");
        return;
    }
    image->SetSprite(LogoFor(LanguageManager::Instance().GetLanguage()));
    image->SetNativeSize();
}
