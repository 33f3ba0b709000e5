#pragma once

#include <vector>

#include "framework/core/IMsgSender.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Image;
}

// The card that announces an arriving bomb or fire charge. Its sprites are the template's: index 0
// the bomb's, index 1 the fire's.
class SkillsCard : public platform::Copyable<SkillsCard> {
  public:
    std::vector<platform::SpritePtr> BgSprites, IconSprites, TitleSprites;

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        visit("BgSprites", self.BgSprites);
        visit("IconSprites", self.IconSprites);
        visit("TitleSprites", self.TitleSprites);
    }

    void ShowCard(bool isBomb);

  protected:
    void Awake() override;

  private:
    // By name, not copied.
    void Bind();
    platform::Ref<platform::Image> Bg, Icon, Title;
};

// Hides the card when the card's clip "Show" has played: the animator on its object reports the
// clip's end.
class CardShowOver : public platform::Copyable<CardShowOver>, public IMsgSender {
  public:
    static constexpr const char* kClip = "Show";
    // Sends "MSG_SHOW_SKILLSCARD" [false].
    void Over();

  protected:
    void Awake() override;
};
