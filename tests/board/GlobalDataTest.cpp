/*
 * Checks the shared game state: score, shots, prop charges, unlock rules, tutorials and icons.
 * Most of it is static and read from several places, so a test sets the counts it depends on and
 * then follows how one call changes them. The saved player, the tutorial and the challenge switch
 * come in through a BoardSource whose callbacks read the fixture's own members. Messages are
 * caught by a Listener that turns them into text, so their order and values can be compared as
 * plain strings.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "data/player/DataManager.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/data/AssetPaths.h"
#include "platform/net/Reachability.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/SourceDir.h"

namespace {

// Writes down every message it hears as text.
class Listener : public platform::Component, public IMsgReceiver {
  public:
    // One line for each message in order of arrival, such as "MSG_SCORE_UPDATE 120 true".
    std::vector<std::string> heard;

    void Listen(std::string_view msgName) {
        // The name is copied into the callback, since msgName is only a view and may be gone by
        // the time a message arrives.
        MsgDispatcher::RegisterMsg(this, msgName, [this, name = std::string(msgName)](const auto& params) {
            std::string line = name;
            for (const std::any& value : params) {
                // The pointer form of any_cast gives null for another type instead of throwing. A
                // parameter that is neither exactly int nor bool is therefore left out of the
                // line.
                if (const int* number = std::any_cast<int>(&value)) line += " " + std::to_string(*number);
                if (const bool* flag = std::any_cast<bool>(&value)) line += *flag ? " true" : " false";
            }
            heard.push_back(line);
        });
    }
};

class GlobalDataTest : public ::testing::Test {
  protected:
    BoardFixture fixture;
    // The callbacks read these members at each call, so a test may change them at any point and
    // the next question sees the new value.
    UserNetInfo record;
    std::optional<int> tutorial;
    bool autoChallenge = false;

    GlobalDataTest() {
        BoardSource source;
        // The written return type hands out the record itself; left to deduction, the lambda would
        // return a copy.
        source.GetUserInfo = [this]() -> const UserNetInfo& { return record; };
        source.CurrentGuideType = [this] { return tutorial; };
        source.IsAutoChanllenge = [this] { return autoChallenge; };
        BoardSource::Set(source);
    }

    // The listener belongs to its scene object; the pointer is only borrowed for reading what was
    // heard.
    static Listener* ListenTo(std::initializer_list<std::string_view> names) {
        auto* listener = platform::SceneObject::Create("Listener")->AddComponent<Listener>();
        for (const std::string_view name : names) listener->Listen(name);
        return listener;
    }
};

TEST_F(GlobalDataTest, ScoreIsReplacedOrAddedAndAnnouncedInOrder) {
    Listener* const listener = ListenTo({MsgName::MSG_SCORE_UPDATE});
    // A start value of 999 tells replacing from adding: true replaces it with 120, then false adds
    // 30 to make 150. The message carries the new total, not the amount passed in.
    GlobalData::CurrentScore = 999;
    GlobalData::SetScore(120, true);
    GlobalData::SetScore(30, false);
    EXPECT_EQ(GlobalData::CurrentScore, 150);
    EXPECT_EQ(listener->heard,
              (std::vector<std::string>{"MSG_SCORE_UPDATE 120 true", "MSG_SCORE_UPDATE 150 false"}));

    GlobalData::CurrentScore = 7;
    EXPECT_EQ(listener->heard.size(), 2U) << "the plain setter sends nothing";
}

TEST_F(GlobalDataTest, ShotsLeftIgnoreNegativeValuesAndAnnounceTheRest) {
    Listener* const listener = ListenTo({MsgName::REFRESHUD});
    GlobalData& data = GlobalData::Instance();
    data.SetRemainBubbleShoot(12);
    // Neither the value nor the HUD changes for -1, while 0 further down is a real count and is
    // announced.
    data.SetRemainBubbleShoot(-1);
    EXPECT_EQ(data.RemainBubbleShoot(), 12);
    data.SetRemainBubbleShoot(0);
    EXPECT_EQ(data.RemainBubbleShoot(), 0);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"RefreshHUD 12", "RefreshHUD 0"}));
}

TEST_F(GlobalDataTest, FireChargeComesWithTheEighthComboAndStaysUntilSpent) {
    // The result is the part of the combo still missing: 1 at a count of 0, and 1 - 7/8 = 0.125 at
    // 7.
    GlobalData::ComboCount = 0;
    EXPECT_FLOAT_EQ(GlobalData::GetFirePro(), 1);
    GlobalData::ComboCount = 7;
    EXPECT_FLOAT_EQ(GlobalData::GetFirePro(), 0.125f);
    EXPECT_EQ(GlobalData::fireCount, 0);

    // Reading the progress is also what grants the charge: at 8 the call returns 0, resets the
    // combo and raises fireCount. An extra call is therefore not harmless.
    GlobalData::ComboCount = 8;
    EXPECT_FLOAT_EQ(GlobalData::GetFirePro(), 0);
    EXPECT_EQ(GlobalData::ComboCount, 0);
    EXPECT_EQ(GlobalData::fireCount, 1);
    // While a charge is held the call returns 1 and leaves the combo alone, even beyond eight.
    GlobalData::ComboCount = 11;
    EXPECT_FLOAT_EQ(GlobalData::GetFirePro(), 1) << "a held charge";
    EXPECT_EQ(GlobalData::ComboCount, 11);

    // The combo of 11 was kept, so the next reading grants a new charge at once.
    GlobalData::fireCount = 0;  // spent
    EXPECT_FLOAT_EQ(GlobalData::GetFirePro(), 0);
    EXPECT_EQ(GlobalData::fireCount, 1);
}

TEST_F(GlobalDataTest, ClockChargeHasItsOwnCountOnTheSharedCombo) {
    // A held fire charge does not block the clock. Both draw on the same ComboCount, though, so
    // the one that is granted first uses it up.
    GlobalData::fireCount = 1;
    GlobalData::ComboCount = 9;
    EXPECT_FLOAT_EQ(GlobalData::GetClockPro(), 0);
    EXPECT_EQ(GlobalData::clockCount, 1);
    EXPECT_EQ(GlobalData::ComboCount, 0);
    // With a clock charge held the answer is 1, not the 0.5 that a combo of 4 would otherwise
    // give.
    GlobalData::ComboCount = 4;
    EXPECT_FLOAT_EQ(GlobalData::GetClockPro(), 1);
}

TEST_F(GlobalDataTest, ImmediateChargesFromTheMysteryBubble) {
    // The calls build on each other: the combo of 8 set here is the one still checked after the
    // frozen charge.
    GlobalData::ImmediateFirePro();
    EXPECT_EQ(GlobalData::ComboCount, 8);
    EXPECT_EQ(GlobalData::fireCount, 1);
    GlobalData::ImmediateBombPro();
    EXPECT_EQ(GlobalData::bombCount, 1);
    EXPECT_TRUE(GlobalData::Instance().IsGetBomb);
    GlobalData::ImmediateFrozenPro();
    EXPECT_EQ(GlobalData::frozenCount, 1);
    EXPECT_TRUE(GlobalData::Instance().IsGetFrozen);
    EXPECT_EQ(GlobalData::ComboCount, 8) << "the frozen charge leaves the combo";
}

TEST_F(GlobalDataTest, EvenRowsAreTheOnesNotShiftedRight) {
    // Rows below the top have negative numbers, and in C++ -3 % 2 is -1, so a test for a remainder
    // of 1 would miss the odd ones.
    for (const int y : {0, -2, -10, 2}) EXPECT_TRUE(GlobalData::CheckLeftDisplacement(y)) << y;
    for (const int y : {-1, -3, 1}) EXPECT_FALSE(GlobalData::CheckLeftDisplacement(y)) << y;
}

TEST_F(GlobalDataTest, ShopRewardIconsComeFromTheHomeMapAtNativeSize) {
    std::vector<std::string> asked;
    BoardSource source = BoardSource::Current();
    // The icon's size differs from the 10 by 10 holder, so the last check can tell that the holder
    // was resized.
    platform::SpriteDescription icon;
    icon.size = {64, 48};
    source.GetIcon = [&asked, icon](std::string_view name) {
        asked.emplace_back(name);
        return name.empty() ? nullptr : platform::MakeSprite(std::string(name), icon);
    };
    BoardSource::Set(source);
    platform::SceneObject* holder = platform::SceneObject::Create("Img_reward");
    holder->AddComponent<platform::RectTransform>()->SetSizeDelta({10, 10});
    auto* image = holder->AddComponent<platform::Image>();
    // Only 0, 1 and 2 have icons. The values on either side still ask the source, with an empty
    // name.
    for (int type = -1; type <= 3; ++type) GlobalData::GetShopRewardIcon(*image, type);
    EXPECT_EQ(asked, (std::vector<std::string>{"", "icon_jinbi4", "ic_shop_diamond4", "ic_shop_box3", ""}));
    EXPECT_EQ(image->sprite(), nullptr) << "an unknown type shows the empty name's icon: none";
    GlobalData::GetShopRewardIcon(*image, 2);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->name(), "ic_shop_box3");
    EXPECT_EQ(holder->GetComponent<platform::RectTransform>()->sizeDelta(), (platform::Vec2{64, 48}));
}

TEST_F(GlobalDataTest, DropsOfNineEarnFrozenAlwaysAndBombOnlyWhenUnlockedOrTaught) {
    GlobalData& data = GlobalData::Instance();
    // One short of the nine drops that earn a charge.
    GlobalData::CheckPropDrop(8);
    EXPECT_EQ(GlobalData::frozenCount, 0);
    EXPECT_EQ(GlobalData::bombCount, 0);

    GlobalData::CheckPropDrop(9);
    EXPECT_EQ(GlobalData::frozenCount, 1);
    EXPECT_TRUE(data.IsGetFrozen);
    EXPECT_EQ(GlobalData::bombCount, 0) << "the bomb is locked and not being taught";
    EXPECT_FALSE(data.IsGetBomb);

    // Tutorial 1001 now opens the way to the bomb although lockBomb is unset. The frozen charge
    // from before is still held, so its flag is cleared and its count stays.
    tutorial = 1001;
    GlobalData::CheckPropDrop(12);
    EXPECT_FALSE(data.IsGetFrozen) << "the frozen charge is still held";
    EXPECT_EQ(GlobalData::bombCount, 1);
    EXPECT_TRUE(data.IsGetBomb);

    // Set by hand to show that a check made while a bomb is held clears this flag too.
    data.IsActiveBomb = true;
    GlobalData::CheckPropDrop(9);
    EXPECT_EQ(GlobalData::bombCount, 1);
    EXPECT_FALSE(data.IsGetBomb) << "a held charge earns nothing more and the flag is cleared";
    EXPECT_FALSE(data.IsActiveBomb);

    // Takes the other way to a bomb: no tutorial, but lockBomb at 1 and no charge held.
    tutorial = std::nullopt;
    record.lockBomb = 1;
    GlobalData::bombCount = 0;
    GlobalData::CheckBomb(9);
    EXPECT_EQ(GlobalData::bombCount, 1) << "an unlocked bomb";
}

TEST_F(GlobalDataTest, OnlyTheBombTutorialStandsInForTheLock) {
    // Twenty drops are well past nine, so the tutorial's number is all that stands in the way.
    tutorial = 1002;
    GlobalData::CheckBomb(20);
    EXPECT_EQ(GlobalData::bombCount, 0);
}

TEST_F(GlobalDataTest, PropUnlocksFollowTheSavedFlags) {
    // The two arrays are read in pairs. Without any saved flag only 1005 and 1006 are open, and 0,
    // which is no prop, is locked.
    const int ids[] = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 0};
    const bool fresh[] = {false, false, false, false, true, true, false, false, false, false};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(GlobalData::IsUnlockProps(ids[i]), fresh[i]) << ids[i];

    // Each flag opens its own prop: lockLight opens 1002, while lockFire at 2 leaves 1004 shut.
    record.lockLight = 1;
    record.lockFire = 2;  // only 1 unlocks
    EXPECT_TRUE(GlobalData::IsUnlockProps(1002));
    EXPECT_FALSE(GlobalData::IsUnlockProps(1004));
    EXPECT_FALSE(GlobalData::IsUnlockProps(1001));
}

TEST_F(GlobalDataTest, LevelUnlocksAgainstTheSavedLevel) {
    struct Case {
        int savedLevel;
        bool skinLocked, passGuide, challengeLevel;
    };
    CommConfigBean remote;
    // The challenge needs this switch as well as a high enough saved level, so it is on for the
    // table and turned off at the end.
    remote.DailyChallenge = true;
    DataManager::SetCommConfig(remote);
    SkinConfig skins;
    skins.SkinLevel = 15;
    DataManager::SetSkinConfig(skins);
    // The levels sit on either side of each limit. IsUnlockSkinLevel answers true while the skins
    // are still locked, up to and including SkinLevel 15; IsPassGuide turns true at 13 and the
    // challenge opens at 22.
    const Case cases[] = {
        {1, true, false, false},  {12, true, false, false}, {13, true, true, false}, {15, true, true, false},
        {16, false, true, false}, {21, false, true, false}, {22, false, true, true},
    };
    for (const Case& c : cases) {
        record.CurrentLevel = c.savedLevel;
        EXPECT_EQ(GlobalData::IsUnlockSkinLevel(), c.skinLocked) << c.savedLevel;
        EXPECT_EQ(GlobalData::IsPassGuide(), c.passGuide) << c.savedLevel;
        EXPECT_EQ(GlobalData::IsUnlockChallengeLevel(), c.challengeLevel) << c.savedLevel;
    }
    // The saved level is still 22 from the last case, so the switch alone closes the challenge.
    remote.DailyChallenge = false;
    DataManager::SetCommConfig(remote);
    EXPECT_FALSE(GlobalData::IsOpenChallenge());
    EXPECT_FALSE(GlobalData::IsUnlockChallengeLevel());
}

TEST_F(GlobalDataTest, TutorialsByTypeFollowTheStrategyLetter) {
    platform::SetAssetsRoot(std::filesystem::path(BUBBLES_SOURCE_DIR) / "tests/board/fixtures/assets");
    // Reads the rows from the root set just before, so the two calls cannot change places.
    GuideConfig::Init();
    struct Case {
        const char* letter;
        int type;
        int id;  // 0: none
    };
    // The letter chooses among rows of the same type: 1001 leads to row 5 under A and D, to row 4
    // under B and to none under E.
    const Case cases[] = {{"A", 1001, 5}, {"B", 1001, 4}, {"D", 1001, 5}, {"E", 1001, 0},
                          {"C", 1, 1},    {"A", 1004, 0}, {"F", 1, 0}};
    for (const Case& c : cases) {
        CommConfigBean remote;
        remote.generatetype = c.letter;
        DataManager::SetCommConfig(remote);
        const GuideConfig* const row = GlobalData::GetGuideByType(c.type);
        EXPECT_EQ(row ? row->Id : 0, c.id) << c.letter << " " << c.type;
    }
    // Puts the usual assets back for later tests. EXPECT does not leave the function, so this runs
    // even after a mismatch; an ASSERT above would skip it.
    platform::SetAssetsRoot({});
    GuideConfig::Init();
}

TEST_F(GlobalDataTest, AFreshInstallHasEverythingAheadOfIt) {
    // Replaces the fixture's source with one that has no callbacks, so the answers come from
    // defaults.
    BoardSource::Set({});
    EXPECT_TRUE(GlobalData::IsUnlockSkinLevel());
    EXPECT_FALSE(GlobalData::IsPassGuide());
    EXPECT_FALSE(GlobalData::IsOpenChallenge());
    GlobalData::CurrentLevel = 1;
    EXPECT_TRUE(GlobalData::IsFirstPlayLevel());
    EXPECT_TRUE(GlobalData::isCanSkinGuide());
}

TEST_F(GlobalDataTest, FirstPlayAndSkinGuideTests) {
    record.CurrentLevel = 5;
    // Level 4 lies below the saved level 5 and so has been played; the saved level itself still
    // counts as a first play.
    GlobalData::CurrentLevel = 4;
    EXPECT_FALSE(GlobalData::IsFirstPlayLevel());
    GlobalData::CurrentLevel = 5;
    EXPECT_TRUE(GlobalData::IsFirstPlayLevel());

    EXPECT_TRUE(GlobalData::isCanSkinGuide());
    // Each of the two conditions is set by itself, so either one alone is shown to stop the skin
    // guide.
    autoChallenge = true;
    EXPECT_FALSE(GlobalData::isCanSkinGuide());
    autoChallenge = false;
    GlobalData::EnterChallengeGuide = true;
    EXPECT_FALSE(GlobalData::isCanSkinGuide());
}

TEST_F(GlobalDataTest, NetworkAndQuitGoToThePlatform) {
    platform::Reachability::Set(false);
    EXPECT_TRUE(GlobalData::IsNoNetwork());
    platform::Reachability::Set(true);
    EXPECT_FALSE(GlobalData::IsNoNetwork());
    // Lifts the forced answer, so later tests do not inherit it.
    platform::Reachability::Set(std::nullopt);

    EXPECT_FALSE(fixture.engine.quitRequested());
    GlobalData::Quit();
    EXPECT_TRUE(fixture.engine.quitRequested());
}

TEST_F(GlobalDataTest, SpeedsAreTheTuningRecords) {
    GameSetting::Ins().BubbleSpeed = 4;
    GameSetting::Ins().AccurateFire = 0.2f;
    EXPECT_FLOAT_EQ(GlobalData::FlyingSpeedDiv(), 4);
    EXPECT_FLOAT_EQ(GlobalData::BUBBLE_FIRE_RADIUS(), 0.5f);
    // Writes through to the tuning record, so the change reaches whatever reads GameSetting
    // afterwards.
    GlobalData::SetFlyingAddSpeedDiv(0.02f);
    EXPECT_FLOAT_EQ(GameSetting::Ins().BubbleAddSpeed, 0.02f);
    EXPECT_FLOAT_EQ(GlobalData::FlyingAddSpeedDiv(), 0.02f);
}

TEST_F(GlobalDataTest, PropIconsByName) {
    ASSERT_NE(GlobalData::GetPropIcon("ic_prop_bomb"), nullptr);
    EXPECT_EQ(GlobalData::GetPropIcon("ic_prop_bomb")->name(), "ic_prop_bomb");
    EXPECT_EQ(GlobalData::GetPropIcon("ic_prop_clock")->name(), "ic_prop_clock");
    EXPECT_EQ(GlobalData::GetPropIcon("no_such_icon"), nullptr);
    EXPECT_EQ(GlobalData::GetPropIcon(""), nullptr);
}

TEST_F(GlobalDataTest, InstanceValuesStartAsTheRecordSays) {
    const GlobalData& data = GlobalData::Instance();
    EXPECT_FLOAT_EQ(data.BotLimit, 0.3f);
    EXPECT_FLOAT_EQ(data.Botlimit_Daily, 2.24f);
    EXPECT_FLOAT_EQ(data.TopLimit, 3.42f);
    EXPECT_EQ(data.RemainBubbleShoot(), 0);
    EXPECT_EQ(data.AddBubbleLevel, 0);
}

}  // namespace
