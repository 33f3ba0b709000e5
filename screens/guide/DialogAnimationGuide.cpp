/*
 * Shows a guide card with a text and an optional animation, and holds back touches on the board
 * while it is up. SetUp runs each time the card is shown and reads the current guide from
 * GuideManager. The OK button releases the board and closes the card, and Close ends with
 * FinishCard.
 */
#include "screens/guide/DialogAnimationGuide.h"

#include "data/tables/BubbleConfig.h"
#include "framework/audio/AudioManager.h"
#include "framework/text/LocalizationText.h"
#include "framework/ui/M_GuideAnimation.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/Canvas.h"
#include "screens/GuideManager.h"

DialogAnimationGuide::DialogAnimationGuide() {
    dynamicLoad.Field(Text_Des, "Text_Des");
    dynamicLoad.Field(DialogGroup, "DialogGroup");
}

void DialogAnimationGuide::OnInit(std::vector<std::any> args) {
    alpha(kMaskAlpha);
    showStyle(DialogShowStyle::Custom);
    DialogBase::OnInit(std::move(args));
}

void DialogAnimationGuide::OnCustomShow(bool isOpen) {
    if (isOpen) SetUp();
    DialogBase::OnCustomShow(isOpen);
}

void DialogAnimationGuide::SetUp() {
    BlockBoardTouches();
    Config = GuideManager::Instance().CurrentGuide;
    const BubbleConfig* bubble = CardBubble(Config ? &*Config : nullptr);
    // Without a guide or its bubble entry there is nothing to show, so the card closes itself.
    // Past this point Config is known to hold a value.
    if (!bubble) return CloseSoon();
    if (Text_Des) Text_Des->SetText(bubble->GuidDescription, {});
    // The test on animation keeps a repeated show from adding a second copy.
    if (Config->Animation.empty() || !DialogGroup || animation) return;
    const auto source = M_GuideAnimation::Instance().GetAnimation(Config->Animation);
    if (!source) return;
    animation = platform::Instantiate(*source, platform::Vec3{}, DialogGroup.Get());
    animation->transform().SetEulerAngles({});
    // Sprites and particles sort by their own orders, not the dialog's canvas:
    // lift them above it.
    const platform::Canvas* canvas = GetComponent<platform::Canvas>();
    const int lift = canvas ? canvas->sortingOrder() : 0;
    // Adding the same lift to each keeps their order among themselves: 1 and 3 under a canvas at
    // 100 become 101 and 103.
    for (platform::Renderer* renderer : animation->GetComponentsInChildren<platform::Renderer>(true))
        renderer->SetSortingOrder(renderer->sortingOrder() + lift);
}

void DialogAnimationGuide::OnClick(platform::Transform& target) {
    if (target.gameObject().name() != "Btn_Ok") return;
    AudioManager::Instance().PlaySounds("ui.button");
    UnblockBoardTouches();
    Close();
}

void DialogAnimationGuide::Close() {
    if (isClose) return;
    DialogBase::Close();
    // The copy was made by this dialog, so it is destroyed here.
    if (animation) platform::Destroy(animation.Get());
    FinishCard();
}
