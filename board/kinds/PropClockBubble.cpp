/*
 * Leaves the look to the shared prop setup and the ability to the played board; with no board
 * played, the ability does nothing.
 */
#include "board/kinds/PropClockBubble.h"

#include "board/IBubbleBoard.h"
#include "board/kinds/KindSupport.h"

void PropClockBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    kinds::ColourProp(*this, id, animateTouch, orderLayer, isInit);
}

void PropClockBubble::OnAbility(const Params& /*param*/) {
    if (IBubbleBoard* board = kinds::PlayedBoard().Get()) board->ClockSkill();
}
