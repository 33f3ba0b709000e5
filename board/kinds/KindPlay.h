#pragma once

#include <functional>
#include <vector>

class Bubble;
class IBubbleBoard;

// What the kinds reach of the level controller and of the concrete board, which hand it over when a
// level starts (copy Current(), set yours, Set it back). A member not filled answers as no level in
// play: no flying bubbles, no board, and the calls do nothing. Main thread only.
struct KindPlay {
    // GamePlayCtr::_flyingBubbles: the bubbles in flight; the snipers and black holes take from it.
    std::function<std::vector<Bubble*>*()> FlyingBubbles;
    // GamePlayCtr::ShootInterrupted: the shot ends without landing.
    std::function<void()> ShootInterrupted;
    // GamePlayCtr::SetComboCount.
    std::function<void(int count)> SetComboCount;
    // GamePlayCtr::CurrentShootType is ShootType::Ordinary or ShootType::Universal.
    std::function<bool()> IsColourShot;
    // GamePlayCtr::_bubbleBoard.
    std::function<IBubbleBoard*()> Board;
    // BubbleBoard::IceSkill: the ice time, calling onEnd when it is over.
    std::function<void(std::function<void()> onEnd)> IceSkill;
    // BubbleBoard::ClockSkill.
    std::function<void()> ClockSkill;

    // Every member filled; those left empty answer as no level in play.
    static const KindPlay& Current();
    static void Set(KindPlay play);
};
