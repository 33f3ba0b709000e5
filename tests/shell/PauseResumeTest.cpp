/*
 * Runs the shell through pauses, resumes, network losses and restarts, then reads the outcome from
 * counters, preferences and the SDK journals on disk. A test moves two separate times: `now`,
 * which the game reads as wall-clock time, and the engine's frames, which StepSeconds runs;
 * neither advances the other. The fixture's constructor starts a run, and Restart starts another
 * on the same data folder, so journals and preferences carry over while engine and singletons are
 * rebuilt. Main, TimeManager and the offline dialog are singletons or managed objects, so each run
 * has to be torn down in full before the next begins.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/GlobalData.h"
#include "data/analytics/AFManager.h"
#include "data/analytics/DotManager.h"
#include "data/analytics/TgaManager.h"
#include "data/player/DataManager.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/Singleton.h"
#include "framework/core/TimeUtils.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/FrameworkComponents.h"
#include "framework/ui/PanelMgr.h"
#include "platform/android/AndroidDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/loop/Engine.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/IronSourceSdk.h"
#include "platform/sdk/SdkJournal.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiComponents.h"
#include "screens/AdServices.h"
#include "shell/DialogOffLine.h"
#include "shell/GameStartup.h"
#include "shell/Main.h"
#include "shell/MapFacade.h"
#include "shell/TimeManager.h"
#include "tests/framework/DialogFixture.h"
#include "tests/platform/data/TempFolder.h"

namespace {

using platform::Json;
using Strings = std::vector<std::string>;

// The game's shell on a data folder that survives Restart (a new run of the installed game), on the
// virtual clock `now`, with the ad layer and the home map's features as recording stand-ins and the
// loading, home and shop screens as fixtures.
class PauseResumeTest : public ::testing::Test {
  protected:
    // The clock and the network state are fixed before Restart, so the first run already starts on
    // virtual time and does not depend on the network of the machine running the tests. The clock
    // function captures `this` and reads `now` on every call, so a test only has to add to `now`
    // to move the game's time.
    PauseResumeTest() {
        TimeUtils::SetClock(
            [this] { return std::chrono::system_clock::time_point{std::chrono::seconds{now}}; });
        platform::Reachability::Set(true);
        Restart();
    }
    // The run ends first, while the clock and the recording functions it may call still exist. The
    // global hooks are emptied after that because their functions capture this fixture and would
    // otherwise outlive it. The network flag goes back to true so that a test that ended offline
    // does not pass that state to the next one.
    ~PauseResumeTest() override {
        Shutdown();
        AdServices::Set({});
        Main::SetServices({});
        TimeUtils::SetClock({});
        platform::Reachability::Set(std::nullopt);
        GlobalData::IsNetworkStatus = true;
    }

    // Shutdown comes first, which also works on the first call, when the pointers are still null.
    // The objects are then built in order of need: input takes the engine, and the event system
    // takes both. `data_`, `now` and the counters are left as they are, so a test that compares
    // counts across runs must zero them or remember the old value.
    void Restart() {
        Shutdown();
        engine_ = std::make_unique<platform::Engine>(platform::EngineOptions{.dataDir = data_.path()});
        device_ = std::make_unique<platform::AndroidDevice>(platform::AndroidDeviceOptions{
            .dataFolder = {}, .linkOpener = "true", .launcher = [this](const std::vector<std::string>&) {
                // The launcher opens a second PreferenceStore on the same folder, so it sees what
                // is on disk at that moment and not what the running engine still holds in memory.
                // A missing key gives -1. The returned string is the launch error, and an empty
                // one means success.
                ++launches;
                savedAtLaunch = platform::PreferenceStore(data_.path()).GetInt("written_this_frame", -1);
                return restartError;
            }});
        // The raw pointer is taken before the move because Input owns the source from then on.
        // `script` is therefore valid only until the next Shutdown, and Restart gives it a new
        // value.
        auto source = std::make_unique<platform::ScriptedInput>();
        script = source.get();
        input_ = std::make_unique<platform::Input>(engine(), std::move(source));
        events_ = std::make_unique<platform::EventSystem>(engine(), *input_);
        platform::RegisterUiComponents();
        RegisterFrameworkComponents();
        GameStartup::InstallServices();
        LanguageManager::Instance().InitLanguage();
        GameStartup::RegisterScreens();
        GameStartup::CreateSceneRoots();
        TgaManager::Init();
        AFManager::Instance().Init(DotManager::Instance().DistinctId());
        // Plain fixture panels carry the loading and home names, so a test can tell by the current
        // panel's name where a screen switch led without running what the real screens do.
        for (PanelName name : {PanelName::PanelLoading, PanelName::PanelMapGame}) {
            PanelMgr::Instance().RegisterPanel(std::string(ToString(name)),
                                               [](platform::SceneObject& object) -> PanelBase* {
                                                   return object.AddComponent<FixturePanel>();
                                               });
        }
        DialogMgr::Instance().RegisterDialog(std::string(ToString(DialogName::DialogShop)),
                                             [](platform::SceneObject& object) -> DialogBase* {
                                                 return object.AddComponent<FixtureDialog>();
                                             });
        InstallStandIns();
    }
    // Tears down in the reverse order of Restart, because the event system was built on the input
    // and both on the engine. The static values go too: a last click time left from one run could
    // make the first click of the next look like a fast second one.
    void Shutdown() {
        events_.reset();
        input_.reset();
        device_.reset();
        engine_.reset();
        ResetSingletons();
        MyUtilities::mLastClickTime = 0;
        LanguageManager::SetTextTable({});
    }
    // Both continuing functions count the call before they decide whether to go on, so the
    // counters include a call that ends the resume sequence. OpenAppUI also checks that `next` is
    // set, which lets the page be opened with nothing to follow. CheckHaveWaitGetReward withholds
    // `next` while a reward is waiting.
    void InstallStandIns() {
        AdServices ads;
        ads.OpenAppUI = [this](const AdServices::Continuation& next) {
            ++openAppCalls;
            if (pageReportsBack && next) next();
        };
        ads.IsAppOpenShowing = [this] { return appOpenShowing; };
        ads.ClearAppOpenShowing = [this] { appOpenShowing = false; };
        ads.ShowAppOpenIfReady = [this](OpenLocation location, const AdServices::Continuation& next) {
            appOpens.push_back(location);
            if (next) next();
        };
        AdServices::Set(std::move(ads));
        Main::Services resume;
        resume.CheckHaveWaitGetReward = [this](const std::function<void()>& next) {
            ++rewardChecks;
            if (!rewardWaiting) next();
        };
        Main::SetServices(std::move(resume));
    }
    void SetConfig(const CommConfigBean& config) { DataManager::SetCommConfig(config); }

    platform::Engine& engine() { return *engine_; }
    bool AudioPaused() { return platform::AudioSystem::Current().allPaused(); }
    // The application leaves for `away` seconds and comes back.
    void Away(int64_t away) {
        // `now` moves between the two notifications and no frame runs in between, so the gap the
        // game measures is exactly `away` seconds.
        engine().SetApplicationPause(true);
        now += away;
        engine().SetApplicationPause(false);
    }
    // Reads the file again on every call, so entries written since the last look are included, as
    // are those of earlier runs on this folder. An entry without a "call" field compares as an
    // empty string and is left out.
    std::vector<Json> Journal(std::string_view file, const std::string& call) const {
        std::vector<Json> found;
        for (Json& entry : platform::SdkJournal::Read(data_.path() / file)) {
            if (entry.value("call", "") == call) found.push_back(std::move(entry));
        }
        return found;
    }
    Json Tracked(const std::string& event) const {
        Json found = Json::array();
        for (const Json& entry : Journal(platform::AnalyticsService::kJournalFile, "track")) {
            if (entry.value("name", "") == event) found.push_back(entry["properties"]);
        }
        return found;
    }
    Strings AfEvents() const {
        Strings names;
        for (const Json& entry : Journal(platform::AttributionService::kJournalFile, "event"))
            names.push_back(entry.value("name", ""));
        return names;
    }
    std::string CurrentPanel() const {
        const PanelBase* panel = PanelMgr::Instance().current();
        return panel ? panel->gameObject().name() : "-";
    }
    // Returns the offline dialog even while it is closing, or null when the table has none. Use
    // OpenOfflineDialogs to ask whether one is still open.
    DialogOffLine* OfflineDialog() const {
        for (const auto& [name, dialog] : DialogMgr::Instance().dialogs()) {
            if (name == ToString(DialogName::DialogOffLine))
                return dynamic_cast<DialogOffLine*>(dialog.Get());
        }
        return nullptr;
    }
    // A closing dialog can still be in the dialog table, so the closing ones are left out here.
    // The condition is a bool added as 0 or 1.
    int OpenOfflineDialogs() const {
        int count = 0;
        for (const auto& [name, dialog] : DialogMgr::Instance().dialogs()) {
            count += name == ToString(DialogName::DialogOffLine) && !DialogMgr::Instance().IsClosing(name);
        }
        return count;
    }
    // `place` is the dialog's only argument and comes back as its offline_time. The second of
    // frames lets the opening finish before a test presses a button.
    DialogOffLine* OpenOffline(const std::string& place) {
        auto* dialog = dynamic_cast<DialogOffLine*>(
            DialogMgr::Instance().ShowDialog(DialogName::DialogOffLine, {place}));
        engine().StepSeconds(1);
        return dialog;
    }
    // Presses a button as a player does, past the game-wide fast-click guard.
    void Click(std::string_view name) {
        // A failed ASSERT leaves only this helper: the missing button is recorded as a failure
        // with its name, and the calling test goes on to its next line.
        ASSERT_TRUE(script->ClickButton(name)) << name;
        engine().StepSeconds(0.5);
    }

    int64_t now = 1'710'061'200;
    int launches = 0;
    // Stays at -1 until a launch happens, and is -1 after a launch that found nothing saved, so 7
    // can only come from a value that had reached the disk.
    int savedAtLaunch = -1;
    std::string restartError;
    int openAppCalls = 0;
    bool pageReportsBack = true;
    int rewardChecks = 0;
    bool rewardWaiting = false;
    bool appOpenShowing = false;
    std::vector<OpenLocation> appOpens;
    platform::ScriptedInput* script = nullptr;
    platform::LogCapture log;

  private:
    // Declared before the engine and its users, so the folder exists when the constructor calls
    // Restart and is removed after everything that writes to it is gone.
    TempFolder data_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::AndroidDevice> device_;
    std::unique_ptr<platform::Input> input_;
    std::unique_ptr<platform::EventSystem> events_;
};

// --- The resume sequence -----------------------------------------------------------------------

TEST(MapFacadeTest, StepsReportingBackAtOnceRunInOrderAndOneThatDoesNotEndsTheSequence) {
    MapFacade facade;
    Strings ran;
    // The inner function keeps its own copy of `name`, since the parameter ends when reportsBack
    // returns, but refers to `ran`, which lives as long as the test.
    const auto reportsBack = [&ran](std::string name) {
        return [&ran, name](const LevelBackSequence::Continuation& next) {
            ran.push_back(name);
            next();
        };
    };
    facade.AddSequence(LevelBackSequence(1, reportsBack("1")));
    facade.AddSequence(
        LevelBackSequence(2, [&ran](const LevelBackSequence::Continuation&) { ran.push_back("2 stops"); }));
    facade.AddSequence(LevelBackSequence(1, reportsBack("1 again")));
    facade.ExecuteSequence();
    // Step 1 re-enters at once: step 2 runs inside it and ends the sequence; the outer walk reads the
    // number again and skips the second step 1, whose turn has passed.
    EXPECT_EQ(ran, (Strings{"1", "2 stops"}));
    EXPECT_EQ(facade.currentSequence(), 2);
}

TEST(MapFacadeTest, AStepMayRebuildTheSequenceAndALateReportOfAnOldBuildIsIgnored) {
    MapFacade facade;
    LevelBackSequence::Continuation late;
    int secondRuns = 0;
    facade.AddSequence(LevelBackSequence(1, [&](const LevelBackSequence::Continuation& next) {
        // Copied before the rebuild, because `next` is only a reference and what it refers to may
        // go with the old list. The copy is what makes a late report possible at all.
        late = next;
        facade.OnLevelBack();  // the list this step lives in goes
        facade.AddSequence(LevelBackSequence(1, nullptr));
        facade.AddSequence(
            LevelBackSequence(2, [&](const LevelBackSequence::Continuation&) { ++secondRuns; }));
    }));
    facade.ExecuteSequence();
    // The walk that was running when its list was replaced leaves the new list as built, with just
    // the two steps added inside the old one.
    EXPECT_EQ(facade.steps().size(), 2u);
    late();
    EXPECT_EQ(secondRuns, 0) << "a report from before the rebuild does not advance the new sequence";
    // The new step 1 has no action to report back from, so the sequence is driven by hand. After
    // two calls the new step 2 has run exactly once, which shows that the stale report neither
    // used up its turn nor added one.
    facade.ExecuteSequence();
    facade.ExecuteSequence();
    EXPECT_EQ(secondRuns, 1);
}

// --- Pause and resume --------------------------------------------------------------------------

TEST_F(PauseResumeTest, AResumeAnHourAwayResumesAndOneSecondMoreRestarts) {
    // The two cases sit on either side of the limit: 3600 seconds away is still an ordinary
    // resume, and 3601 restarts. The comparison in the game must therefore be strictly greater
    // than an hour.
    struct Case {
        int64_t away;
        bool restarts;
    } const cases[] = {{3600, false}, {3601, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        // A fresh run per case, since audio state and a requested quit belong to the engine. Main
        // is then created by hand because it has to exist to receive the pause, and the counters
        // are zeroed because they live in the fixture and outlast the run.
        Restart();
        Main::Instance();
        launches = openAppCalls = rewardChecks = 0;
        // Written without a Save, so the launcher can read 7 from the disk only if the game
        // flushed its preferences before launching.
        engine().preferences().SetInt("written_this_frame", 7);
        engine().SetApplicationPause(true);
        EXPECT_TRUE(AudioPaused());
        now += c.away;
        engine().SetApplicationPause(false);
        EXPECT_EQ(launches, c.restarts ? 1 : 0);
        EXPECT_EQ(AudioPaused(), c.restarts) << "the restart path leaves audio paused";
        EXPECT_EQ(engine().quitRequested(), c.restarts);
        // Each resume asks the radical page twice: once on its own, once as step 1.
        EXPECT_EQ(openAppCalls, c.restarts ? 0 : 2);
        EXPECT_EQ(rewardChecks, c.restarts ? 0 : 1);
        if (c.restarts) {
            EXPECT_EQ(savedAtLaunch, 7) << "the restart saves this frame's writes first";
        }
    }
}

TEST_F(PauseResumeTest, AResumeWithoutAnEarlierPauseCountsAsNoTimeAway) {
    // Calls Main directly, so no pause has set a time to measure from. Measured from zero, the
    // absence would be 1,710,061,200 seconds, far beyond the hour, and would restart the game.
    // Zero launches and a full sequence show that a missing pause is treated as no absence.
    Main::Instance().OnApplicationPause(false);
    EXPECT_EQ(launches, 0);
    EXPECT_EQ(openAppCalls, 2);
    EXPECT_EQ(rewardChecks, 1);
}

TEST_F(PauseResumeTest, ARadicalPageThatDoesNotReportBackEndsTheSequence) {
    Main& main = Main::Instance();
    pageReportsBack = false;
    Away(10);
    // The page was opened on its own and again as step 1. Step 1 did not report back, so the
    // reward check in step 2 was not reached and the sequence number stayed at 1.
    EXPECT_EQ(openAppCalls, 2);
    EXPECT_EQ(rewardChecks, 0);
    ASSERT_NE(main.mapFacade(), nullptr);
    EXPECT_EQ(main.mapFacade()->currentSequence(), 1);

    // The next resume rebuilds the sequence from scratch.
    pageReportsBack = true;
    rewardWaiting = true;  // a reward is granted: the sequence ends there without harm
    Away(10);
    // Two more page calls make four in total. This time step 1 reports back, so the reward check
    // runs once, and the waiting reward ends the sequence there.
    EXPECT_EQ(openAppCalls, 4);
    EXPECT_EQ(rewardChecks, 1);
}

TEST_F(PauseResumeTest, AFailedRestartIsLoggedAndTheResumeGoesOn) {
    Main::Instance();
    restartError = "no launch intent";
    // 5000 seconds is past the hour, so a restart is tried and the launcher returns an error. The
    // game then follows the ordinary resume: audio comes back, no quit is requested, and the page
    // and reward counts are those of a short absence.
    Away(5000);
    EXPECT_EQ(launches, 1);
    EXPECT_TRUE(log.Contains("no launch intent"));
    EXPECT_FALSE(engine().quitRequested());
    EXPECT_FALSE(AudioPaused());
    EXPECT_EQ(openAppCalls, 2);
    EXPECT_EQ(rewardChecks, 1);
}

TEST_F(PauseResumeTest, TheResumeAdWaitsHomeBackTimeAndSkipsTheShopAndTheAdsOwnPause) {
    CommConfigBean config;
    config.home_back_inter = 1;
    config.home_back_time = 100;
    SetConfig(config);
    Main& main = Main::Instance();

    Away(50);
    EXPECT_TRUE(appOpens.empty()) << "50 s since the last pause is below home_back_time";
    // The time of the pause just made, which is now 50 seconds old. Everything below is measured
    // from it until another pause is allowed to replace it.
    const int64_t counted = main._goHomeTime;

    // A pause over the shop keeps the older time; the resume, with the shop closed, measures from it.
    DialogBase* shop = DialogMgr::Instance().ShowDialog(DialogName::DialogShop, {});
    ASSERT_NE(shop, nullptr);
    engine().SetApplicationPause(true);
    EXPECT_EQ(main._goHomeTime, counted);
    // Closed without an animation, so the shop is already gone when the resume asks about it
    // although no frame runs in between. The resume then measures 50 + 60 = 110 seconds from the
    // older pause, which passes the limit of 100. Had the pause over the shop set a new time, 60
    // seconds would have been too few.
    shop->CloseImmediate();
    now += 60;
    engine().SetApplicationPause(false);
    EXPECT_EQ(appOpens, std::vector<OpenLocation>{OpenLocation::resume});

    // The app-open ad's own pause: nothing more shows and its flag is cleared.
    appOpenShowing = true;
    // 500 seconds would be enough for an ad, so the showing flag alone holds it back. The flag is
    // cleared by this resume, so in the last part only home_back_inter can be the reason that no
    // ad appears.
    Away(500);
    EXPECT_EQ(appOpens.size(), 1u);
    EXPECT_FALSE(appOpenShowing);

    // Off in the remote configuration: never.
    config.home_back_inter = 0;
    SetConfig(config);
    Away(500);
    EXPECT_EQ(appOpens.size(), 1u);
}

TEST_F(PauseResumeTest, SwitchingAwayFromTheWindowHoldsTheMusicAndComingBackResumesIt) {
    Main::Instance();
    // Focus changes take effect in a frame, so a Step follows each SetFocus. The first Step gives
    // the engine one frame with the focus it starts with, so that the loss is seen as a change.
    engine().Step();
    script->SetFocus(false);
    engine().Step();
    EXPECT_TRUE(AudioPaused());
    now += 30;
    script->SetFocus(true);
    engine().Step();
    EXPECT_FALSE(AudioPaused());
    // Regaining the focus goes through the same resume as Away: the page is opened on its own and
    // as step 1.
    EXPECT_EQ(openAppCalls, 2);
}

TEST_F(PauseResumeTest, EveryPauseAndResumeIsToldToTheIronSourceSdk) {
    Main::Instance();
    Away(30);
    Away(4000);  // a restart still tells of the resume first
    std::vector<bool> told;
    for (const Json& line : platform::IronSourceSdk::Current().Journal()) {
        if (line["call"] == "on_application_pause") told.push_back(line["paused"]);
    }
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
}

// --- The one-second ticker ---------------------------------------------------------------------

TEST_F(PauseResumeTest, TheTickerOpensTheOfflineDialogAndSendsTheEventOncePerLoss) {
    CommConfigBean config;
    config.offlineCtrl = 2;
    SetConfig(config);
    TimeManager::Instance().StartTime();
    engine().StepSeconds(2);
    EXPECT_EQ(Tracked("disconnect_network").size(), 0u);

    platform::Reachability::Set(false);
    // Several ticks see the network gone, but the event is sent for the change from online to
    // offline, so it is counted once.
    engine().StepSeconds(3);
    ASSERT_NE(OfflineDialog(), nullptr);
    EXPECT_EQ(OfflineDialog()->offline_time(), "game");
    EXPECT_EQ(OfflineDialog()->networkType, 2) << "from the ticker the type is offlineCtrl";
    EXPECT_EQ(Tracked("disconnect_network").size(), 1u);

    // Lost again while the dialog is still open: the event, no second dialog.
    platform::Reachability::Set(true);
    // The ticker needs a tick with the network back, otherwise the next loss would look like the
    // same one and send no second event.
    engine().StepSeconds(1);
    platform::Reachability::Set(false);
    engine().StepSeconds(1);
    EXPECT_EQ(Tracked("disconnect_network").size(), 2u);
    EXPECT_EQ(OpenOfflineDialogs(), 1);
}

TEST_F(PauseResumeTest, WithOfflineCtrlOneTheTickerOnlySendsTheEvent) {
    const CommConfigBean defaults;  // offlineCtrl 1
    SetConfig(defaults);
    TimeManager::Instance().StartTime();
    platform::Reachability::Set(false);
    // The same single event as with offlineCtrl 2, which shows that the setting decides about the
    // dialog and not about the tracking.
    engine().StepSeconds(3);
    EXPECT_EQ(OpenOfflineDialogs(), 0);
    EXPECT_EQ(Tracked("disconnect_network").size(), 1u);
}

TEST_F(PauseResumeTest, TheDayCountSendsEachMinuteMarkOnceAndStopsAt2459) {
    TimeManager& ticker = TimeManager::Instance();
    const std::string key = ticker.todayOnlineKey();
    // Searching backwards from position 0 can only match at the start, so this checks that the key
    // begins with the prefix.
    EXPECT_EQ(key.rfind(TimeManager::kTodayOnlineKeyPrefix, 0), 0u);
    ticker.StartTime();
    now += 86400;  // past midnight the run keeps counting into the day it started in
    // Tick is called directly, one call per second of play, without running frames. The last mark,
    // 40 minutes, falls at 2400 seconds and so comes before the cap of 2459. The ticks beyond the
    // cap change nothing.
    for (int second = 0; second < 2500; ++second) ticker.Tick();
    EXPECT_EQ(ticker.todayOnlineKey(), key);
    EXPECT_EQ(AfEvents(),
              (Strings{"time_over8", "time_over15", "time_over20", "time_over30", "time_over40"}));
    EXPECT_EQ(engine().preferences().GetInt(key), 2459);

    // A restart on the same day goes on from the stored count and sends no mark again.
    now -= 86400;
    Restart();
    TimeManager& again = TimeManager::Instance();
    again.StartTime();
    EXPECT_EQ(again.todayOnlineKey(), key);
    EXPECT_EQ(again.todayOnlineTime(), 2459);
    for (int second = 0; second < 100; ++second) again.Tick();
    EXPECT_EQ(AfEvents().size(), 5u);

    // The next day has a key of its own.
    now += 86400;
    Restart();
    EXPECT_NE(TimeManager::Instance().todayOnlineKey(), key);
}

TEST_F(PauseResumeTest, TheCountdownLooksAtTheNetworkAfterOneAndTwoSeconds) {
    platform::Reachability::Set(false);
    TimeManager& ticker = TimeManager::Instance();
    int successes = 0;
    int failures = 0;
    ticker.Countdown(
        2, [&] { ++successes; }, [&] { ++failures; });
    // The look at one second has already found no network by now, but only the look at two seconds
    // counts as the failure.
    engine().StepSeconds(1.9);
    EXPECT_EQ(failures, 0);
    engine().StepSeconds(0.2);
    EXPECT_EQ(failures, 1);
    engine().StepSeconds(3);
    EXPECT_EQ(failures, 1) << "the countdown stops after its failure";

    // The network back before the first look: success at 1 s. A new countdown stops the running one.
    ticker.Countdown(
        2, [&] { successes += 100; }, [&] { failures += 100; });
    ticker.Countdown(
        2, [&] { ++successes; }, [&] { ++failures; });
    engine().StepSeconds(0.5);
    platform::Reachability::Set(true);
    // 1.1 seconds after the second countdown began, so only its first look has happened, and it
    // found the network that came back at 0.5 seconds. The three seconds after that would include
    // a second look if success did not stop it.
    engine().StepSeconds(0.6);
    EXPECT_EQ(successes, 1);
    engine().StepSeconds(3);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 1);
}

// --- The offline dialog ------------------------------------------------------------------------

TEST_F(PauseResumeTest, EachNetworkTypeShowsItsButtonsAndItsClose) {
    struct Case {
        int type;
        Strings shown;
        int text;
        const char* afterClose;  // "home", "quit" or "open"
    } const cases[] = {
        {2, {"Btn_Continue", "Btn_Reconnect"}, 1090, "home"},
        {3, {"Btn_Quit"}, 1091, "quit"},
        {4, {"Btn_Continue"}, 1092, "home"},
        {5, {}, 1090, "open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Each type needs a new run, since one case requests a quit and another switches to the
        // home panel.
        Restart();
        CommConfigBean config;
        config.networkConfig = c.type;
        SetConfig(config);
        PanelMgr::Instance().SwitchingPanel(PanelName::PanelLoading, {});
        DialogOffLine* dialog = OpenOffline("loading");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->networkType, c.type) << "from the loading screen the type is networkConfig";
        Strings shown;
        for (const auto* button : {&dialog->Btn_Continue, &dialog->Btn_Reconnect, &dialog->Btn_Quit}) {
            if ((*button)->activeSelf()) shown.push_back((*button)->name());
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(dialog->Countdown->activeSelf());
        EXPECT_EQ(dialog->Text_Des1->Key, c.text);
        // The journals outlive the runs: each case reads its own last entries.
        const Json opened = Tracked("OffLine_ShowDialog").back();
        EXPECT_EQ(opened.value("OffLine_time", ""), "loading");
        EXPECT_EQ(opened.value("OffLine_type", 0), c.type);
        // Remembered because the journal also holds the events of earlier cases. Below, only the
        // difference tells whether this close counted as playing on.
        const size_t keptPlaying = Tracked("OffLine_KeepPlay").size();

        Click("Btn_Close");
        EXPECT_EQ(Tracked("OffLine_butnone").back().value("OffLine_Button_type", ""), "Btn_Close");
        const std::string after = c.afterClose;
        EXPECT_EQ(OpenOfflineDialogs(), after == "open" ? 1 : 0);
        EXPECT_EQ(engine().quitRequested(), after == "quit");
        EXPECT_EQ(Tracked("OffLine_KeepPlay").size() - keptPlaying, after == "home" ? 1u : 0u);
        if (after == "home") {
            ASSERT_EQ(CurrentPanel(), "PanelMapGame");
            EXPECT_FALSE(std::any_cast<bool>(PanelMgr::Instance().current()->panelArgs().at(0)))
                << "continuing from loading is not a fresh start";
        } else {
            EXPECT_EQ(CurrentPanel(), "PanelLoading");
        }
        if (after == "open") {
            EXPECT_TRUE(DialogMgr::Instance().EscapeEvent()) << "the back key is its only way out";
            engine().StepSeconds(0.5);
            EXPECT_EQ(OpenOfflineDialogs(), 0);
        }
    }
}

TEST_F(PauseResumeTest, ReconnectClosesOnceTheNetworkIsBackAndOnlyHidesItsWaitOtherwise) {
    CommConfigBean config;
    config.offlineCtrl = 2;
    SetConfig(config);
    platform::Reachability::Set(false);
    DialogOffLine* dialog = OpenOffline("game");
    ASSERT_NE(dialog, nullptr);
    Click("Btn_Reconnect");
    EXPECT_TRUE(dialog->Countdown->activeSelf());
    // The click already ran half a second, so this reaches 2.5 seconds and passes the final look
    // of the countdown.
    engine().StepSeconds(2);
    EXPECT_FALSE(dialog->Countdown->activeSelf()) << "no network after 2 s: the wait hides";
    EXPECT_EQ(OpenOfflineDialogs(), 1);

    // Clears the last click time so that pressing the same button again is not taken for a fast
    // double click.
    MyUtilities::mLastClickTime = 0;
    Click("Btn_Reconnect");
    platform::Reachability::Set(true);
    // 1.5 seconds into the second countdown: the network came back at 0.5 seconds, so the look at
    // one second succeeds and closes the dialog.
    engine().StepSeconds(1);
    EXPECT_EQ(OpenOfflineDialogs(), 0);
    EXPECT_EQ(Tracked("OffLine_KeepPlay").size(), 1u);
    EXPECT_EQ(CurrentPanel(), "-") << "away from the loading screen the panel stays";
}

TEST_F(PauseResumeTest, ACountdownOutlivingItsDialogTouchesNothing) {
    CommConfigBean config;
    config.offlineCtrl = 2;
    SetConfig(config);
    platform::Reachability::Set(false);
    DialogOffLine* dialog = OpenOffline("game");
    ASSERT_NE(dialog, nullptr);
    Click("Btn_Reconnect");
    dialog->CloseImmediate();
    // A frame for the closed dialog to be destroyed while the countdown started by Reconnect is
    // still running; `dialog` must not be used from here on. The network then returns before the
    // first look, so the success callback does run, and only its check that the dialog still
    // exists keeps it from tracking an event.
    engine().Step();
    platform::Reachability::Set(true);
    engine().StepSeconds(3);
    EXPECT_EQ(Tracked("OffLine_KeepPlay").size(), 0u);
}

}  // namespace
