// The board's per-frame work and its vertical moves: the entry slide, the settling after a shot in a
// normal level, and the daily challenge's timed descent.

#include <cmath>
#include <functional>
#include <string>

#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "board/IGamePlayCtr.h"
#include "board/aim/ArrowController.h"
#include "board/bubble/Bubble.h"
#include "board/grid/BubbleBoard.h"
#include "data/analytics/DotManager.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Transform.h"

namespace {

constexpr float kDailySpeed = 999;         // the daily challenge's entry ends within a frame
constexpr float kDescentStep = 0.4f;       // one descent step, world units
constexpr float kDescentSeconds = 0.35f;   // its tween
constexpr float kClockLift = 2;            // the clock prop's lift, world units
constexpr float kClockLiftSeconds = 0.1f;  // its tween, after
constexpr float kClockLiftDelay = 0.3f;
constexpr float kOnScreenMargin = 0.45f;  // a pulled-back lowest row rests this far under the limit

float FrameTime() {
    return platform::Engine::Current().time().deltaTime();
}

// The result is signed. Rows below the board's origin have negative numbers, so row -8 gives minus
// eight row heights.
float RowHeight(int y) {
    return GlobalData::BubbleRadiusAddReduceY() * static_cast<float>(y);
}

void StartPlay() {
    if (IGamePlayCtr* play = IGamePlayCtr::Current()) play->LoadGameEnd();
}

}  // namespace

void BubbleBoard::Update() {
    IGamePlayCtr* play = IGamePlayCtr::Current();
    if (!play) return;
    const GameStatus status = play->CurrentStatus();
    if (status != GameStatus::gameStarted && status != GameStatus::Loading) return;
    const bool loading = status == GameStatus::Loading;
    const ShootStatus shot = play->CurrentShootStatus();

    // The lowest bubble is found before any move, because the slide's target is worked out from
    // its row.
    if (!play->_flyingBubbles.empty() || loading || shot == ShootStatus::RefreshBoardPosition)
        UpdateBoardedBubbles();

    if (play->IsDailyChallenge) {
        if (loading) {
            UpdateMoving();
            return;
        }
        // Scanned on each frame of a running daily challenge, since the checks below all start
        // from the lowest row. The pull-back and the descent come before the warning, which then
        // judges the board's new place.
        UpdateBoardedBubbles();
        UpdateFlyingBubble();
        CheckOutScreen();
        UpdateTimeMoveDown();
        CheckWarningLimit();
        return;
    }
    if (loading || shot == ShootStatus::RefreshBoardPosition) {
        UpdateMoving();
        if (ArrowController* arrow = play->_shootArrow.Get()) arrow->needUpdateArrowPosition = true;
    }
    if (shot == ShootStatus::Flying) {
        UpdateBoardedBubbles();
        UpdateFlyingBubble();
    }
}

// The search starts from the board's own height and row 0, which is also the result for an empty
// board.
void BubbleBoard::UpdateBoardedBubbles() {
    lowestBubblePos = transform().position().y;
    lowestBubbleY = 0;
    for (const Bubble* b : *getBubbleList()) {
        if (!b) continue;
        const float y = b->transform().position().y;
        if (y < lowestBubblePos) {
            lowestBubblePos = y;
            lowestBubbleY = b->_positionY;
        }
    }
    GlobalData::LowestBubblePos = lowestBubblePos;
}

// Built from the board's present position rather than the stored lowest height, so it stays right
// after the board has moved since the last scan.
float BubbleBoard::LowestRowHeight() const {
    return transform().position().y + RowHeight(lowestBubbleY);
}

void BubbleBoard::UpdateMoving() {
    IGamePlayCtr* play = IGamePlayCtr::Current();
    if (!play) return;
    const bool daily = play->IsDailyChallenge;
    const GlobalData& limits = GlobalData::Instance();
    // Setting the board this far above a limit puts its lowest row exactly on that limit: with the
    // lowest row at -10, the board rests ten row heights above it.
    const float depth = RowHeight(-lowestBubbleY);
    // A normal board whose lowest row is no deeper than -7 hangs from the top limit; from -8 on,
    // its lowest row is set on the bottom limit instead.
    float target = limits.TopLimit;
    if (daily) {
        target = depth + limits.Botlimit_Daily;
    } else if (std::abs(lowestBubbleY) > 7) {
        target = depth + limits.BotLimit;
    }

    platform::Vec3 at = transform().position();
    // Positive when the board is above its target and has to come down.
    const float c = at.y - target;
    // The distance is taken once, on the first frame of a move. Measured anew each frame, it would
    // shrink on the way and take the extra speed with it.
    if (_isFirst) {
        _moveDis = c;
        _isFirst = false;
    }
    const GameSetting& setting = GameSetting::Ins();
    // The move's length, not its direction: an upward move would otherwise slow down or stall.
    SpeedIncrease = setting.BoardAcceleration * std::abs(_moveDis);
    float speed = play->CurrentStatus() == GameStatus::Loading ? setting.BoardEnterGameSpeed * _LoadUpAddSpeed
                                                               : GlobalData::movingSpeed() + SpeedIncrease;
    if (daily) speed = kDailySpeed;
    if (speed <= 0) {
        platform::Log::Error("BubbleBoard: board speed " + std::to_string(speed) +
                             " would never arrive; the board is put at its target");
    }

    const float step = speed * FrameTime();
    // The last step lands on the target instead of passing it: with 0.3 to go and a step of 0.12,
    // the board moves to 0.18, then 0.06, then snaps. A speed of 0 or less also goes straight to
    // the target.
    if (speed > 0 && std::abs(c) > step) {
        at.y += c > 0 ? -step : step;
        transform().SetPosition(at);
        return;
    }
    // Set again so that the next move measures its own distance.
    _isFirst = true;
    at.y = target;
    transform().SetPosition(at);
    SpeedIncrease = 0;
    // Both handlers are called after every move and sort themselves out by game status: the first
    // acts only on Loading, the second only on gameStarted.
    AdmissionMoveEnd();
    CheckerboardComplete();
}

void BubbleBoard::AdmissionMoveEnd() {
    IGamePlayCtr* play = IGamePlayCtr::Current();
    if (!play || play->CurrentStatus() != GameStatus::Loading) return;
    // Leaving Loading stops Update from sliding the board again while the listeners prepare the
    // start.
    play->SetCurrentStatus(GameStatus::Filling);
    _LoadUpAddSpeed = 1;
    // The start is handed over with the message, for its receiver to run. In a daily challenge it
    // first shows the guide, which is given StartPlay to continue with.
    std::function<void()> startPlay = StartPlay;
    if (play->IsDailyChallenge) {
        startPlay = [] {
            MsgDispatcher::SendMsg(nullptr, MsgName::MSG_DAILY_CHALLENGE_PRELOADING, {});
            if (IGamePlayCtr* current = IGamePlayCtr::Current()) current->ShowChallengeGuide(StartPlay);
        };
    }
    MsgDispatcher::SendMsg(this, MsgName::MSG_FORT_UPDATE, {true, std::move(startPlay)});
    GetAllMachineBubble();
}

void BubbleBoard::CheckerboardComplete() {
    IGamePlayCtr* play = IGamePlayCtr::Current();
    if (!play || play->CurrentStatus() != GameStatus::gameStarted) return;
    play->ShootEnd();
    const int left = GlobalData::Instance().RemainBubbleShoot();
    if (left == 10 || left == 5) {
        DotManager::Instance().sendEvent("bubbles_left" + std::to_string(left), DottingType::Tga,
                                         DotManager::EventValues{{"game_level", GlobalData::CurrentLevel}});
        MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_STEP_REMAINING, {left});
    }
    GetAllMachineBubble();
}

void BubbleBoard::CheckOutScreen() {
    // During a descent the tween owns the position, and a correction here would work against it.
    if (IsDowing) return;
    const float height = LowestRowHeight();
    if (height <= GlobalData::lowestYoffScreen) return;
    platform::Vec3 at = transform().position();
    // A lowest row 0.3 above the limit is moved down by 0.3 + 0.45 = 0.75. The margin keeps the
    // next frame from correcting again.
    at.y -= height - GlobalData::lowestYoffScreen + kOnScreenMargin;
    transform().SetPosition(at);
}

void BubbleBoard::UpdateTimeMoveDown() {
    // Returning before any counting freezes both the running second and the seconds left, so the
    // countdown resumes where it stopped.
    if (IsIceSkillTime) return;
    if (_countTimeChallenge <= 0) {
        const IGamePlayCtr* play = IGamePlayCtr::Current();
        _countTimeChallenge = play ? play->challengeIntervalTime : 0;
    }
    // Frame times add up to a whole second, which then takes one off the countdown. An interval of
    // 10 gives a descent after ten such seconds; an interval of 0 gives one at each.
    if (_time >= 1) {
        _time = 0;
        _countTimeChallenge -= 1;
        if (_countTimeChallenge <= 0) UpdateTimeMoveDownStart();
    } else {
        _time += FrameTime();
    }
}

void BubbleBoard::UpdateTimeMoveDownStart() {
    IsDowing = true;
    platform::Vec3 end = transform().position();
    end.y -= kDescentStep;
    moveTween = platform::Tween::Move(transform(), end, kDescentSeconds);
    moveTween.SetEase(platform::Ease::InBack).BindTo(*this).OnComplete([this] {
        IsDowing = false;
        // Defeat is tested only when the step has landed, and a row exactly on the limit counts as
        // lost.
        if (LowestRowHeight() > GlobalData::moveLowestLimit) return;
        DebugUtils::Log("Tip", std::string("游戏结束"));
        if (IGamePlayCtr* play = IGamePlayCtr::Current()) play->AnnounceDefeated();
    });
}

void BubbleBoard::CheckWarningLimit() {
    IGamePlayCtr* play = IGamePlayCtr::Current();
    if (!play) return;
    // Runs on each frame of the daily challenge, so the same call is repeated for as long as the
    // state lasts.
    if (LowestRowHeight() <= GlobalData::moveWarningLimit) {
        play->ShowWarning();
    } else {
        play->HideWarning();
    }
}

void BubbleBoard::ClockSkill() {
    MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_CLOCK_EFFECT_UI, {});
    UpdateTimeMoveUp();
}

void BubbleBoard::UpdateTimeMoveUp() {
    if (moveTween.IsPlaying()) {
        // A killed tween does not reach its completion code, so the flag is reset by hand; left
        // set, it would keep the off-screen correction switched off.
        IsDowing = false;
        moveTween.Kill();  // a descent stopped here never checks for defeat
    }
    platform::Vec3 end = transform().position();
    // Measured from wherever the stopped descent left the board. A lift of 2 makes up for five
    // descent steps of 0.4.
    end.y += kClockLift;
    moveTween = platform::Tween::Move(transform(), end, kClockLiftSeconds);
    moveTween.SetDelay(kClockLiftDelay);
}

void BubbleBoard::IceSkill(std::function<void()> onEnd) {
    IsIceSkillTime = true;
    // A second use during a freeze replaces the first timer, which would otherwise end the new
    // freeze early.
    idisposable.Dispose();
    idisposable =
        platform::Engine::Current().timers().After(IceTime, *this, [this, onEnd = std::move(onEnd)] {
            // The flag is cleared before the callback, so a freeze started from inside it is not
            // switched off again.
            IsIceSkillTime = false;
            if (onEnd) onEnd();
        });
}
