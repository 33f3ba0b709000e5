/*
 * Moves bubbles, either along the aimed path frame by frame or by a tween to one spot, and answers
 * board queries from the board's bubble list. ShootBubble sets up the path that UpdateMove then
 * follows, one call per frame, until isMoveOver is set.
 */
#include "play/PlaySeams.h"

#include <cmath>

#include "board/GlobalData.h"
#include "board/IBubbleBoard.h"
#include "board/aim/ArrowController.h"
#include "board/bubble/Bubble.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "play/GamePlayCtr.h"

namespace BubbleFlight {

void ShootBubble(Bubble& bubble) {
    // Each shot restarts the flags and the way point, so nothing is left from an earlier flight.
    bubble.arrowPath = ArrowController::Instance().arrowPath;
    bubble.currentWayPoint = 1;  // the path's first point is the launcher
    bubble.isMoving = true;
    bubble.isMoveOver = false;
}

void UpdateMove(Bubble& bubble) {
    if (!bubble.isMoving) return;
    // Reached on the call after the last point was hit; a path of fewer than two points ends here
    // at once.
    if (bubble.currentWayPoint >= static_cast<int>(bubble.arrowPath.size())) {
        bubble.isMoving = false;
        bubble.isMoveOver = true;
        return;
    }
    const platform::Vec2 target = bubble.arrowPath[bubble.currentWayPoint];
    platform::Vec3 at = bubble.transform().position();
    const float dx = target.x - at.x;
    const float dy = target.y - at.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float step = GlobalData::FlyingSpeedDiv() * platform::Engine::Current().time().deltaTime();
    // Snapping to the point prevents overshoot and also catches a distance of 0 before the
    // division below. The rest of the step is dropped, so a call passes at most one point.
    if (distance <= step) {
        at.x = target.x;
        at.y = target.y;
        ++bubble.currentWayPoint;
    } else {
        // With dx 3, dy 4 and a step of 2, the distance is 5 and the bubble moves by 1.2 and 1.6.
        at.x += dx / distance * step;
        at.y += dy / distance * step;
    }
    bubble.transform().SetPosition(at);
}

void MoveTo(Bubble& bubble, platform::Vec3 destination, float duration, platform::Vec3 /*bend*/) {
    // Ends earlier tweens first, so two do not pull the same bubble.
    platform::Tween::KillTweensOf(bubble.gameObject());
    bubble.isMoving = true;
    platform::Tween::Move(bubble.transform(), destination, duration)
        .OnComplete([moved = platform::Ref<Bubble>(&bubble), use = bubble.Generation()] {
            // The generation check stops an old tween from clearing isMoving on a bubble that has
            // since been put to new use.
            if (moved && moved->Generation() == use) moved->isMoving = false;
        });
}

}  // namespace BubbleFlight

namespace BoardSeam {

std::optional<std::vector<Bubble*>> GetViewableAreaColliderBubbles(IBubbleBoard& board) {
    const IBubbleBoard::BubbleList* list = board.getBubbleList();
    if (!list) return std::nullopt;
    return *list;
}

}  // namespace BoardSeam

namespace LevelEndSeam {

void HideWarning(GamePlayCtr& /*ctr*/) {}

int GetBubbleBoardCount(GamePlayCtr& ctr) {
    IBubbleBoard* board = ctr._bubbleBoard.Get();
    if (!board || !board->getBubbleList()) return 0;
    return static_cast<int>(board->getBubbleList()->size());
}

}  // namespace LevelEndSeam
