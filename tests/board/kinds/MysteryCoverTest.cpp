/*
 * Checks the mystery cover, from the choice of a reward row to the bubble or prop that the pop
 * produces. The row tests call the static filters and draws on small hand-made tables. The others
 * build a real board around a mystery bubble, force a reward through DataManager::TestMysteryId
 * and run OnAbility, then look at the board's list, the fake level controller and the messages
 * sent. Level and forced reward are global values, so a test sets them before it draws.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../FakeGamePlayCtr.h"
#include "../bubble/BubbleFixture.h"
#include "board/MapData.h"
#include "board/grid/BubbleBoard.h"
#include "board/kinds/CoverIceBubble.h"
#include "board/kinds/CoverMysteryBubble.h"
#include "board/kinds/MysteryAnimationComponent.h"
#include "data/player/DataManager.h"
#include "data/tables/MysteryRewardConfig.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace {

// One number serves as both Id and PropId, so the tests can tell rows apart by prop alone.
MysteryRewardConfig Row(int propId, int weight, int on = 1) {
    MysteryRewardConfig row;
    row.Id = propId;
    row.PropId = propId;
    row.Weight = weight;
    row.Switch = on;
    return row;
}

// The result points into the vector passed in, so that vector must outlive it and must not grow
// meanwhile. The tests keep each table in a named local for this reason.
CoverMysteryBubble::Rows Pointers(const std::vector<MysteryRewardConfig>& rows) {
    CoverMysteryBubble::Rows pointers;
    for (const MysteryRewardConfig& row : rows) pointers.push_back(&row);
    return pointers;
}

std::vector<int> PropIds(const CoverMysteryBubble::Rows& rows) {
    std::vector<int> ids;
    for (const MysteryRewardConfig* row : rows) ids.push_back(row->PropId);
    return ids;
}

// Stores the parameters of each prop message in order of arrival. It has to exist before the pop,
// since it hears nothing sent before it registers.
class PropGetListener : public platform::Component, public IMsgReceiver {
  public:
    std::vector<VoidDelegate::Params> heard;
    void Awake() override {
        MsgDispatcher::RegisterMsg(this, MsgName::MSG_PROP_BUBBLE_GET,
                                   [this](const auto& params) { heard.push_back(params); });
    }
};

// A board with a mystery bubble of colour 5 at (3, -1) amid the records given.
class MysteryCoverTest : public ::testing::Test, public BubbleFixture {
  protected:
    FakeGamePlayCtr play;
    BubbleBoard* board = nullptr;
    Bubble* mystery = nullptr;

    void SetUp() override {
        // The mystery kind finds its board through the level controller, so the board is handed
        // over before a map is loaded.
        board = platform::SceneObject::Create("Board")->AddComponent<BubbleBoard>();
        play._bubbleBoard = board;
    }
    // The forced reward is static and would otherwise carry over into the next test.
    void TearDown() override { DataManager::TestMysteryId = 0; }

    void Build(std::vector<CellRecord> around) {
        // Id 513 is colour 5 with cover code 13. The bubbles exist only after UpdateLoadingMap, so
        // the lookup by cell comes last.
        around.push_back({3, -1, 513, 0});
        auto data = std::make_unique<MapData>();
        data->BubbleData = std::move(around);
        board->SetMapData(std::move(data));
        board->UpdateLoadingMap();
        mystery = board->GetBubbleAtGrid(3, -1);
        ASSERT_NE(mystery, nullptr);
    }
    // The reward of that kind, made by the pop: the bubble now last on the board.
    Bubble* Reveal(int kind) {
        GlobalData::CurrentLevel = 100;  // every tutorial of the shipped table is behind
        DataManager::TestMysteryId = kind;
        // The reward is recognised by growth of the list: if the pop adds nothing, the last entry
        // is an older bubble, and null is returned instead.
        const std::size_t before = board->getBubbleList()->size();
        mystery->component->OnAbility({});
        const auto& list = *board->getBubbleList();
        return list.size() > before ? list.back() : nullptr;
    }
};

TEST_F(MysteryCoverTest, TheDrawWalksTheRunningWeightsAndNeverPicksARowOfWeightZero) {
    // The running weights are 5, 5 and 10. Draws 1 to 5 stop at the first row and 6 to 10 at the
    // third; the second adds nothing to the sum, so no draw can land on it.
    const std::vector<MysteryRewardConfig> table{Row(1, 5), Row(2, 0), Row(3, 5)};
    const CoverMysteryBubble::Rows rows = Pointers(table);
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(CoverMysteryBubble::PickReward(rows, r)->PropId, r <= 5 ? 1 : 3) << "draw " << r;
    EXPECT_EQ(CoverMysteryBubble::PickReward(rows, 11)->PropId, 1) << "beyond the total: the first row";
    EXPECT_EQ(CoverMysteryBubble::PickReward({}, 1), nullptr);

    // A fixed seed keeps the 200 draws repeatable, and both rows with weight must turn up among
    // them.
    platform::Random random(7);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(CoverMysteryBubble::DrawReward(rows, random)->PropId);
    EXPECT_EQ(drawn, (std::set<int>{1, 3}));
}

TEST_F(MysteryCoverTest, OnlyRowsSwitchedOnWhoseTutorialLiesBehindTheLevelAreDrawn) {
    // The shipped tutorials introduce the bomb (1) at level 4 and the metal (5) at level 7.
    const std::vector<MysteryRewardConfig> table{Row(1, 5), Row(5, 5), Row(1, 5, 0), Row(99, 5)};
    GlobalData::CurrentLevel = 4;
    EXPECT_TRUE(CoverMysteryBubble::GetConfigByGuideCondition(table).empty()) << "the tutorial's own level";
    // The level must lie past the tutorial's: 4 is not enough for the bomb but 5 is, and the metal
    // joins at 8. The second row for prop 1 is switched off and stays out, and prop 99 is drawn at
    // none of these levels.
    GlobalData::CurrentLevel = 5;
    EXPECT_EQ(PropIds(CoverMysteryBubble::GetConfigByGuideCondition(table)), (std::vector<int>{1}));
    GlobalData::CurrentLevel = 8;
    EXPECT_EQ(PropIds(CoverMysteryBubble::GetConfigByGuideCondition(table)), (std::vector<int>{1, 5}));
}

TEST_F(MysteryCoverTest, AllRewardsAreEveryRowSwitchedOnWhateverItsTutorial) {
    // Switch counts as on when it is above zero: the row with 2 is kept, those with 0 and -1 are
    // dropped. Level 1 would rule out rows 1 and 5 under the tutorial filter, so keeping row 1
    // shows that the level is not asked.
    const std::vector<MysteryRewardConfig> table{Row(1, 5), Row(5, 5, 0), Row(99, 5), Row(3, 5, 2),
                                                 Row(4, 5, -1)};
    GlobalData::CurrentLevel = 1;
    EXPECT_EQ(PropIds(CoverMysteryBubble::GetAllMysteryRewards(table)), (std::vector<int>{1, 99, 3}));
}

TEST_F(MysteryCoverTest, AMysteryBubbleShowsItsColourInItsIdleEffectAndGivesItsEffectsBack) {
    Build({});
    EXPECT_EQ(mystery->ID, 5);
    EXPECT_EQ(mystery->special, 13);
    auto* kind = dynamic_cast<CoverMysteryBubble*>(mystery->component.get());
    ASSERT_NE(kind, nullptr);
    // The cover code 13 does not enter the colour set, so the bubble matches by colour 5 alone.
    EXPECT_EQ(kind->colors, (std::array<int, 6>{5, -1, -1, -1, -1, -1}));
    EXPECT_EQ(kind->_sprite->name(), "bubble_5");
    EXPECT_EQ(kind->bubbleBoard.Get(), board) << "the level controller's board";
    EXPECT_NE(mystery->buffer, nullptr);

    auto* animation = dynamic_cast<MysteryAnimationComponent*>(mystery->animationCom.get());
    ASSERT_NE(animation, nullptr);
    // The plain pointer is kept because Destory clears bodyEff, and the test still has to see that
    // the object itself was switched off.
    platform::SceneObject* idle = animation->bodyEff.Get();
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->parent(), &mystery->gameObject());
    auto* body = idle->Find("Body")->GetComponent<platform::SpriteRenderer>();
    ASSERT_NE(body->sprite(), nullptr);
    EXPECT_EQ(body->sprite()->name(), "mystery_body_5");

    animation->PlayAbilityAnimation({});
    platform::SceneObject* reveal = animation->desEff.Get();
    ASSERT_NE(reveal, nullptr);
    // The idle effect hangs under the bubble's own object, whereas for the reveal effect the test
    // asks only that it stands at the bubble's position.
    EXPECT_EQ(reveal->transform().position(), mystery->transform().position());
    animation->Destory();
    EXPECT_FALSE(idle->activeSelf()) << "back in its pool";
    EXPECT_FALSE(reveal->activeSelf());
    EXPECT_EQ(animation->bodyEff.Get(), nullptr);
    EXPECT_EQ(animation->desEff.Get(), nullptr);
}

TEST_F(MysteryCoverTest, ARewardInTheCellTakesTheColourAroundIt) {
    struct Case {
        std::vector<CellRecord> around;
        int kind;
        int colour;   // ID of the reward
        int special;  // its first cover; -1: any colour 1-6 but the reward's own
    };
    // All three neighbours are plain colour 3, so a reward that takes a colour from its
    // surroundings can only become 3.
    const std::vector<CellRecord> reds{{2, -1, 3, 0}, {3, 0, 3, 0}, {4, -2, 3, 0}};
    // None of these counts as plain: 17 is a metal blocker, 309 carries slime and the bubble of
    // colour 2 has a second cover. A coloured reward then falls back to colour 1, as the first
    // case shows with kind 8.
    const std::vector<CellRecord> nothingPlain{{2, -1, 17, 0}, {3, 0, 309, 0}, {4, -1, 2, 1}};
    // Kind 8 amid reds gives ID 3 with cover 7, while kinds 14, 16 and 5 give the fixed IDs 13, 31
    // and 17 with no cover.
    for (const Case& c :
         {Case{nothingPlain, 8, 1, 7}, Case{reds, 8, 3, 7}, Case{reds, 7, 3, -1}, Case{reds, 13, 3, 11},
          Case{reds, 14, 13, 0}, Case{nothingPlain, 16, 31, 0}, Case{reds, 5, 17, 0}}) {
        SCOPED_TRACE(testing::Message() << "reward " << c.kind);
        // Each case loads its own map, which also points mystery at the new bubble; the one from
        // the case before has already popped.
        Build(c.around);
        Bubble* reward = Reveal(c.kind);
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->Cell(), (GridCell{3, -1}));
        EXPECT_EQ(reward->ID, c.colour);
        if (c.special >= 0) {
            EXPECT_EQ(reward->special, c.special);
        } else {
            // Kind 7 makes a two-colour bubble whose second colour is drawn at random, so only its
            // range and its difference from the first can be checked.
            EXPECT_GE(reward->special, 1);
            EXPECT_LE(reward->special, 6);
            EXPECT_NE(reward->special, c.colour);
        }
    }
    Build(reds);
    EXPECT_EQ(Reveal(20), nullptr) << "no such reward";
}

TEST_F(MysteryCoverTest, APropRewardIsMadeByTheLevelControllerAndAnnouncedToThePanel) {
    auto* listener = platform::SceneObject::Create("Panel")->AddComponent<PropGetListener>();
    Build({});
    Bubble* prop = Make(1001);
    // The fake controller answers each prop request with this bubble, which is how the test
    // recognises it in the message.
    play.propBubble = prop;
    // The stock of lights may start at any number, so the test compares with the count before the
    // pop.
    const int lights = DataManager::GetLight();
    for (const int kind : {1, 3}) Reveal(kind);
    ASSERT_EQ(play.propRequests.size(), 2u);
    EXPECT_EQ(play.propRequests[0], std::make_pair(GlobalData::PropBomb, mystery));
    EXPECT_EQ(play.propRequests[1], std::make_pair(GlobalData::PropLight, mystery));
    EXPECT_EQ(GlobalData::bombCount, 1) << "the bomb charge comes with it";
    EXPECT_EQ(DataManager::GetLight(), lights + 1) << "a light goes to the stock";
    ASSERT_EQ(listener->heard.size(), 2u);
    // The message carries the prop bubble first and the reward kind second.
    EXPECT_EQ(std::any_cast<Bubble*>(listener->heard[0].at(0)), prop);
    EXPECT_EQ(std::any_cast<int>(listener->heard[1].at(1)), 3);

    // With no bubble from the controller the pop must finish without a message, so the listener
    // stays at two.
    play.propBubble = nullptr;
    Reveal(2);
    EXPECT_EQ(listener->heard.size(), 2u) << "nothing to collect, nothing announced";
}

TEST_F(MysteryCoverTest, TheSurroundingColourIsDrawnFromThePlainNeighboursOnly) {
    // Only colours 2 and 4 are plain neighbours. Id 305 has two colours, the 6 has a second cover
    // and 17 is a metal blocker, so none of them may be drawn.
    Build({{2, -1, 2, 0}, {4, -1, 4, 0}, {3, 0, 305, 0}, {4, -2, 6, 1}, {3, -2, 17, 0}});
    const auto& kind = dynamic_cast<const CoverMysteryBubble&>(*mystery->component);
    platform::Random random(3);
    std::set<int> drawn;
    for (int i = 0; i < 100; ++i) drawn.insert(kind.GetColorFromRurroundingBall(random));
    EXPECT_EQ(drawn, (std::set<int>{2, 4}));
    std::set<int> others;
    // GetColorIgnore draws from 1 to 6 without the colour given; 200 draws from a fixed seed are
    // enough to meet all five others.
    for (int i = 0; i < 200; ++i) others.insert(CoverMysteryBubble::GetColorIgnore(3, random));
    EXPECT_EQ(others, (std::set<int>{1, 2, 4, 5, 6}));
}

TEST_F(MysteryCoverTest, TheKindSwapByClassKeepsTheBubbleAsItIsUntilItIsColoured) {
    Build({});
    // The swap replaces only the component: ID 5, code 13 and the cell stay, and the new component
    // must point back at the same bubble. Code 11 arrives only with the later SetBubbleColor call.
    BubbleFactory::ChangeBubble<CoverIceBubble>(mystery);
    ASSERT_NE(mystery->component, nullptr);
    EXPECT_EQ(mystery->component->Class(), BubbleKindClass::CoverIceBubble);
    EXPECT_EQ(mystery->component->_bubble, mystery);
    EXPECT_EQ(mystery->ID, 5);
    EXPECT_EQ(mystery->special, 13);
    EXPECT_EQ(mystery->Cell(), (GridCell{3, -1}));
    mystery->component->SetBubbleColor(511, false, 0, true);
    EXPECT_EQ(mystery->special, 11);
}

}  // namespace
