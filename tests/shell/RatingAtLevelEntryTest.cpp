/*
 * Enters levels in separate runs of the game on one data folder and checks whether the rating
 * dialog is open after the entry pop-ups. Each run is a LevelEntryRun whose constructor starts the
 * game and whose destructor clears the global state, so only what was stored in the folder links
 * one run to the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/BoardSource.h"
#include "board/MapData.h"
#include "board/grid/BubbleBoard.h"
#include "data/player/DataManager.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/PoolMgr.h"
#include "framework/core/Singleton.h"
#include "framework/core/TimeUtils.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/FrameworkComponents.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/loop/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiComponents.h"
#include "play/GamePlayCtr.h"
#include "screens/EnterGameDialogController.h"
#include "shell/GameStartup.h"
#include "tests/platform/data/TempFolder.h"

namespace {

// One run of the installed game on `folder`: its services and screens, then level `level` until its
// entry pop-up has had its turn.
struct LevelEntryRun {
    // Declared in order of need, since input is built on the engine and the event system on both;
    // they are destroyed in reverse.
    platform::Engine engine;
    std::unique_ptr<platform::Input> input{
        std::make_unique<platform::Input>(engine, std::make_unique<platform::ScriptedInput>())};
    platform::EventSystem events{engine, *input};

    LevelEntryRun(const std::filesystem::path& folder, int level)
        : engine(platform::EngineOptions{.dataDir = folder}) {
        platform::RegisterUiComponents();
        RegisterFrameworkComponents();
        GameStartup::InstallServices();
        GameStartup::RegisterScreens();
        GameStartup::StartLevel(level);
        engine.StepSeconds(10);
    }
    // This body runs before the members are destroyed, so the singletons are reset while the
    // engine still exists.
    ~LevelEntryRun() {
        DataManager::skipLevelLoop = false;
        LanguageManager::SetTextTable({});
        PoolMgr::SetEffectSource({});
        MapData::SetServices({});
        BoardSource::Set({});
        BubbleBoard::SetServices({});
        GamePlayCtr::SetServices({});
        EnterGameDialogController::SetServices({});
        ResetSingletons();
        TimeUtils::SetClock({});
        MyUtilities::mLastClickTime = 0;
    }
};

TEST(RatingAtLevelEntry, TheFirstEntryOfLevel15OpensTheRatingAndALaterRunDoesNot) {
    TempFolder folder;
    {
        // The inner blocks end each run before the next opens the same folder. Level 14 shows that
        // the rating is tied to level 15, and the third run that it is not repeated.
        LevelEntryRun run(folder.path(), 14);
        EXPECT_FALSE(DialogMgr::Instance().isShowDialog(DialogName::DialogEvaluation));
    }
    {
        LevelEntryRun run(folder.path(), 15);
        EXPECT_TRUE(DialogMgr::Instance().isShowDialog(DialogName::DialogEvaluation));
    }
    {
        LevelEntryRun run(folder.path(), 15);
        EXPECT_FALSE(DialogMgr::Instance().isShowDialog(DialogName::DialogEvaluation));
    }
}

}  // namespace
