/*
 * Checks which strategy the factory puts behind a letter and how a colour, a weight or the
 * colliders get back to the caller. The real A, B and C work on the fixture's board, while a
 * recording fake stands for a forecast strategy and comes in through Register. Tests that draw
 * from the board build it first and reset the letter afterwards, so that the strategy starts from
 * the new level. The weight test needs no board and writes its own table files.
 */
#include "play/StrategyFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StrategyFixture.h"
#include "data/tables/IncreaseProbabilityConfig.h"
#include "platform/core/Log.h"
#include "play/StrategyA.h"
#include "play/StrategyB.h"
#include "play/StrategyC.h"
#include "tests/data/FixtureResources.h"

namespace {

// A forecast strategy as the factory sees one: it records what it is asked and answers as told.
class FakeForecast : public IStrategy {
  public:
    int answer = -1;
    int resets = 0;
    std::vector<bool> asyncRequests;
    // The request only stores the caller's callback, so a test chooses when the answer arrives by
    // calling it.
    ColorCallback pending;

    int GetRandomID() override { return answer; }
    void ReSet() override { ++resets; }
    void AsyncGetRandomID(bool isForce, ColorCallback cb) override {
        asyncRequests.push_back(isForce);
        pending = std::move(cb);
    }
    void GetAirDumFishDirection(Bubble* /*target*/, DirectionCallback cb) override { cb(2); }
    // Greater than the weights the table tests expect from A, B and C, so it shows that the fake
    // was asked.
    int GetProbability(int /*pro*/) override { return 99; }
    std::optional<BubbleList> GetViewableAreaColliderBubbles() override { return BubbleList{}; }
};

class StrategyFactoryTest : public ::testing::Test, public StrategyFixture {
  protected:
    StrategyFactory factory{context};
    // Not owned. It stays null until the factory runs the maker, which lets a test check whether
    // the strategy has been made at all.
    FakeForecast* forecast = nullptr;

    void RegisterForecast(const std::string& letter) {
        factory.Register(letter, [this](const StrategyContext&) {
            auto made = std::make_unique<FakeForecast>();
            // The pointer is taken before the return moves ownership to the factory.
            forecast = made.get();
            return made;
        });
    }
};

TEST_F(StrategyFactoryTest, EachLetterHasOneStrategyOfItsOwnForTheRun) {
    IStrategy& a = factory.GetStrategy("A");
    EXPECT_NE(dynamic_cast<StrategyA*>(&a), nullptr);
    EXPECT_NE(dynamic_cast<StrategyB*>(&factory.GetStrategy("B")), nullptr);
    EXPECT_NE(dynamic_cast<StrategyC*>(&factory.GetStrategy("C")), nullptr);
    EXPECT_EQ(&factory.GetStrategy("A"), &a);

    Build(Row(0, {3, 3, 3}), {3});
    // The reference a was taken before this reset. Finding the drawn 3 through it below shows that
    // the reset and the draw used the same object.
    factory.Reset("A");
    factory.GetRandomID("A");
    EXPECT_EQ(dynamic_cast<StrategyA&>(a).ContinuousBalls, std::vector<int>{3}) << "the run carries over";
}

TEST_F(StrategyFactoryTest, UnknownLettersAndUnregisteredForecastsAreServedByA) {
    platform::LogCapture log;
    // E has a maker that yields null, whereas D has no maker at all; both must end at A.
    factory.Register("E", [](const StrategyContext&) -> std::unique_ptr<IStrategy> { return nullptr; });
    IStrategy& a = factory.GetStrategy("A");
    EXPECT_EQ(&factory.GetStrategy("a"), &a);
    // Asked a second time so that the count of log lines below can tell one message per letter
    // from one per request.
    EXPECT_EQ(&factory.GetStrategy("a"), &a);
    EXPECT_EQ(&factory.GetStrategy("D"), &a);
    EXPECT_EQ(&factory.GetStrategy("E"), &a);
    const auto lines = log.Lines();
    EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& l) { return l.find("\"a\"") != l.npos; }), 1)
        << "logged once per letter";
    EXPECT_TRUE(log.Contains("strategy \"D\" is not available"));
    EXPECT_TRUE(log.Contains("strategy \"E\" is not available")) << "its maker made nothing";

    Build(Row(0, {5}), {});
    // Z is unknown too, so the reset goes to A, which then draws the only colour on the board, 5,
    // for D.
    factory.Reset("Z");
    int delivered = 0;
    factory.GetRandomID("D", false, [&](int colour) { delivered = colour; });
    EXPECT_EQ(delivered, 5) << "answered at once, by A";
}

TEST_F(StrategyFactoryTest, ForecastLettersAnswerThroughTheirAsynchronousRequest) {
    RegisterForecast("D");
    std::vector<int> delivered;
    factory.GetRandomID("D", true, [&](int colour) { delivered.push_back(colour); });
    ASSERT_NE(forecast, nullptr);
    EXPECT_EQ(forecast->asyncRequests, std::vector<bool>{true});
    EXPECT_TRUE(delivered.empty()) << "the answer comes later";
    // Plays the late answer. The asynchronous path passes -1 on, while the synchronous request
    // below replaces it with 1.
    forecast->pending(-1);
    EXPECT_EQ(delivered, std::vector<int>{-1}) << "-1 reaches the caller unchanged";

    forecast->answer = -1;
    EXPECT_EQ(factory.GetRandomID("D"), 1) << "the synchronous request turns -1 into 1";
    int direction = 0;
    factory.GetAirDumFishDirection(nullptr, [&](int d) { direction = d; });
    EXPECT_EQ(direction, 2);
}

TEST_F(StrategyFactoryTest, ABAndCTurnNoColourIntoColourOneInsideTheRequest) {
    Build({});  // no bubbles: every strategy has no colour
    for (const std::string letter : {"A", "B", "C"}) {
        factory.Reset(letter);
        int delivered = 0;
        // The result is read right after the call, so the callback has to run before GetRandomID
        // returns.
        factory.GetRandomID(letter, true, [&](int colour) { delivered = colour; });
        EXPECT_EQ(delivered, 1) << letter;
        EXPECT_EQ(factory.GetRandomID(letter), 1) << letter;
    }
}

TEST_F(StrategyFactoryTest, AGoldLevelTakesItsColoursFromCButItsWeightFromTheLetter) {
    RegisterForecast("D");
    // The presets 6 and 2 differ from the board's colour 4, so the two draws below show that C's
    // presets are used, in order.
    Build(Row(0, {4, 4}), {6, 2});
    goldLevel = true;

    factory.Reset("D");
    int delivered = 0;
    factory.GetRandomID("D", false, [&](int colour) { delivered = colour; });
    EXPECT_EQ(delivered, 6) << "C's preset colour, at once";
    EXPECT_EQ(dynamic_cast<StrategyC&>(factory.GetStrategy("C")).ContinuousBalls, (std::vector<int>{6}));
    EXPECT_EQ(factory.GetRandomID("D"), 2);
    EXPECT_EQ(forecast, nullptr) << "D is not even made for the colours";
    // The first call that needs D itself, so the maker runs here and forecast is set.
    EXPECT_EQ(factory.GetProbability("D", 5), 99) << "D's weight";
    ASSERT_NE(forecast, nullptr);
    EXPECT_EQ(forecast->resets, 0);
    EXPECT_TRUE(forecast->asyncRequests.empty());
    EXPECT_TRUE(factory.GetViewableAreaColliderBubbles("D").has_value()) << "C's colliders of the board";

    // The context reads the flag through a lambda, so clearing it is enough: the next reset
    // reaches D and its count goes from 0 to 1.
    goldLevel = false;
    factory.Reset("D");
    EXPECT_EQ(forecast->resets, 1);
}

TEST_F(StrategyFactoryTest, OnlyForecastLettersTakeAMaker) {
    platform::LogCapture log;
    // Had the factory accepted this maker, B would be the fake and the cast below would give null.
    factory.Register("B", [](const StrategyContext&) { return std::make_unique<FakeForecast>(); });
    EXPECT_TRUE(log.Contains("only \"D\" and \"E\" take a registered maker"));
    EXPECT_NE(dynamic_cast<StrategyB*>(&factory.GetStrategy("B")), nullptr);
}

TEST(StrategyWeightTest, TheWeightIsAtLeastOneAndAtMostTheTablesGreatestDifficulty) {
    platform::Engine engine;
    StrategyFactory factory;
    const auto weight = [&](int pro) { return factory.GetProbability("A", pro); };
    {
        FixtureResources resources;
        // The greatest difficulty, 5, sits in the middle row, so taking the last row's 2 as the
        // limit would fail the cases below.
        resources.Write("Data/IncreaseProbabilityConfig",
                        R"({"version": "1", "datas": [{"Id": 1, "Difficult": 3}, {"Id": 2, "Difficult": 5},
                                                       {"Id": 3, "Difficult": 2}]})");
        IncreaseProbabilityConfig::Init();
        // The limits are 1 and 5: -4 and 0 rise to 1, 4 and 5 pass unchanged, and 9 is cut to 5.
        const std::vector<std::pair<int, int>> cases = {{-4, 1}, {0, 1}, {1, 1}, {4, 4}, {5, 5}, {9, 5}};
        for (const auto& [pro, expected] : cases) EXPECT_EQ(weight(pro), expected) << pro;
        EXPECT_EQ(factory.GetProbability("B", 9), 5);
        EXPECT_EQ(factory.GetProbability("C", 9), 5);
    }
    FixtureResources resources;
    resources.Write("Data/IncreaseProbabilityConfig", R"({"version": "1", "datas": []})");
    // The table has to be loaded again after the file changes. Without rows there is no greatest
    // difficulty, and 7 comes down to 1.
    IncreaseProbabilityConfig::Init();
    EXPECT_EQ(weight(7), 1) << "an empty table";
    EXPECT_EQ(weight(0), 1);
}

}  // namespace
