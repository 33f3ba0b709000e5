/*
 * Turns the dye's pop into a delayed recolouring of a given list of bubbles. OnAbility copies the
 * data and starts a timer, Wash then plays the dye effect on each bubble, and that effect's
 * callback runs Recolour.
 */
#include "board/kinds/BenificDeyBubble.h"

#include "board/GameLayout.h"
#include "board/bubble/Bubble.h"
#include "board/kinds/KindSupport.h"
#include "board/kinds/SimpleAnimationComponents.h"
#include "platform/loop/Engine.h"

namespace {

constexpr double kWashSeconds = 0.3;

// A bubble popping by now keeps its colour; the kind object stays, so covers and layers do too.
void Recolour(const platform::Ref<Bubble>& bubble, int colour) {
    if (!bubble || bubble->isKilling || !bubble->component) return;
    // A bubble with a special part keeps it below the hundreds: special 7 and colour 3 give id
    // 307, while special 0 gives plain 3.
    const int id = bubble->special <= 0 ? colour : bubble->special + 100 * colour;
    bubble->component->SetBubbleColor(id, false, GameLayout::Ins().BubbleLayout1, false);
}

void Wash(const BenificDeyCaculateData& data) {
    const int colour = data.ColorID % 30;
    for (const platform::Ref<Bubble>& bubble : data.deyBubbleLst) {
        // Time has passed since the list was filled, so each entry is tested here and once more in
        // Recolour, which runs later still.
        if (!bubble || bubble->isKilling || !bubble->animationCom) continue;
        bubble->animationCom->DeyEffect([bubble, colour] { Recolour(bubble, colour); });
    }
}

}  // namespace

void BenificDeyBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    deyColorId = id % 30 - 1;
    kinds::ColourAs(*this, id, animateTouch, orderLayer, isInit,
                    {.sprite = nullptr,
                     .clearLayers = true,
                     .animation = kinds::Make<DeyAnimationComponent>,
                     .idle = EffectDef::EFF_RanSeQiu});
}

void BenificDeyBubble::OnAbility(const Params& param) {
    if (!_bubble) return;
    if (_bubble->animationCom) _bubble->animationCom->PlayAbilityAnimation(param);
    const auto* data = param.empty() ? nullptr : std::any_cast<BenificDeyCaculateData>(&param[0]);
    if (!data) return;
    kinds::PlaySound("Chromosphere-fracture");
    _dis.Dispose();
    // The data is copied into the timer because param need not outlive this call.
    _dis = platform::Engine::Current().timers().After(kWashSeconds, *_bubble, [data = *data] { Wash(data); });
}
