/*
 * Runs the start-up installers and then checks that no service table has been left with an empty
 * member. Each table lives in a ServiceSlot, outside the test, so the installers fill it and
 * ExpectEveryMemberInstalled reads it back without any object being passed between them. The test
 * ends by emptying the same tables it checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdManager.h"
#include "board/MapData.h"
#include "board/grid/BubbleBoard.h"
#include "framework/core/ServiceSlot.h"
#include "meta/MapListViewMgr.h"
#include "meta/MetaServices.h"
#include "meta/MoreGamesManager.h"
#include "meta/PanelMap.h"
#include "play/FlowServices.h"
#include "play/GamePlayCtr.h"
#include "screens/AdServices.h"
#include "screens/DialogStartGame.h"
#include "screens/DialogWin.h"
#include "screens/EnterGameDialogController.h"
#include "screens/PanelGame.h"
#include "screens/defeat/DialogBuyStep.h"
#include "shell/DialogSetting.h"
#include "shell/GameStartup.h"
#include "shell/Main.h"
#include "shell/ShopServices.h"
#include "shop/ShopLayer.h"
#include "support/FieldVisitor.h"
#include "tests/framework/FreshEngine.h"

namespace {

// Every member of the table but the `pending` ones is installed; an empty one would silently answer
// with its neutral default.
template <class Table, class... Member>
void ExpectEveryMemberInstalled(const char* name, Member Table::*... pending) {
    // The slot is read when this is called, so the installers must already have run.
    const Table& table = ServiceSlot<Table>::Get();
    fields::ForEach(table, [&](const auto& member, std::size_t index) {
        // Members have different types, so they are matched by address rather than by value. With
        // no pending members the fold over || is false, which means that a call such as the one
        // for FlowServices requires every member to be set.
        const bool isPending = ((static_cast<const void*>(&member) == &(table.*pending)) || ...);
        if (isPending) {
            // The check works both ways: a pending member that gets installed fails too, so it has
            // to be taken off the caller's list.
            EXPECT_FALSE(static_cast<bool>(member)) << name << " member " << index << " is now installed";
        } else {
            // The walk hands over no member names, so the index is what leads to the empty one.
            EXPECT_TRUE(static_cast<bool>(member)) << name << " member " << index << " (in order) is empty";
        }
    });
}

// Setting a slot to {} replaces the whole table with a default one, in the order in which the
// types are listed.
template <class... Table>
void ClearTables() {
    (ServiceSlot<Table>::Set({}), ...);
}

TEST(ServicesInstalledTest, EveryMemberOfEveryServiceTableIsInstalledAtStartUp) {
    // Declared first, so the engine exists while the installers run and is destroyed only after
    // the tables are emptied.
    FreshEngine fresh;
    // As the executable installs them, each layer after the ones below it.
    GameStartup::InstallServices();
    MetaServices::Install();
    ShopLayer::Install();
    AdManager::Install();

    ExpectEveryMemberInstalled<MapData::Services>("MapData");
    ExpectEveryMemberInstalled<BubbleBoard::Services>("BubbleBoard");
    ExpectEveryMemberInstalled<GamePlayCtr::Services>("GamePlayCtr");
    ExpectEveryMemberInstalled<FlowServices>("FlowServices");
    ExpectEveryMemberInstalled<AdServices>("AdServices");
    ExpectEveryMemberInstalled<PanelGame::Services>("PanelGame");
    ExpectEveryMemberInstalled<DialogStartGame::Services>("DialogStartGame");
    ExpectEveryMemberInstalled<DialogWin::Services>("DialogWin");
    ExpectEveryMemberInstalled<DialogBuyStep::Services>("DialogBuyStep");
    ExpectEveryMemberInstalled<EnterGameDialogController::Services>("EnterGameDialogController");
    ExpectEveryMemberInstalled<DialogSetting::Services>("DialogSetting");
    ExpectEveryMemberInstalled<Main::Services>("Main");
    ExpectEveryMemberInstalled<ShopServices>("ShopServices");
    ExpectEveryMemberInstalled<MoreGamesManager::Services>("MoreGamesManager");
    ExpectEveryMemberInstalled<MapListViewMgr::Services>("MapListViewMgr");

    ExpectEveryMemberInstalled<PanelMap::Services>("PanelMap");

    // The slots outlive this test, and full ones would carry these services into later tests of
    // the same process. EXPECT failures above do not return early, so this still runs after one;
    // an ASSERT would skip it. A table added to the checks belongs in this list too.
    ClearTables<MapData::Services, BubbleBoard::Services, GamePlayCtr::Services, FlowServices, AdServices,
                PanelGame::Services, DialogStartGame::Services, DialogWin::Services, DialogBuyStep::Services,
                EnterGameDialogController::Services, DialogSetting::Services, Main::Services, ShopServices,
                MapListViewMgr::Services, MoreGamesManager::Services, PanelMap::Services>();
}

}  // namespace
