/*
 * Checks the links that FillStrategyServices makes between the strategy factory and its two users,
 * the board and the level loader. The board test sets the services on BubbleBoard and draws
 * through the board, while the loader test calls them directly.
 */
#include "play/StrategyServices.h"

#include <gtest/gtest.h>

#include <vector>

#include "../board/FakeGamePlayCtr.h"
#include "StrategyFixture.h"
#include "play/DynamicDifficultyManagerNew.h"
#include "play/StrategyC.h"
#include "play/StrategyFactory.h"

namespace {

class StrategyServicesTest : public ::testing::Test, public StrategyFixture {
  protected:
    // The services are shared by all boards, so they are emptied for the tests that follow.
    ~StrategyServicesTest() override { BubbleBoard::SetServices({}); }
};

TEST_F(StrategyServicesTest, TheBoardAsksTheFactoryForTheConfiguredLettersColours) {
    CommConfigBean config;
    config.generatetype = "C";
    DataManager::SetCommConfig(config);
    // The factory's own context: the board of the level controller in play.
    FakeGamePlayCtr controller;
    controller._bubbleBoard = board;
    Build(Row(0, {1, 1}), {4, 6});

    BubbleBoard::Services services;
    FillStrategyServices(services);
    EXPECT_EQ(services.StrategyLetter(), "C");
    EXPECT_TRUE(services.GetAirDumFishDirection) << "the puffer fish asks the strategies too";
    // Comes after Build, so that C starts from the presets 4 and 6, which the first two draws use
    // up.
    services.ResetStrategy("C");  // as the board's level start does
    BubbleBoard::SetServices(std::move(services));
    EXPECT_EQ(board->GetRandomColor(), 4);
    std::vector<int> delivered;
    board->GetRandomColor(false, [&](int colour) { delivered.push_back(colour); });
    EXPECT_EQ(delivered, std::vector<int>{6});
    EXPECT_EQ(board->GetRandomColor(), 1) << "the collider colour of the board";
    EXPECT_NE(dynamic_cast<StrategyC*>(&StrategyFactory::Instance().GetStrategy("C")), nullptr);
}

TEST_F(StrategyServicesTest, TheLoaderGetsTheLettersWeightAndTheAdjustedShots) {
    MapData::Services services;
    FillStrategyServices(services);
    EXPECT_EQ(services.GetProbability("B", 0), 1);
    // Starts at 0, so the 25 checked below can only come from the GetStepCount call.
    DynamicDifficultyManagerNew::CurrentLevelOriginalStep = 0;
    EXPECT_EQ(services.GetStepCount(12, 12, 25), 25);
    EXPECT_EQ(DynamicDifficultyManagerNew::CurrentLevelOriginalStep, 25) << "a level start is recorded";
}

}  // namespace
