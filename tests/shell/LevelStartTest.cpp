/*
 * Starts each shipped level without a window and checks that it opens with its own board, a loaded
 * launcher and correct labels. The level numbers come from the asset folder, so a new level file
 * gets its test without a change here. Each test builds an engine with scripted input, installs
 * services and screens, starts the level and steps until the launcher holds both its bubbles. The
 * panel, the controller and a text dump of the scene are then read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardSource.h"
#include "board/MapData.h"
#include "board/grid/BubbleBoard.h"
#include "data/player/DataManager.h"
#include "framework/core/PoolMgr.h"
#include "framework/core/StringAddUnit.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/FrameworkComponents.h"
#include "framework/ui/PanelMgr.h"
#include "platform/data/AssetPaths.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/SceneDump.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "play/GamePlayCtr.h"
#include "screens/PanelGame.h"
#include "shell/GameStartup.h"
#include "tests/framework/FreshEngine.h"

namespace {

// Every level number that ships a level file of its own (the strategy variants share the number).
std::vector<int> ShippedLevelNumbers() {
    std::vector<int> levels;
    const auto folder = platform::StreamingAssetsPath() / "AssetBundles" / "Local" / "levels";
    // Runs while the tests are being registered, before any test body. A missing folder throws
    // here and does not show up as a failed test.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string stem = entry.path().stem().string();
        // A variant such as "12-3" would be read by stoi as 12 and give a second test of the same
        // name. The remaining names must start with a number, or stoi throws.
        if (entry.path().extension() != ".bytes" || stem.find('-') != std::string::npos) continue;
        levels.push_back(std::stoi(stem));
    }
    // Directory order is unspecified; sorting keeps the order of the tests the same everywhere.
    std::sort(levels.begin(), levels.end());
    return levels;
}

// The app's start of a level, headless: the game's services and screens, then the test start.
struct LevelStart : FreshEngine {
    // Built from the engine in the base and used by the event system below, so the order of these
    // members matters. They are destroyed in reverse, before the engine.
    std::unique_ptr<platform::Input> input{
        std::make_unique<platform::Input>(engine, std::make_unique<platform::ScriptedInput>())};
    platform::EventSystem events{engine, *input};

    LevelStart() {
        platform::RegisterUiComponents();
        RegisterFrameworkComponents();
        GameStartup::InstallServices();
        GameStartup::RegisterScreens();
    }
    // Clears what startup left in static holders, so that the next level's test starts without it.
    // The body runs while the engine and input still exist.
    ~LevelStart() {
        DataManager::skipLevelLoop = false;
        LanguageManager::SetTextTable({});
        PoolMgr::SetEffectSource({});
        MapData::SetServices({});
        BoardSource::Set({});
        BubbleBoard::SetServices({});
        GamePlayCtr::SetServices({});
    }
};

class ShippedLevelStart : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelStart, OpensInThePanelWithItsBoardAndAFullLauncher) {
    const int level = GetParam();
    LevelStart run;
    GameStartup::StartLevel(level);
    auto* panel = dynamic_cast<PanelGame*>(PanelMgr::Instance().current());
    ASSERT_NE(panel, nullptr);
    GamePlayCtr& ctr = GamePlayCtr::Instance();
    // Ends as soon as both the loaded and the waiting bubble are there, and at the latest after
    // 900 frames. Running out of frames is not an error by itself; the checks below report it.
    for (int frame = 0; frame < 900 && !(ctr.GetLoadBubble() && ctr.GetWaitBubble()); ++frame)
        run.engine.Step();

    EXPECT_EQ(ctr.CurrentStatus(), GameStatus::gameStarted);
    IBubbleBoard* board = ctr._bubbleBoard.Get();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->getMapData(), nullptr);
    EXPECT_EQ(board->getMapData()->currentInfo.L, level) << "the level itself, not a stand-in";
    EXPECT_FALSE(board->getBubbleList()->empty());
    EXPECT_NE(ctr.GetLoadBubble(), nullptr);
    ASSERT_TRUE(panel->txt_Level);
    // The whole number, or its abbreviation where the whole one would not fit the label.
    const std::string label = panel->txt_Level->text();
    EXPECT_TRUE(label == std::to_string(level) || label == StringAddUnit::AddUnit(level)) << label;
    // Together with the check above, this rules out a full number that is too wide for the label.
    EXPECT_LE(panel->txt_Level->preferredWidth(), panel->txt_Level->rectTransform()->size().x) << label;
    EXPECT_EQ(panel->txt_Remaining->text(), std::to_string(board->getBubbleList()->size()));
    EXPECT_TRUE(panel->fortEnd) << "the launcher has appeared";
    // The dump is plain text, so finding a name shows that such an object is in the scene, not
    // where it sits.
    const std::string dump = platform::DumpScene(run.engine.scene());
    EXPECT_NE(dump.find("TopBar"), std::string::npos);
    EXPECT_NE(dump.find("BubbleParent"), std::string::npos);
}

// Names each test after its level, such as "Level12". Test names must be unique, which holds
// because variants were left out of the list.
INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, ShippedLevelStart, ::testing::ValuesIn(ShippedLevelNumbers()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
