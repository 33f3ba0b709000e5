/*
 * Fills the function slots through which the board, the level loader and the level controller call
 * into the level play. Install writes callables into shared service slots, and those look up their
 * singletons when called, not when installed. It assigns single members, so entries placed by
 * other installers stay unless they are among those set here.
 */
#include "play/PlayServices.h"

#include "board/IGamePlayCtr.h"
#include "board/LevelJsonInfo.h"
#include "board/MapData.h"
#include "board/grid/BubbleBoard.h"
#include "framework/core/ServiceSlot.h"
#include "play/BGManager.h"
#include "play/DynamicDifficultyManager.h"
#include "play/GamePlayCtr.h"
#include "play/GameSceneController.h"
#include "play/StrategyFactory.h"
#include "play/StrategyServices.h"
#include "play/forecast/RegisterForecastStrategies.h"

namespace {

// Asks the current controller on every call, so the answer follows the running level; without a
// controller it is false.
bool IsDailyChallenge() {
    const IGamePlayCtr* play = IGamePlayCtr::Current();
    return play && play->IsDailyChallenge;
}

}  // namespace

void PlayServices::Install() {
    // Has to precede any colour request: the factory remembers what serves a letter, so a forecast
    // letter asked for earlier would stay with strategy "A".
    RegisterForecastStrategies(StrategyFactory::Instance());

    BubbleBoard::Services& board = ServiceSlot<BubbleBoard::Services>::Members();
    FillStrategyServices(board);
    board.IsDailyChallenge = IsDailyChallenge;

    MapData::Services& loader = ServiceSlot<MapData::Services>::Members();
    FillStrategyServices(loader);
    loader.IsDailyChallenge = IsDailyChallenge;
    loader.SetLevelTile = [](LevelJsonInfo& info) {
        DynamicDifficultyManager::Instance().SetLevelTile(info);
    };

    // The level's own ways into the flow and the cloud; the layers above add theirs to these.
    GamePlayCtr::Services& level = ServiceSlot<GamePlayCtr::Services>::Members();
    level.OpenCloud = [] { BGManager::Instance().OpenCloud(); };
    level.PauseGame = [] { GameSceneController::Instance().PauseGame(); };
    level.RecoverGame = [] { GameSceneController::Instance().RecoverGame(); };
    level.SaveWin = [](const LevelNetInfo& result) { GameSceneController::Instance().SaveWin(result); };
    level.GameWin = [](const LevelNetInfo& result, int difficulty, int preDifficulty) {
        GameSceneController::Instance().GameWin(result, difficulty, preDifficulty);
    };
    level.BuyStep = [](bool withProps, int failCount) {
        GameSceneController::Instance().BuyStep(withProps, failCount);
    };
    level.GameLose = [] { GameSceneController::Instance().GameLose(); };
}
