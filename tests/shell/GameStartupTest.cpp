/*
 * Checks what startup installs and what two debug options do: the log switch and the level unlock.
 * Installing the services connects the lower layers to shared data, so a user level set in one
 * place can be read in another. The unlock tests save a user record, set LockLevel, call
 * UnLockLevel and read the record back. Every scenario has a FreshEngine of its own, created
 * before the save and the options are touched.
 */
#include "shell/GameStartup.h"

#include <gtest/gtest.h>

#include "board/BoardSource.h"
#include "board/MapData.h"
#include "data/backend/CommHttpManager.h"
#include "data/tables/LevelConfig.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/PoolMgr.h"
#include "framework/text/LanguageManager.h"
#include "shell/DebugOptions.h"
#include "tests/framework/FreshEngine.h"

namespace {

TEST(GameStartupTest, TheDebugOptionSwitchesTheLogAndTheLayersBelowAreInstalled) {
    {
        FreshEngine fresh;
        GameStartup::InstallServices();
        EXPECT_FALSE(DebugUtils::isOpenLog());
        DebugOptions::SetIsOpenLog(true);
        EXPECT_TRUE(DebugUtils::isOpenLog());

        // The value is written through the backend manager and read through the board's source,
        // which shows that both reach the same user data.
        CommHttpManager::GetUserInfo().CurrentLevel = 4;
        EXPECT_EQ(BoardSource::Current().GetUserInfo().CurrentLevel, 4);
    }
    {
        FreshEngine fresh;  // a new run keeps its own debug options
        EXPECT_FALSE(DebugUtils::isOpenLog());
    }
    // Takes out what InstallServices put into these static holders, so that later tests in the
    // same process do not call into it.
    DebugUtils::SetLogSwitch({});
    LanguageManager::SetTextTable({});
    PoolMgr::SetEffectSource({});
    MapData::SetServices({});
    BoardSource::Set({});
}

// Levels 1 .. n won with 3 stars, the next one current; from level 13 on the save unlocks the boosters.
TEST(DebugOptionsTest, UnLockLevelRewritesTheSavedLevels) {
    const struct {
        int lockLevel;
        int currentLevel;
        int boostersUnlocked;
    } cases[] = {{5, 6, 0}, {13, 14, 1}};
    for (const auto& c : cases) {
        FreshEngine fresh;
        UserNetInfo info = CommHttpManager::GetUserInfo();
        // Seven levels stand between the two cases: unlocking 5 must cut the list, unlocking 13
        // must extend it. The mixed stars and scores show that old results are overwritten, since
        // level 2 goes from 2 stars and 700 points to 3 stars and 0.
        info.Levels = {{1, 1, 500}, {2, 2, 700}, {3, 1, 10}, {4, 1, 10}, {5, 1, 10}, {6, 1, 10}, {7, 1, 10}};
        CommHttpManager::SaveUserInfo(info, false);
        DebugOptions::Current().LockLevel = c.lockLevel;
        DebugOptions::Current().UnLockLevel();
        const UserNetInfo& saved = CommHttpManager::GetUserInfo();
        // Must be an ASSERT, because the loop below indexes the list up to lockLevel.
        ASSERT_EQ(saved.Levels.size(), static_cast<std::size_t>(c.lockLevel));
        for (int i = 0; i < c.lockLevel; ++i) {
            EXPECT_EQ(saved.Levels[i].level, i + 1);
            EXPECT_EQ(saved.Levels[i].star, 3);
            EXPECT_EQ(saved.Levels[i].score, 0);
        }
        EXPECT_EQ(saved.CurrentLevel, c.currentLevel);
        EXPECT_EQ(saved.lockBomb, c.boostersUnlocked);
    }
}

// Past the shipped level table the unlock stops at its last level; below 1 it changes nothing.
TEST(DebugOptionsTest, UnLockLevelIsBoundedByTheLevelTable) {
    int last = 0;
    {
        // This engine ends with the block, before the cases below create their own.
        FreshEngine fresh;
        last = LevelConfig::LastLevel();
    }
    ASSERT_GT(last, 1);
    const struct {
        int lockLevel;
        // How many levels the save should hold afterwards. The current level is expected one above
        // it.
        int won;
    } cases[] = {{-5, 1}, {0, 1}, {last, last}, {last + 1, last}, {2147483647, last}};
    // Values below 1 keep the single saved level. One past the table and the largest int both end
    // at the last level; the latter also shows that the bound holds where adding 1 would overflow.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lockLevel);
        FreshEngine fresh;
        UserNetInfo info = CommHttpManager::GetUserInfo();
        info.Levels = {{1, 2, 300}};
        info.CurrentLevel = 2;
        CommHttpManager::SaveUserInfo(info, false);
        DebugOptions::Current().LockLevel = c.lockLevel;
        DebugOptions::Current().UnLockLevel();
        const UserNetInfo& saved = CommHttpManager::GetUserInfo();
        EXPECT_EQ(saved.Levels.size(), static_cast<std::size_t>(c.won));
        EXPECT_EQ(saved.CurrentLevel, c.won + 1);
    }
}

TEST(DebugOptionsTest, UnLockLevelBelowOneChangesNothing) {
    FreshEngine fresh;
    UserNetInfo info = CommHttpManager::GetUserInfo();
    // If 0 were carried out as an unlock, the list would be empty and the current level 1. One
    // level and current level 2 mean that the save was left alone.
    info.Levels = {{1, 2, 300}};
    info.CurrentLevel = 2;
    CommHttpManager::SaveUserInfo(info, false);
    DebugOptions::Current().LockLevel = 0;
    DebugOptions::Current().UnLockLevel();
    EXPECT_EQ(CommHttpManager::GetUserInfo().Levels.size(), 1u);
    EXPECT_EQ(CommHttpManager::GetUserInfo().CurrentLevel, 2);
}

}  // namespace
