/*
 * Runs the game's start against a loopback backend, from the boot component through the loading
 * panel to the first screen. Replies, services, network state and start options are set before
 * Boot(), because the start reads them as it goes. Tests then step frames until the panel reaches
 * a state or is gone, and read the result from the current panel, the player data and the journals
 * that the analytics and attribution SDKs write. The data folder outlives Restart(), so saved
 * settings and journal entries carry over between the runs of one test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/Config.h"
#include "data/player/DataManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ProfileMgr.h"
#include "framework/ui/DynamicLoad.h"
#include "platform/android/AndroidDevice.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "shell/DebugOptions.h"
#include "shell/ThirdPluginManager.h"
#include "shell/TimeManager.h"
#include "tests/shell/BootFixture.h"

namespace {

// The request to wipe is itself a saved setting: it survives the restart, and the boot that obeys
// it also clears it. The second half shows that the next boot leaves the store alone.
TEST_F(BootTest, BootWipesTheStoreOnceWhenAskedThenOpensTheLoadingPanel) {
    ProfileMgr::SaveInt("user_gold", 5);
    DebugOptions::SetIsClearAll(true);
    engine().Step();
    Restart();
    Boot();
    EXPECT_FALSE(DebugOptions::IsClearAll());
    // The -1 is the fallback passed to GetInt, so getting it back proves that the key is gone and
    // not merely reset to 0.
    EXPECT_EQ(ProfileMgr::GetInt("user_gold", -1), -1);
    EXPECT_EQ(engine().targetFrameRate(), Main::kFrameRate);
    EXPECT_EQ(CurrentPanel(), "PanelLoading");

    ProfileMgr::SaveInt("user_gold", 7);
    engine().Step();
    Restart();
    Boot();
    EXPECT_EQ(ProfileMgr::GetInt("user_gold", -1), 7) << "one setting wipes once";
}

// Each fake service appends its name to one list, which gives the order across services. What must
// already have started is checked inside the callbacks, because the journals look the same for any
// order once the boot is over.
TEST_F(BootTest, ServicesStartInOrderAndAttributionGetsTheAnalyticsDistinctId) {
    std::vector<std::string> order;
    AdServices ads;
    ads.InitSdk = [&] {
        order.push_back("ads");
        EXPECT_TRUE(Journal("analytics_journal.jsonl", "start").empty()) << "ads go first";
    };
    AdServices::Set(ads);
    ShopServices shop;
    shop.SetPurchaseDebug = [&](bool) { order.push_back("purchase log"); };
    shop.AddPurchaseHandlers = [&](const platform::Living&, PurchaseHandlers) {
        order.push_back("purchase handlers");
        // Returns a callable that does nothing. A default std::function would throw
        // std::bad_function_call if it were invoked.
        return std::function<void()>([] {});
    };
    shop.InitPurchases = [&] {
        order.push_back("purchases");
        // By the time purchases start, analytics and attribution must each have started exactly
        // once.
        EXPECT_EQ(Journal("analytics_journal.jsonl", "start").size(), 1u);
        EXPECT_EQ(Journal("attribution_journal.jsonl", "start").size(), 1u);
    };
    ShopServices::Set(shop);
    Boot();

    EXPECT_EQ(order, (std::vector<std::string>{"ads", "purchase log", "purchase handlers", "purchases"}));
    const std::vector<platform::Json> customer = Journal("attribution_journal.jsonl", "set_customer_user_id");
    ASSERT_EQ(customer.size(), 1u);
    // Guards the comparison below: a missing id reads as an empty string, and two empty strings
    // would match.
    EXPECT_FALSE(DotManager::Instance().DistinctId().empty());
    EXPECT_EQ(customer[0].value("id", ""), DotManager::Instance().DistinctId());
}

TEST_F(BootTest, TheBarTakesAHundredPassesWhenTheRepliesAreInstant) {
    Boot();
    const int frames = StepWhile([this] { return Loading() != nullptr; });
    // StepWhile also gives up after ten seconds of real time, so the frame count means something
    // only if the panel is really gone.
    ASSERT_EQ(Loading(), nullptr);
    // 200 ms, then 100 passes of 0.03 s, each ending on a 1/60 s frame (two frames a pass).
    EXPECT_GE(frames, 12 + 200);
    // The 200 ms delay is 12 frames at 60 per second and the bar is 200, so 212 is the floor. Five
    // more are allowed for the frames around the hand-over.
    EXPECT_LE(frames, 12 + 200 + 5);
    EXPECT_TRUE(Sent("tagconfig_pull"));
    EXPECT_FALSE(Sent("OffLine_Login"));
    EXPECT_EQ(CommHttpManager::UserId(), 1001);
}

// Removes the panel before its 200 ms delay has run out. Recording the start must not depend on
// the panel, while the login must not be sent without it.
TEST_F(BootTest, ThePanelGoneWithinTheDelayStillRecordsTheStartButSendsNoLogin) {
    Boot();
    PanelLoading* loading = Loading();
    ASSERT_NE(loading, nullptr);
    platform::Destroy(&loading->gameObject());
    // The condition never turns false, so the 0.3 s limit on real time ends the loop. The delay
    // needs only 12 frames, far fewer than normally fit in that time.
    StepWhile([] { return true; }, 0.3);
    EXPECT_TRUE(Sent("Loading")) << "the start-up bookkeeping is the run's";
    for (const TestBackend::Received& request : backend.Requests())
        EXPECT_EQ(request.path.find("login"), std::string::npos) << "no panel to take the reply";
}

// The index reaches 3 once both replies are in. Here that happens while the bar is still below 50,
// and the bar must not wait for them again when it gets there.
TEST_F(BootTest, AReplyBeforeItsStopDoesNotHoldTheBar) {
    Boot();
    PanelLoading* loading = Loading();
    ASSERT_NE(loading, nullptr);
    StepWhile([&] { return loading->index < 3; });
    EXPECT_EQ(loading->index, 3) << "both replies are in";
    EXPECT_LT(loading->progress, 50) << "before the bar reached its first stop";
    const int progress = loading->progress;
    // Asks Loading() on each frame instead of using the stored pointer, which must not be relied
    // on once the panel has handed over. That is also why progress was copied first.
    const int frames = StepWhile([&] { return Loading() != nullptr; });
    // Each remaining percent costs one pass of two frames. From a progress of 10, for example, at
    // most 90 * 2 + 3 = 183 frames may follow.
    EXPECT_LE(frames, (100 - progress) * 2 + 3);
}

TEST_F(BootTest, AFailedLoginSkipsTheTagAndTheBarRunsOn) {
    backend.SetFault(TestBackend::Fault::Status);
    Boot();
    PanelLoading* loading = Loading();
    ASSERT_NE(loading, nullptr);
    // Only the login is sent here, yet the index must still reach 3: a failed login has to account
    // for the tag step it skips, or the bar would wait for a reply that never comes.
    StepWhile([&] { return loading->index < 3; });
    EXPECT_EQ(loading->index, 3);
    StepUntilLoaded();
    EXPECT_TRUE(Sent("OffLine_Login"));
    EXPECT_FALSE(Sent("tagconfig_pull"));
    for (const TestBackend::Received& request : backend.Requests())
        EXPECT_NE(request.path, "/tag/en/user/config") << "no tag request after a failed login";
    EXPECT_EQ(DataManager::CommConfig().networkConfig, 1) << "the defaults";
    EXPECT_TRUE(TimeManager::Instance().isTicking()) << "the loading screen starts the ticker at its end";
}

TEST_F(BootTest, InitLoadingTrueFreezesTheBarAndFalseLetsItGo) {
    Boot();
    PanelLoading* loading = Loading();
    ASSERT_NE(loading, nullptr);
    // Waits for both replies first, so a bar that stands still afterwards can only be held by the
    // message.
    StepWhile([&] { return loading->index < 3; });
    MsgDispatcher::SendMsg(nullptr, MsgName::INIT_GDPR_SHOW, {true});
    const int frozenAt = loading->progress;
    // At two frames a pass, 300 frames would cover 150 passes, more than the whole bar, so a bar
    // that was merely slow would show.
    for (int i = 0; i < 300; ++i) engine().Step();
    EXPECT_EQ(loading->progress, frozenAt);
    EXPECT_EQ(CurrentPanel(), "PanelLoading");
    MsgDispatcher::SendMsg(nullptr, MsgName::INIT_GDPR_SHOW, {false});
    StepUntilLoaded();
}

TEST_F(BootTest, AMalformedTagKeepsTheDefaultsAndTheBarCompletes) {
    platform::LogCapture log;
    // The closing brace is missing, so the text already fails as JSON, whatever the type of
    // networkConfig.
    backend.SetTag("tag", "{\"networkConfig\": \"not a number\"");
    Boot();
    StepUntilLoaded();
    EXPECT_TRUE(log.Contains("the remote configuration does not read"));
    EXPECT_FALSE(Sent("tagconfig_pull"));
    EXPECT_EQ(DataManager::CommConfig().networkConfig, 1);
}

// An empty value and the word null both count as no tag, but the bar must still complete.
TEST_F(BootTest, AnEmptyOrNullTagValueCountsAsOffline) {
    long runs = 0;
    for (const char* value : {"", "null"}) {
        SCOPED_TRACE(value);
        backend.SetTag("tag", value);
        Restart();
        Boot();
        StepUntilLoaded();
        const std::vector<std::string> events = Events();  // of every run so far
        // The journal keeps the entries of earlier runs, so the expected count grows by one per
        // pass: 1, then 2.
        EXPECT_EQ(std::count(events.begin(), events.end(), "OffLine_GetTAG"), ++runs);
    }
}

// Follows one tag reply into three places: the stored configuration, the group string taken from
// its strategy, and the analytics report.
TEST_F(BootTest, TheTagConfigurationIsStoredWithItsLabels) {
    backend.SetTag("tag", R"({"strategy":"B1","generatetype":"C","splash_inter":0})",
                   platform::Json::array({{{"id", 7}, {"label", "whale"}}}));
    Boot();
    StepUntilLoaded();
    EXPECT_EQ(DataManager::CommConfig().strategy, "B1");
    EXPECT_EQ(DataManager::CommConfig().generatetype, "C");
    EXPECT_EQ(DataManager::GroupStr(), "B1");
    ASSERT_EQ(DataManager::TagLabelInfos().size(), 1u);
    const std::vector<platform::Json> pulls = Journal("analytics_journal.jsonl", "track");
    const auto pull = std::find_if(pulls.begin(), pulls.end(), [](const platform::Json& entry) {
        return entry.value("name", "") == "tagconfig_pull";
    });
    ASSERT_NE(pull, pulls.end());
    // The report carries only the ids, under the key tag_id. The label text "whale" is left out.
    EXPECT_EQ((*pull)["properties"]["tag_info"], platform::Json::parse(R"([{"tag_id":7}])"));
}

// The options say E and the backend says C. The value is checked right after the boot and again
// after loading, since the later tag reply is what could overwrite it.
TEST_F(BootTest, TheRunsRemoteConfigurationIsKeptOverTheTagReply) {
    backend.SetTag("tag", R"({"generatetype":"C"})");
    CommConfigBean given;
    given.generatetype = "E";
    StartOptions options;
    options.remoteConfig = given;
    Main::SetStartOptions(options);
    Boot();
    EXPECT_EQ(DataManager::CommConfig().generatetype, "E");
    StepUntilLoaded();
    EXPECT_EQ(DataManager::CommConfig().generatetype, "E");
}

TEST_F(BootTest, EnterGameRunsOnceAndTheFirstLaunchOpensLevelOne) {
    int appOpenAsks = 0;
    AdServices ads;
    // Stands in for the ad service and must call next(), because the start continues only through
    // it. Counting the calls shows whether the game was entered more than once.
    ads.ShowAppOpenIfReady = [&](OpenLocation, AdServices::Continuation next) {
        ++appOpenAsks;
        next();  // none ready: at once
    };
    AdServices::Set(ads);
    backend.SetTag("tag", R"({"splash_inter":1})");
    Boot();
    StepUntilLoaded();
    // One more second of frames after the hand-over, to let a second entry show itself if there
    // were one.
    for (int i = 0; i < 60; ++i) engine().Step();
    EXPECT_EQ(appOpenAsks, 1);
    EXPECT_EQ(CurrentPanel(), "PanelGame");
    // Checked before indexing. The casts below need exact types and throw std::bad_any_cast when
    // an argument is not an int.
    ASSERT_EQ(CurrentArgs().size(), 2u);
    EXPECT_EQ(std::any_cast<int>(CurrentArgs()[0]), 1);
    EXPECT_EQ(std::any_cast<int>(CurrentArgs()[1]), 0);
    EXPECT_EQ(PanelMgr::Instance().switchRecoders().size(), 2u) << "loading, then the level, once";
}

// The first screen after loading, by the player's launches, saved tutorial progress and update record.
TEST_F(BootTest, TheFirstScreenFollowsTheLaunchAndTheSavedRecord) {
    struct Case {
        const char* what;
        int launches;
        int currentGuide;
        int latestCode;
        const char* panel;
        bool updateDialog;
    };
    // The level opens directly only on a first launch with no tutorial progress and no newer
    // build. The last row differs from the first only in its latest code, so a pending update
    // outranks the first launch and leads to the map with the dialog.
    const Case cases[] = {
        {"first launch", 1, 0, 0, "PanelGame", false},
        {"first launch with a restored tutorial", 1, 3, 0, "PanelMapGame", false},
        {"second launch", 2, 0, 0, "PanelMapGame", false},
        {"older than the channel's latest build", 1, 0, 99999, "PanelMapGame", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row gets fresh singletons. Nothing is booted: the scene roots are created by hand
        // and the choice of screen is called directly, so no backend reply can change the records
        // set here.
        Restart();
        GameStartup::CreateSceneRoots();
        DataManager::SetLoginCount(c.launches);
        // This is a copy, so the edited guide value counts only after SaveUserInfo.
        UserNetInfo info = CommHttpManager::GetUserInfo();
        info.CurrentGuide = c.currentGuide;
        CommHttpManager::SaveUserInfo(info, false);
        ::GameUpdate update;
        update.LatestCode = c.latestCode;
        DataManager::SetGameUpdate(update);
        PanelLoading::OpenFirstScreen(PanelLoading::CheckUpdate());
        EXPECT_EQ(CurrentPanel(), c.panel);
        EXPECT_EQ(DialogMgr::Instance().isShowDialog(DialogName::DialogUpdate), c.updateDialog);
        if (std::string(c.panel) == "PanelMapGame") {
            EXPECT_TRUE(std::any_cast<bool>(CurrentArgs().at(0)));
        }
    }
}

// The offline path is set up by two things before the boot: no reachability, and a networkConfig
// of 2 in place of the default 1.
TEST_F(BootTest, NoNetworkAtTheEndOpensTheOfflineDialogOverTheLoadingPanel) {
    platform::Reachability::Set(false);
    CommConfigBean config;
    config.networkConfig = 2;
    StartOptions options;
    options.remoteConfig = config;
    Main::SetStartOptions(options);
    Boot();
    // Loading() is tested first because the panel may be gone, in which case enteredGame() must
    // not be called. The loop ends either way, and the assertion below tells the two outcomes
    // apart.
    StepWhile([this] { return Loading() && !Loading()->enteredGame(); });
    ASSERT_NE(Loading(), nullptr) << "the offline dialog opens over the loading panel";
    EXPECT_TRUE(DialogMgr::Instance().isShowDialog(DialogName::DialogOffLine));
    EXPECT_TRUE(Sent("OffLine_ShowDialog"));
    EXPECT_FALSE(TimeManager::Instance().isTicking()) << "on this path the ticker stays off";
}

TEST_F(BootTest, TheLinkButtonsOpenThePrivacyAndTermsPages) {
    Boot();
    PanelLoading* loading = Loading();
    ASSERT_NE(loading, nullptr);
    const platform::LinkOpener& links = platform::AndroidDevice::Current().links();
    for (const char* button : {"Btn_Privacy", "Btn_User"}) {
        platform::SceneObject* object = DynamicLoad::FindObject(loading->gameObject(), button);
        ASSERT_NE(object, nullptr) << button;
        // Calls the panel's click handler directly with the button's transform. The handler tells
        // the two links apart by that object, and the requests are recorded in the order of the
        // loop.
        loading->OnClick(object->transform());
    }
    ASSERT_EQ(links.requests().size(), 2u);
    EXPECT_EQ(links.requests()[0].url, Config::Current().ysxy);
    EXPECT_EQ(links.requests()[1].url, Config::Current().fwxy);
    EXPECT_TRUE(Sent("privacy_policy"));
    EXPECT_TRUE(Sent("user_agreement"));
}

// The listener throws in place of a failing toast view. ShowToast must catch that and log the
// exception's text after its own prefix; an exception that escaped would fail the test.
TEST_F(BootTest, AToastWhoseBridgeFailsIsLoggedAndTheGameGoesOn) {
    platform::LogCapture log;
    platform::AndroidDevice::Current().toasts().AddListener(
        platform::kUnbound, [](const platform::Toast&) { throw std::runtime_error("no toast view"); });
    ThirdPluginManager::ShowToast("hello");
    EXPECT_TRUE(log.Contains("ShowToast error:no toast view"));
}

}  // namespace
