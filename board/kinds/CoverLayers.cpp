/*
 * Holds the colouring and the delayed layer removal that the cover kinds share. ColourCover fills
 * the bubble's state before the base class builds its visible parts. StartCoverLayer runs a
 * coroutine that calls the kind's step first and lowers killNum afterwards.
 */
#include "board/kinds/CoverLayers.h"

#include "board/BubbleSetting.h"
#include "board/bubble/Bubble.h"
#include "board/kinds/KindSupport.h"
#include "framework/core/CoroutineMng.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace kinds {

namespace {

constexpr int kSingleChainEntry = 6;

platform::Routine CoverLayer(platform::Ref<Bubble> bubble, unsigned generation, float time, CoverStep step) {
    if (time > 0) {
        co_await platform::Seconds{time};
    } else {
        co_await platform::NextFrame{};
    }
    // The object may have been reused for another bubble during the wait; the generation tells the
    // two apart where the reference alone would not.
    if (!bubble || bubble->Generation() != generation) co_return;
    // killNum is read after the wait, so two overlapping routines on a double chain see 2, then 1.
    step(*bubble, bubble->killNum);
    if (bubble->killNum > 0) --bubble->killNum;
}

}  // namespace

void StartCoverLayer(Bubble& bubble, float time, CoverStep step) {
    CoroutineMng::Instance().StartC(
        CoverLayer(platform::Ref<Bubble>(&bubble), bubble.Generation(), time, step));
}

void UnlockChain(Bubble& bubble, int layersBefore, int coverObject) {
    if (layersBefore != 1 && layersBefore != 2) return;
    bubble.Unlock(layersBefore == 2 ? 2 : 1, coverObject);
    const platform::Ref<platform::SceneObject>& cover =
        coverObject == 1 ? bubble.CoversBubble : bubble.CoversBubble2;
    auto* renderer = cover ? cover->GetComponent<platform::SpriteRenderer>() : nullptr;
    if (!renderer) return;
    renderer->SetSprite(layersBefore == 2 ? SpriteAt(BubbleSetting::Ins().BubbleCovers, kSingleChainEntry)
                                          : nullptr);
}

}  // namespace kinds

void kinds::ColourCover(BubbleComponent& kind, int id, bool animateTouch, int orderLayer, bool isInit,
                        const CoverState& state) {
    if (!kind._bubble) return;
    Bubble& bubble = *kind._bubble;
    // Id 508 splits into ID 5 and special 8.
    bubble.ID = id / 100;
    bubble.special = id % 100;
    if (state.ownBlind) bubble.blind = bubble.ID;
    if (isInit) {
        bubble.killNum = state.layers;
        bubble.beInfectedWave = state.wave;
        BubbleAnimationComponent& animation = GiveCompanions(bubble, true, state.animation);
        if (state.idle != EffectDef::None) animation.PlayIdleAnimation(state.idle);
    }
    kind.colors = {bubble.ID, state.second, -1, -1, -1, -1};
    kind._sprite = BubbleSetting::Ins().GetBubbleSprite(bubble.ID, true);
    // The qualified call bypasses the override, which would call back into this function without
    // end.
    kind.BubbleComponent::SetBubbleColor(id, animateTouch, orderLayer, isInit);
}
