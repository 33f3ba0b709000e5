#include "board/kinds/PropClockBubble.h"

#include "board/kinds/KindPlay.h"
#include "board/kinds/KindSupport.h"

void PropClockBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    kinds::ColourProp(*this, id, animateTouch, orderLayer, isInit);
}

void PropClockBubble::OnAbility(const Params& /*param*/) {
    KindPlay::Current().ClockSkill();
}
