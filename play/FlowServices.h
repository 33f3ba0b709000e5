#pragma once

#include <functional>

#include "platform/render/Sprite.h"

struct UserNetInfo;

// What the level flow and the background ask of the home screen, the daily challenge, the gold
// levels, the tutorials, the shop and the ad layer: those live above level play and install their
// answers here at start-up. An empty member answers as noted after it, which is also how the game
// behaves while a feature is off.
struct FlowServices {
    using Action = std::function<void()>;

    // Daily challenge.
    std::function<int()> curChallengeLevel;  // the stage being played; 1
    // Spends one ticket and then runs the action, or refuses (toast or ticket purchase) and never
    // runs it. Empty: runs it at once.
    std::function<void(Action)> OnClickRestart;
    std::function<void(Action)> OnClickNextLevel;  // the same rule; runs it at once
    Action ChallengeWin;                           // the stage is won and the next one set; nothing
    std::function<bool()> IsCustomsClearance;      // all five stages of today cleared; false
    std::function<void(int finishType)> SendTgaBattleFinish;  // 1 won, 2 lost; nothing

    // Gold levels.
    std::function<bool(int level)> IsOpenLevelManager;           // a gold level is due; false
    std::function<void(int level, bool replay)> EnterGoldLevel;  // nothing
    // Sets the finish type (1 cleared, 2 out of shots, 3 left for home), then ends it; nothing.
    std::function<void(int finishType, bool completed)> EndGoldLevel;

    // The left-over level-select screen: its counters cleared, its queued level; nothing.
    Action ResetAllValue;
    std::function<void(int level)> ShowPlayDialog;

    // A won level passes its tutorial: the saved record takes the progress and the booster it
    // unlocks (the flow saves the record right after); nothing.
    std::function<void(UserNetInfo&)> ActivationProp;

    // The offline page for a level, which runs the action when it closes; runs it at once.
    std::function<void(int level, Action)> DisconnectedCheck;
    // An interstitial at the home screen's placement, without a callback; nothing.
    Action ShowHomeStayInter;

    // The in-level background of the current background skin; none.
    std::function<platform::SpritePtr()> GetBgSprite;

    static void Set(FlowServices services);
    static const FlowServices& Get();
    // The installed curChallengeLevel's answer, or its default.
    static int ChallengeStage();
};
