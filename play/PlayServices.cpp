#include "play/PlayServices.h"

#include "board/IGamePlayCtr.h"
#include "board/LevelJsonInfo.h"
#include "board/MapData.h"
#include "board/grid/BubbleBoard.h"
#include "play/BGManager.h"
#include "play/DynamicDifficultyManager.h"
#include "play/GamePlayCtr.h"
#include "play/GameSceneController.h"
#include "play/StrategyFactory.h"
#include "play/StrategyServices.h"
#include "play/forecast/RegisterForecastStrategies.h"

namespace {

bool IsDailyChallenge() {
    const IGamePlayCtr* play = IGamePlayCtr::Current();
    return play && play->IsDailyChallenge;
}

}  // namespace

void PlayServices::Install() {
    RegisterForecastStrategies(StrategyFactory::Instance());

    BubbleBoard::Services board;
    FillStrategyServices(board);
    board.IsDailyChallenge = IsDailyChallenge;
    BubbleBoard::SetServices(std::move(board));

    MapData::Services loader = MapData::CurrentServices();
    FillStrategyServices(loader);
    loader.IsDailyChallenge = IsDailyChallenge;
    loader.SetLevelTile = [](LevelJsonInfo& info) {
        DynamicDifficultyManager::Instance().SetLevelTile(info);
    };
    MapData::SetServices(std::move(loader));

    // The level's own ways into the flow and the cloud; the layers above add theirs to these.
    GamePlayCtr::Services level;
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
    GamePlayCtr::SetServices(std::move(level));
}
