#pragma once

#include "board/EffectDef.h"
#include "board/kinds/KindSupport.h"

class Bubble;
class BubbleComponent;

// What the cover kinds share: their colouring and their layer routine.
namespace kinds {

// What a cover kind gives its bubble when it is built.
struct CoverState {
    int layers = 0;
    int wave = 0;
    int second = -1;  // the second entry of the colour set
    bool ownBlind = true;
    AnimationMaker animation = nullptr;  // the kind's own animation object; a plain one without
    EffectDef idle = EffectDef::None;    // played on isInit
};

// The common colouring of the cover kinds: ID and special from the id, and on isInit the layers,
// wave, buffer list and animation object (playing the idle effect); a recolour (isInit false) keeps all of
// those.
void ColourCover(BubbleComponent& kind, int id, bool animateTouch, int orderLayer, bool isInit,
                 const CoverState& state);

using CoverStep = void (*)(Bubble& bubble, int layersBefore);

// The layer routine of the covers whose layers come off with a step of their own: it runs on the
// persistent routine host, so it goes on while the bubble's object is inactive, waits `time`
// seconds (at least one frame), does `step` with the layers left before it, then takes one layer
// off. A bubble recycled meanwhile is left alone.
void StartCoverLayer(Bubble& bubble, float time, CoverStep step);

// The chain's unlock on cover object 1 or 2: the double chain leaves the single one, the single
// one leaves nothing.
void UnlockChain(Bubble& bubble, int layersBefore, int coverObject);

}  // namespace kinds
