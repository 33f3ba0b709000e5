/*
 * Freezes a snapshot of the lowest rows and thaws that same snapshot when the board's ice time
 * calls back. Bubbles can pop or be reused in between, so each one is remembered with its
 * generation and checked again before its ice breaks.
 */
#include "board/kinds/PropFrozenBubble.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/IBubbleBoard.h"
#include "board/bubble/Bubble.h"
#include "board/kinds/KindSupport.h"
#include "board/kinds/SimpleAnimationComponents.h"

namespace {

// A frozen bubble and the use of its holder that was frozen.
struct Frozen {
    platform::Ref<Bubble> bubble;
    // A reused holder has another generation, so its new bubble is not thawed by mistake.
    unsigned generation = 0;
};

bool StillFrozen(const Frozen& frozen, const platform::Ref<IBubbleBoard>& board) {
    const Bubble* b = frozen.bubble.Get();
    if (!b || b->Generation() != frozen.generation || !b->animationCom || b->markedToKill || b->isKilling)
        return false;
    const auto* onBoard = board ? board->getBubbleList() : nullptr;
    return onBoard && std::ranges::find(*onBoard, b) != onBoard->end();
}

}  // namespace

void PropFrozenBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    // The companions go in before the colouring, and only on an initial setup.
    if (_bubble && isInit) kinds::GiveCompanions(*_bubble, false, kinds::Make<PropFrozenAnimationComponent>);
    kinds::ColourProp(*this, id, animateTouch, orderLayer, isInit);
}

void PropFrozenBubble::OnAbility(const Params& param) {
    if (param.size() != 1) return;
    const auto* iceTime = std::any_cast<bool>(&param[0]);
    if (!iceTime || *iceTime) return;
    IBubbleBoard* board = kinds::PlayedBoard().Get();
    const auto screen = board ? board->GetAllScreenBubbles(kFrozenRows) : std::nullopt;
    std::vector<Frozen> frozen;
    for (Bubble* b : screen.value_or(IBubbleBoard::BubbleList{})) {
        if (b) frozen.push_back({platform::Ref<Bubble>(b), b->Generation()});
    }
    // Without a board the snapshot above is simply empty, and nothing is frozen.
    if (!board) return;
    // The callback holds its own copy of the snapshot, because it can run after this call has
    // returned.
    board->IceSkill([frozen, board = platform::Ref<IBubbleBoard>(board)] {
        for (const Frozen& f : frozen) {
            if (StillFrozen(f, board)) f.bubble->animationCom->IceEndBrokenEffect();
        }
    });
    for (const Frozen& f : frozen) {
        if (f.bubble && !f.bubble->isKilling && f.bubble->animationCom) f.bubble->animationCom->IceEffect();
    }
}
