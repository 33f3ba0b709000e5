/*
 * Answers from the kind table first, then by id range: blockers 20-22 must still be cleared to
 * win.
 */
#include "board/BubbleId.h"

#include "board/bubble/BubbleKindClass.h"

bool BubbleId::HasKind(int id) {
    return KindClassOf(id).has_value();
}

bool BubbleId::BlocksVictory(int id) {
    if (!HasKind(id) || id == None) return false;
    const bool stillBlocker = id >= 11 && id <= 19;
    const bool mirrorOrMachine = id == 40 || id == 41;
    return !stillBlocker && !mirrorOrMachine;
}
