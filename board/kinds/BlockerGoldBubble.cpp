/*
 * Derives the coin value, the pop effect and the reported amount from the bubble's id, with
 * Coins() as the common source for the last two.
 */
#include "board/kinds/BlockerGoldBubble.h"

#include "board/BubbleId.h"
#include "board/BubbleSetting.h"
#include "board/bubble/Bubble.h"
#include "board/kinds/KindSupport.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"

namespace {}

void BlockerGoldBubble::SetBubbleColor(int id, bool animateTouch, int orderLayer, bool isInit) {
    // The sprite follows the id passed in, whereas Coins() reads the one stored on the bubble.
    kinds::ColourAs(*this, id, animateTouch, orderLayer, isInit,
                    {.sprite = kinds::SpriteAt(BubbleSetting::Ins().BubbleSpecials,
                                               id == BubbleId::GoldFiveCoins ? 10 : 9),
                     .effect = EffectDef::EFF_Hinder_diamond});
}

int BlockerGoldBubble::Coins() const {
    // Any other id counts as 1, and so does a missing bubble.
    return _bubble && _bubble->ID == BubbleId::GoldFiveCoins ? 5 : 1;
}

EffectDef BlockerGoldBubble::PopEffect() const {
    return Coins() == 5 ? EffectDef::EFF_JinBiXiaoChu_5 : EffectDef::EFF_JinBiXiaoChu_1;
}

void BlockerGoldBubble::ReportCoins() const {
    MsgDispatcher::SendMsg(_bubble, MsgName::MSG_UPDATE_GOLD_LEVEL, {Coins()});
}
