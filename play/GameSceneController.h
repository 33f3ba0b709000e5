#pragma once

#include <any>
#include <functional>
#include <optional>

#include "data/backend/LevelUpdate.h"
#include "framework/core/IMsgSender.h"
#include "framework/core/SingletonMono.h"

// The level flow: starts a level, restarts it, pauses and resumes it around dialogs, carries a lost
// level through the continue offer to the lose dialog and a won one through saving to the win
// dialog, goes on to the next level and leaves for the home screen. It keeps no level state beyond a
// won level's saved update on its way to the win dialog: the level controller plays the level and
// GlobalData holds it. Every switch runs behind the cloud.
// What it needs of the layers above comes through FlowServices. Main thread only.
class GameSceneController : public SingletonMono<GameSceneController>, public IMsgSender {
  public:
    using Action = std::function<void()>;
    // Given the restart, shows an interstitial and runs the restart after it; given none, shows it
    // on its own.
    using AdHook = std::function<void(Action)>;

    static constexpr float kSwitchTime = 0.85f;  // from the cloud closing to the switch
    static constexpr float kRecoverTime = 0.1f;  // a resume after a dialog waits this long

    // False while a level-start dialog from the home list is up or its start is under way.
    static inline bool allowOpenGameStartView = true;

    void StartPlay(int level);
    void RestartLevel(AdHook adHook);
    void PauseGame();
    void Recover();
    void RecoverGame();
    void RecoverGameAndCheck();
    void NextLevel(Action endCallback);
    void GoToHomeScene();
    // Merges a won level into the saved record (with the boosters its tutorials unlock) and keeps the
    // result for GameWin, which saves it itself when nothing was saved before.
    void SaveWin(const LevelNetInfo& result);
    void GameWin(const LevelNetInfo& result, int difficulty, int preDifficulty);
    void BuyStep(bool withProps, int failCount);
    void BuyStepComplete();
    int GetBubbleBoardCount() const;
    void GameLose();
    // The home list's level card (its own type, passed on to the level-start dialog as it is) and the
    // card's level.
    static void OpenGameStartView(std::any card, int cardLevel);

  private:
    // The win saved by SaveWin, until GameWin takes it.
    struct SavedWin {
        int level = 0;
        LevelUpdate update;
    };
    std::optional<SavedWin> savedWin_;

    static bool IsDaily();
    // The analytics event, then the cloud and, behind it, the level torn down and played again.
    void RestartAction();
    void SwitchToNextLevel();
};
