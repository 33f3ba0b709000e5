/*
 * Keeps the colour this bubble matches in colors[0], apart from its id. OnChangerColor writes that
 * slot and the sprite together, and both match checks read it afterwards. SetBubbleColor attaches
 * and starts the animation only on initialisation, then hands over to the base class.
 */
#include "board/kinds/BenificChangeColorBubble.h"

#include <algorithm>

#include "board/BubbleSetting.h"
#include "board/GameSetting.h"
#include "board/bubble/Bubble.h"
#include "board/kinds/KindSupport.h"
#include "board/kinds/SimpleAnimationComponents.h"

void BenificChangeColorBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    if (!_bubble) return;
    _bubble->ID = id;
    if (isInit) {
        _bubble->killNum = 0;
        BubbleAnimationComponent& animation =
            kinds::GiveCompanions(*_bubble, true, kinds::Make<ChangeColorAnimationComponent>);
        animation.PlayIdleAnimation(EffectDef::EFF_BianHuaQiu_Quan);
        animation.PlayAbilityAnimation({});
    }
    BubbleComponent::SetBubbleColor(id, animateTouch, orderLayer, isInit);
}

double BenificChangeColorBubble::Interval() {
    const float interval = GameSetting::Ins().changeColorInterval;
    // A tuned value of zero or less falls back to one second, so the result is always positive.
    return interval > 0 ? interval : 1.0;
}

void BenificChangeColorBubble::OnChangerColor(int id) {
    id = std::clamp(id, 1, 6);
    colors[0] = id;
    _sprite = BubbleSetting::Ins().GetBubbleSprite(id, true);
    if (_bubble) _bubble->ChangeBubbleShowPart(_sprite);
}

bool BenificChangeColorBubble::CheckCanEliminatedRainbow(const BubbleList& bubbles) {
    return std::ranges::any_of(bubbles, [&](const Bubble* b) {
        if (!b || !b->component) return false;
        // A changer of some other class is refused before its colours are looked at; one of this
        // same class is still compared.
        if (b->isChangeBubble() && b->component->Class() != BubbleKindClass::BenificChangeColorBubble)
            return false;
        return b->component->IsContainDesColor(colors[0]);
    });
}

bool BenificChangeColorBubble::CheckCanEliminated(const Bubble& other) {
    auto shown = [](const Bubble& b) { return b.component ? b.component->colors[0] : -1; };
    // The colour other shows comes first, then the one its root shows, then its plain ID. A bubble
    // with ID 3 whose root is a changer showing 5 is therefore tested as 5.
    const Bubble* root = other.rootDelay.Get();
    int colour = other.ID;
    if (other.isChangeBubble()) {
        colour = shown(other);
    } else if (root && root->isChangeBubble()) {
        colour = shown(*root);
    }
    // A colour only: a changer that shows none matches nothing.
    return IsContainDesColor(colour);
}
