/*
 * Switches between fixture panels through PanelMgr and checks which one is current, which
 * callbacks ran and what the history holds. A switch looks the new class up, hides the old panel,
 * creates or reuses the new one and shows it, all before the call returns. The history pairs each
 * panel name with its arguments, which is how going back can rebuild a panel that was destroyed.
 * Panels share the engine and the `calls` list with the dialogs but are managed apart from them.
 */
#include "framework/ui/PanelMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/LayerMgr.h"
#include "platform/ui/Canvas.h"
#include "tests/framework/DialogFixture.h"

namespace {

using platform::SceneObject;

class PanelMgrTest : public ::testing::Test, public DialogTestBase {
  protected:
    PanelMgr& mgr = PanelMgr::Instance();

    // Registers a creator for each panel the tests switch to. The creators capture `this`, so they
    // may be run only while the fixture is alive.
    PanelMgrTest() {
        for (const PanelName name :
             {PanelName::PanelLoading, PanelName::PanelGame, PanelName::PanelMapGame}) {
            mgr.RegisterPanel(std::string(ToString(name)), [this](SceneObject& object) -> PanelBase* {
                auto* panel = object.AddComponent<FixturePanel>();
                // Set before the creator returns, so that even OnInit, the first callback, is
                // recorded.
                panel->calls = calls;
                return panel;
            });
        }
    }
    // Oldest first, with the shown panel as the last entry.
    std::vector<std::string> History() const {
        std::vector<std::string> out;
        for (const auto& record : mgr.switchRecoders()) out.push_back(record.panelType);
        return out;
    }
};

TEST_F(PanelMgrTest, ASwitchReplacesThePanelWithinTheCall) {
    mgr.SwitchingPanel(PanelName::PanelLoading, {});
    // Turns false when the panel is destroyed, which is checked below without an engine step in
    // between.
    const platform::Ref<PanelBase> loading(mgr.current());
    calls->clear();
    mgr.SwitchingPanel(PanelName::PanelMapGame, {std::any(3)});
    EXPECT_FALSE(loading) << "the loading panel is gone";
    EXPECT_FALSE(mgr.isShowPanel(PanelName::PanelLoading));
    EXPECT_TRUE(mgr.isShowPanel(PanelName::PanelMapGame));
    // The old panel is hidden before the new one is made; OnShowed comes last, within the call.
    EXPECT_EQ(*calls, (std::vector<std::string>{"OnHideDone:PanelLoading", "OnInit:PanelMapGame",
                                                "OnShowing:PanelMapGame", "OnShowed:PanelMapGame"}));
    PanelBase* home = mgr.current();
    EXPECT_EQ(std::any_cast<int>(home->panelArgs().at(0)), 3);
    EXPECT_EQ(home->gameObject().parent(), LayerMgr::GetInstance().Layer(LayerType::Panel));
    // Well under the 400 of a first dialog, so panels stay below dialogs.
    EXPECT_EQ(home->gameObject().GetComponent<platform::Canvas>()->sortingOrder(), 50);
    EXPECT_EQ(home->skin()->name(), "PanelDemo");
}

TEST_F(PanelMgrTest, SwitchingToTheShownPanelOnlyWarns) {
    std::vector<std::string> raised;
    // The handler counts real switches: the second, refused one must not raise it again.
    mgr.OnSwitchingPanelHandler = [&raised](const std::string& name) { raised.push_back(name); };
    mgr.SwitchingPanel(PanelName::PanelGame, {});
    PanelBase* game = mgr.current();
    mgr.SwitchingPanel(PanelName::PanelGame, {});
    EXPECT_EQ(mgr.current(), game);
    // A second "PanelGame" entry would make going back lead to the panel already on screen.
    EXPECT_EQ(History(), std::vector<std::string>{"PanelGame"});
    EXPECT_EQ(raised, std::vector<std::string>{"PanelGame"});
    EXPECT_TRUE(log.Contains("试图切换场景至当前场景：(string)>>>>PanelGame(string)"));
}

TEST_F(PanelMgrTest, GoingBackShowsTheEarlierPanelWithItsFirstArguments) {
    // With an empty history this just logs; it must not fail or record anything.
    mgr.SwitchingToPrevPanel();
    EXPECT_TRUE(log.Contains("切换至上一个场景时，没有上一个场景记录！请检查逻辑!"));
    mgr.SwitchingPanel(PanelName::PanelLoading, {});
    mgr.SwitchingPanel(PanelName::PanelMapGame, {std::any(std::string("home"))});
    const platform::Ref<PanelBase> firstHome(mgr.current());
    mgr.SwitchingPanel(PanelName::PanelGame, {std::any(12)});
    // Drops the PanelGame entry and shows the one before it. PanelMapGame is not added a second
    // time, so the history goes from three entries to two.
    mgr.SwitchingToPrevPanel();
    EXPECT_FALSE(firstHome);
    ASSERT_TRUE(mgr.isShowPanel(PanelName::PanelMapGame));
    // The first home panel was destroyed, so "home" can only come from the arguments kept in the
    // history.
    EXPECT_EQ(std::any_cast<std::string>(mgr.current()->panelArgs().at(0)), "home") << "made afresh";
    EXPECT_EQ(History(), (std::vector<std::string>{"PanelLoading", "PanelMapGame"}));
    EXPECT_FALSE(mgr.isShowPanel(PanelName::PanelGame));
}

TEST_F(PanelMgrTest, TheEmptyNameClearsTheHistoryAndShowsNoPanel) {
    mgr.SwitchingPanel(PanelName::PanelLoading, {});
    mgr.SwitchingPanel(PanelName::PanelGame, {});
    mgr.SwitchingPanel("", {});
    EXPECT_EQ(mgr.current(), nullptr);
    // The two earlier entries are gone, but the list is not empty: the switch records the name it
    // was given.
    EXPECT_EQ(History(), std::vector<std::string>{""});
}

TEST_F(PanelMgrTest, AKeptPanelIsShownAgainWithNewArguments) {
    mgr.SwitchingPanel(PanelName::PanelMapGame, {});
    PanelBase* home = mgr.current();
    // Set while the panel is shown; it is read when the next switch hides the panel, which then
    // stays inactive instead of being destroyed.
    home->cache = true;
    mgr.SwitchingPanel(PanelName::PanelGame, {});
    // True for a kept panel even when it is hidden, so this does not tell whether the panel is on
    // screen.
    EXPECT_TRUE(mgr.isShowPanel(PanelName::PanelMapGame));
    EXPECT_FALSE(home->gameObject().activeSelf());
    calls->clear();
    mgr.SwitchingPanel(PanelName::PanelMapGame, {std::any(5)});
    EXPECT_EQ(mgr.current(), home);
    EXPECT_TRUE(home->gameObject().activeSelf());
    EXPECT_EQ(std::any_cast<int>(home->panelArgs().at(0)), 5);
    // There is no OnInit here, which shows that the kept object was reused and not built again.
    EXPECT_EQ(*calls, (std::vector<std::string>{"OnHideDone:PanelGame", "OnShowing:PanelMapGame",
                                                "OnShowed:PanelMapGame"}));
}

TEST_F(PanelMgrTest, ADialogStaysOpenAboveASwitch) {
    Register("DialogA");
    mgr.SwitchingPanel(PanelName::PanelLoading, {});
    // Opened over the first panel and left alone, so whatever happens to it comes from the switch.
    DialogBase* dialog = Show("DialogA");
    mgr.SwitchingPanel(PanelName::PanelGame, {});
    EXPECT_TRUE(DialogMgr::Instance().isShowDialog("DialogA"));
    EXPECT_GT(dialog->gameObject().GetComponent<platform::Canvas>()->sortingOrder(),
              mgr.current()->gameObject().GetComponent<platform::Canvas>()->sortingOrder());
}

TEST_F(PanelMgrTest, ANameWithoutClassChangesNothing) {
    mgr.SwitchingPanel(PanelName::PanelLoading, {});
    PanelBase* loading = mgr.current();
    mgr.SwitchingPanel("PanelNowhere", {});
    // The class has to be looked up before the old panel is hidden; the other way round, an
    // unknown name would leave the screen empty.
    EXPECT_EQ(mgr.current(), loading);
    EXPECT_EQ(History(), std::vector<std::string>{"PanelLoading"});
    EXPECT_TRUE(log.Contains("no panel class is named \"PanelNowhere\""));
}

}  // namespace
