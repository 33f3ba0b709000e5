#include "shell/GameStartup.h"

#include <gtest/gtest.h>

#include "board/BoardSource.h"
#include "board/MapData.h"
#include "data/backend/CommHttpManager.h"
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

        CommHttpManager::GetUserInfo().CurrentLevel = 4;
        EXPECT_EQ(BoardSource::Current().GetUserInfo().CurrentLevel, 4);
    }
    {
        FreshEngine fresh;  // a new run keeps its own debug options
        EXPECT_FALSE(DebugUtils::isOpenLog());
    }
    DebugUtils::SetLogSwitch({});
    LanguageManager::SetTextTable({});
    PoolMgr::SetEffectSource({});
    MapData::SetServices({});
    BoardSource::Set({});
}

}  // namespace
