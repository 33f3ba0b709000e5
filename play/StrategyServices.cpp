/*
 * Connects the function slots of the board and the level loader to the strategy factory. The
 * lambdas capture nothing and fetch the factory and the configuration when called, so filling the
 * slots creates no strategy and a changed letter is seen on the next call.
 */
#include "play/StrategyServices.h"

#include <string>
#include <utility>

#include "data/player/DataManager.h"
#include "play/DynamicDifficultyManagerNew.h"
#include "play/StrategyFactory.h"

void FillStrategyServices(BubbleBoard::Services& services) {
    services.StrategyLetter = [] { return DataManager::CommConfig().generatetype; };
    services.ResetStrategy = [](const std::string& letter) { StrategyFactory::Instance().Reset(letter); };
    services.GetRandomID = [](const std::string& letter) {
        return StrategyFactory::Instance().GetRandomID(letter);
    };
    // The callback is moved on, and the factory may run it before returning or in a later frame,
    // so callers must cope with both.
    services.GetRandomIDAsync = [](const std::string& letter, bool isForce, IBubbleBoard::ColorCallback cb) {
        StrategyFactory::Instance().GetRandomID(letter, isForce, std::move(cb));
    };
    services.GetAirDumFishDirection = [](Bubble* fish, IBubbleBoard::DirectionCallback cb) {
        StrategyFactory::Instance().GetAirDumFishDirection(fish, std::move(cb));
    };
    services.GetViewableAreaColliderBubbles = [](const std::string& letter) {
        return StrategyFactory::Instance().GetViewableAreaColliderBubbles(letter);
    };
}

void FillStrategyServices(MapData::Services& services) {
    services.GetProbability = [](const std::string& letter, int pro) {
        return StrategyFactory::Instance().GetProbability(letter, pro);
    };
    services.GetStepCount = [](int level, int loaded, int shots) {
        return DynamicDifficultyManagerNew::GetStepCount(level, loaded, shots, true);
    };
}
