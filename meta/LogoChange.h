#pragma once

#include <vector>

#include "framework/text/LanguageManager.h"
#include "platform/data/FieldCopyable.h"
#include "platform/render/ComponentFields.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

// The game's logo image in the current language: when it starts it shows the first of its `logos`,
// then the one named "logo_" + the language's short code when there is one, at that sprite's size.
// A language chosen while it is shown (the settings over the home) changes it again.
class LogoChange : public platform::FieldCopyable<LogoChange, platform::Component> {
  public:
    std::vector<platform::SpritePtr> logos;

    PLATFORM_JSON_FIELDS(logos)

    // The sprite it shows for the language `code`; null without logos.
    platform::SpritePtr LogoFor(std::string_view code) const;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowLogo();

    platform::Ref<LanguageManager> manager_;  // listened to, so that going away never makes a new one
    int subscription_ = 0;
};
