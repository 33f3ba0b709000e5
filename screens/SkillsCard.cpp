/*
 * Dresses the charge card as bomb or fire and, through a second component on the animated object,
 * sends the request to hide it once its clip ends.
 */
#include "screens/SkillsCard.h"

#include <string>

#include "board/kinds/KindSupport.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/ui/DynamicLoad.h"
#include "platform/render/Animator.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

namespace {

platform::Image* ImageNamed(platform::SceneObject& root, const char* name) {
    return static_cast<platform::Image*>(DynamicLoad::FindComponent(root, name, typeid(platform::Image)));
}

}  // namespace

void SkillsCard::Awake() {
    Bind();
}

void SkillsCard::Bind() {
    // One image found counts as bound, so later calls skip the search.
    if (Bg || Icon || Title) return;
    Bg = ImageNamed(gameObject(), "Bg");
    Icon = ImageNamed(gameObject(), "Icon");
    Title = ImageNamed(gameObject(), "Title");
}

void SkillsCard::ShowCard(bool isBomb) {
    // The card may be dressed while inactive, before Awake has run, so it binds here too.
    Bind();
    const int index = isBomb ? 0 : 1;
    if (Bg) Bg->SetSprite(kinds::SpriteAt(BgSprites, index));
    if (Icon) Icon->SetSprite(kinds::SpriteAt(IconSprites, index));
    if (Title) Title->SetSprite(kinds::SpriteAt(TitleSprites, index));
}

void CardShowOver::Awake() {
    auto* animator = gameObject().GetComponent<platform::Animator>();
    if (!animator) return;
    // The animator reports other clips as well, so the name is compared.
    animator->onClipEnd.AddListener(*this, [this](const std::string& clip) {
        if (clip == kClip) Over();
    });
}

void CardShowOver::Over() {
    MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_SKILLSCARD, {false});
}
