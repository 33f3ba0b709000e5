/*
 * Exercises the update, agreement, exit, ad, offline, veil and permission dialogs from opening to
 * closing, checking visible parts, analytics events, links and ad calls. Arguments travel as a
 * list of std::any in the order the dialog reads them, and some tests omit them to pin the
 * defaults. Time moves just when a test steps the engine, so delays such as the 200 ms before an
 * ad are checked on both sides of the limit. Events accumulate within a test, so the expected
 * counts are sums over the openings made so far.
 */
#include "shell/SystemDialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ShellDialogFixture.h"
#include "data/backend/Config.h"
#include "data/player/DataManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ProfileMgr.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/NotifyManager.h"

namespace {

using platform::Json;

// GoogleTest builds a new instance for each test, so the ad calls and link requests start empty.
class SystemDialogsTest : public ::testing::Test, protected ShellDialogFixture {};

TEST_F(SystemDialogsTest, UpdateShowsItsButtonsByModeAndReportsEveryClickByType) {
    GameUpdate record;
    record.Path = "https://example.test/update";
    record.Title = "New version";
    record.Des = "Faster";
    struct Case {
        bool allowDelay;
        bool ignoreAndUpdate;
    };
    // The two modes are mirror images: with delay allowed, Ignore and Update show and UpdateForce
    // is hidden; without it the reverse holds. Close works in both.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        DialogBase* dialog = Open(DialogName::DialogUpdate, {c.allowDelay, record});
        ASSERT_NE(dialog, nullptr);
        Step(0.5);
        EXPECT_EQ(Shown(dialog, "Btn_Ignore"), c.ignoreAndUpdate);
        EXPECT_EQ(Shown(dialog, "Btn_Update"), c.ignoreAndUpdate);
        EXPECT_EQ(Shown(dialog, "Btn_UpdateForce"), !c.ignoreAndUpdate);
        EXPECT_EQ(Part(dialog, "Text_Title")->GetComponent<platform::Text>()->text(), "New version");
        EXPECT_EQ(Part(dialog, "Text_Content")->GetComponent<platform::Text>()->text(), "Faster");
        const char* update = c.allowDelay ? "Btn_Update" : "Btn_UpdateForce";
        ASSERT_TRUE(Click(update));
        EXPECT_TRUE(IsOpen(DialogName::DialogUpdate)) << "the update link leaves the notice up";
        EXPECT_EQ(LastEvent("update_click")["update_type"], c.allowDelay ? "Update" : "UpdateForce");
        ASSERT_TRUE(Click("Btn_Close"));
        EXPECT_EQ(LastEvent("update_click")["update_type"], "Close");
        EXPECT_FALSE(IsOpen(DialogName::DialogUpdate));
        // Leaves time for the close animation before the same dialog is opened again.
        Step(0.5);
    }
    EXPECT_EQ(CountEvent("update_show"), 2);
    // One link per pass comes from the update button; the Close press adds none.
    EXPECT_EQ(Links(), (std::vector<std::string>{record.Path, record.Path}));

    DialogBase* dialog = Open(DialogName::DialogUpdate, {true, record});
    Step(0.5);
    // Unlike the update buttons, Ignore also closes the notice.
    ASSERT_TRUE(Click("Btn_Ignore"));
    EXPECT_EQ(LastEvent("update_click")["update_type"], "Ignore");
    EXPECT_FALSE(IsOpen(DialogName::DialogUpdate));
    (void)dialog;
}

TEST_F(SystemDialogsTest, UpdateOpenedBareShowsAnEmptyRecordAndRefusesAnUnsafeLink) {
    DialogBase* dialog = Open(DialogName::DialogUpdate);
    ASSERT_NE(dialog, nullptr);
    Step(0.5);
    EXPECT_EQ(Part(dialog, "Text_Title")->GetComponent<platform::Text>()->text(), "");
    EXPECT_TRUE(Shown(dialog, "Btn_UpdateForce")) << "absent isAllowDelay counts as false";
    // Removes the bare dialog so that the next opening works from its own arguments.
    DialogMgr::Instance().DestroyDialog("DialogUpdate");

    GameUpdate unsafe;
    unsafe.Path = "file:///etc/passwd";
    Open(DialogName::DialogUpdate, {false, unsafe});
    Step(0.5);
    ASSERT_TRUE(Click("Btn_UpdateForce"));
    // The refused link is still recorded as a request, with opened false, so the count alone can't
    // show that it was turned away; the flag and the log line do.
    ASSERT_EQ(device.links().requests().size(), 1u);
    EXPECT_FALSE(device.links().requests()[0].opened);
    EXPECT_GT(CountLogged("was not opened"), 0);
}

// Keeps the parameters of each INIT_GDPR_SHOW message. The registered lambda captures this, so the
// destructor has to cancel the registration before the vector goes away.
struct LoadingBar : IMsgReceiver {
    std::vector<std::vector<std::any>> heard;
    LoadingBar() {
        MsgDispatcher::RegisterMsg(this, MsgName::INIT_GDPR_SHOW,
                                   [this](const VoidDelegate::Params& params) { heard.push_back(params); });
    }
    ~LoadingBar() { MsgDispatcher::CancelLogicMsg(this, MsgName::INIT_GDPR_SHOW, true); }
};

TEST_F(SystemDialogsTest, AgreementConfirmedMovesTheLoadingBarOnAndIsRemembered) {
    LoadingBar bar;
    ASSERT_NE(Open(DialogName::DialogAgreement), nullptr);
    Step(0.5);
    EXPECT_EQ(CountEvent("agreement_show"), 1);
    ASSERT_TRUE(Click("Btn_Privacy"));
    ASSERT_TRUE(Click("Btn_User"));
    EXPECT_EQ(Links(), (std::vector<std::string>{Config::Current().ysxy, Config::Current().fwxy}));
    EXPECT_EQ(CountEvent("privacy_policy"), 1);
    EXPECT_EQ(CountEvent("user_agreement"), 1);
    // Reading either document sends no message; the loading bar waits for the Ok button.
    EXPECT_TRUE(bar.heard.empty());

    ASSERT_TRUE(Click("Btn_Ok"));
    ASSERT_EQ(bar.heard.size(), 1u);
    // The argument count is asserted first because the next line indexes the list, and any_cast
    // throws if the value isn't a bool.
    ASSERT_EQ(bar.heard[0].size(), 1u);
    EXPECT_FALSE(std::any_cast<bool>(bar.heard[0][0]));
    EXPECT_TRUE(ProfileMgr::IsOpenAgreement());
    EXPECT_EQ(CountEvent("agreement_confirm"), 1);
    EXPECT_FALSE(IsOpen(DialogName::DialogAgreement));
}

TEST_F(SystemDialogsTest, ExitWithoutAnAdKeepsItsFrameAndAsksForNone) {
    DialogBase* dialog = Open(DialogName::DialogExit, {false});
    ASSERT_NE(dialog, nullptr);
    Step(0.5);
    EXPECT_TRUE(Shown(dialog, "trs_Title"));
    EXPECT_FALSE(Shown(dialog, "trs_TitleAd"));
    EXPECT_FALSE(Shown(dialog, "img_ad_NotFill"));
    auto* frame = Part(dialog, "DialogGroup")->GetComponent<platform::RectTransform>();
    EXPECT_EQ(frame->anchoredPosition(), (platform::Vec2{0, 30}));
    EXPECT_EQ(frame->sizeDelta(), (platform::Vec2{640, 420})) << "the designed size";
    // Half a second has passed, well beyond the 200 ms at which the variant with an ad makes its
    // request.
    EXPECT_TRUE(adCalls.empty());
    ASSERT_TRUE(Click("Btn_No"));
    EXPECT_FALSE(IsOpen(DialogName::DialogExit));
    // Closing tells the ad layer to take the ad down even though none was requested, so the layer
    // receives a close without a preceding show.
    EXPECT_EQ(adCalls, (std::vector<std::string>{"CloseMREC"}));
}

TEST_F(SystemDialogsTest, ExitWithAnAdAsksForItAt200MsAndTakesItDownWithTheDialog) {
    for (const bool ready : {false, true}) {
        // The first pass leaves its show and close in the list, and the expectations below compare
        // the whole list.
        adCalls.clear();
        mrecReady = ready;
        DialogBase* dialog = Open(DialogName::DialogExit, {true});
        ASSERT_NE(dialog, nullptr);
        auto* frame = Part(dialog, "DialogGroup")->GetComponent<platform::RectTransform>();
        // Position and size are checked before any step, so the larger layout has to be in place
        // as soon as the dialog opens.
        EXPECT_EQ(frame->anchoredPosition(), (platform::Vec2{0, -30}));
        EXPECT_EQ(frame->sizeDelta(), (platform::Vec2{700, 920}));
        EXPECT_TRUE(Shown(dialog, "trs_TitleAd"));
        EXPECT_FALSE(Shown(dialog, "trs_Title"));
        Step(0.15);
        EXPECT_TRUE(adCalls.empty()) << "not before 200 ms";
        // The two steps bracket the delay: 0.15 s is short of 0.2 s, and 0.15 + 0.1 = 0.25 s is
        // past it.
        Step(0.1);
        EXPECT_EQ(adCalls, (std::vector<std::string>{"ShowMREC:Exit"}));
        // The request goes out in both passes, so readiness affects the placeholder and not the
        // call.
        EXPECT_EQ(Shown(dialog, "img_ad_NotFill"), !ready) << "the placeholder stays where no ad loaded";
        Step(0.5);
        EXPECT_TRUE(DialogMgr::Instance().EscapeEvent()) << "the back key";
        Step(0.5);
        EXPECT_FALSE(IsOpen(DialogName::DialogExit));
        EXPECT_EQ(adCalls, (std::vector<std::string>{"ShowMREC:Exit", "CloseMREC"}));
    }
}

// The back key comes at 0.1 s and the dialog is still animating shut when the 0.2 s mark passes. A
// timer tied just to the dialog's existence would still ask for the ad, so closing itself has to
// call the request off. The last step reaches 0.61 s, late enough to catch a stray call.
TEST_F(SystemDialogsTest, ExitClosedWithin200MsShowsNoAd) {
    Open(DialogName::DialogExit, {true});
    Step(0.1);
    EXPECT_TRUE(DialogMgr::Instance().EscapeEvent());
    Step(0.01);
    EXPECT_TRUE(DialogMgr::Instance().IsClosing("DialogExit")) << "its close animation plays past 200 ms";
    Step(0.5);
    EXPECT_EQ(adCalls, (std::vector<std::string>{"CloseMREC"}));
}

TEST_F(SystemDialogsTest, AdPageAndOfflineNoticeRunTheirCloseActionOncePerOpening) {
    for (const DialogName name : {DialogName::DialogOpenAd, DialogName::DialogRadicalOffLine}) {
        SCOPED_TRACE(std::string(ToString(name)));
        int runs = 0;
        ASSERT_NE(Open(name, {std::function<void()>([&runs] { ++runs; })}), nullptr);
        Step(0.5);
        // The script is used directly because the fixture's Click would first step 0.5 s, and the
        // second press must land one frame after the first, while the dialog is closing. Its
        // result is ignored: whether the press finds the button doesn't matter, just that the
        // action doesn't run again.
        ASSERT_TRUE(script->ClickButton("Btn_Close"));
        Step(1.0 / 60);
        (void)script->ClickButton("Btn_Close");  // a second press during the close animation
        Step(0.5);
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(IsOpen(name));
    }
    // The list covers both dialogs, so this also shows that the offline notice leaves the ad layer
    // alone.
    EXPECT_EQ(adCalls, (std::vector<std::string>{"CloseMREC"})) << "the ad page takes its ad down";
    EXPECT_EQ(CountEvent("OffLine_Show"), 1);
    EXPECT_EQ(CountEvent("OffLine_click"), 1);

    // With no close action passed, the button must still close the dialog.
    ASSERT_NE(Open(DialogName::DialogOpenAd), nullptr) << "the ad layer opens it bare";
    Step(0.5);
    ASSERT_TRUE(Click("Btn_Close"));
    EXPECT_FALSE(IsOpen(DialogName::DialogOpenAd));
}

TEST_F(SystemDialogsTest, AdLoadingVeilActsOnceAfterItsPeriod) {
    struct Case {
        float adsloading;
        double period;
    };
    // A positive setting is used as it is, while 0 and -1 fall back to 2 s. For 3, the steps reach
    // 2.9 s with no run and 3.1 s with one, and nine more seconds add none.
    for (const Case c : {Case{3, 3}, Case{0, 2}, Case{-1, 2}}) {
        SCOPED_TRACE(c.adsloading);
        CommConfigBean config;
        config.Adsloading = c.adsloading;
        DataManager::SetCommConfig(config);
        int runs = 0;
        ASSERT_NE(Open(DialogName::DialogTVLoad, {std::function<void()>([&runs] { ++runs; })}), nullptr);
        Step(c.period - 0.1);
        EXPECT_EQ(runs, 0);
        Step(0.2);
        EXPECT_EQ(runs, 1);
        Step(c.period * 3);
        EXPECT_EQ(runs, 1);
        // Stricter than IsOpen, which is already false during a close animation: here the dialog
        // has to be gone.
        EXPECT_FALSE(DialogMgr::Instance().isShowDialog(DialogName::DialogTVLoad));
    }
    // One warning each for 0 and -1; the event is counted for all three openings.
    EXPECT_EQ(CountLogged("is not above 0; 2 s are used"), 2);
    EXPECT_EQ(CountEvent("ads_loading"), 3);
}

TEST_F(SystemDialogsTest, NotificationPromptIsDueOnlyFromApi33AndItsLevelUntilOffered) {
    struct Case {
        int api;
        int level;
        int notify;
        bool granted;
        bool prompted;
        bool due;
    };
    // A prompt is due when the API level is at least 33, the player's level has reached notify,
    // the permission isn't granted and no prompt was made before. Most rows that aren't due break
    // one condition: API 32 fails despite level 50, level 20 misses 21 by one, while level 21
    // equals it and passes. API level 0 counts as too old.
    const Case cases[] = {
        {32, 50, 21, false, false, false}, {33, 21, 21, false, false, true},
        {33, 20, 21, false, false, false}, {34, 29, 30, false, false, false},
        {34, 30, 30, false, false, true},  {33, 21, 21, true, false, false},
        {33, 21, 21, false, true, false},  {0, 21, 21, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "api " << c.api << " level " << c.level << " notify " << c.notify);
        device.settings().apiLevel = c.api;
        device.permissions().SetGranted(NotifyManager::kPermission, c.granted);
        CommConfigBean config;
        config.notify = c.notify;
        DataManager::SetCommConfig(config);
        // SetPrompt leaves a saved mark that outlives the row, so it is cleared here; otherwise
        // the row after a prompted one would fail for the wrong reason.
        fresh.engine.preferences().DeleteKey(NotifyManager::_saveKey);
        if (c.prompted) NotifyManager::Instance().SetPrompt();
        EXPECT_EQ(NotifyManager::Instance().IsNeedPrompt(c.level), c.due);
    }
    device.settings().apiLevel = 33;
    device.permissions().SetGranted(NotifyManager::kPermission, false);
    const CommConfigBean defaults;
    // With a default config the level in effect is at most 21, since the next query at 21 is due.
    DataManager::SetCommConfig(defaults);
    fresh.engine.preferences().DeleteKey(NotifyManager::_saveKey);
    EXPECT_TRUE(NotifyManager::Instance().IsNeedPrompt(21));
    NotifyManager::Instance().SetPrompt();
    EXPECT_FALSE(NotifyManager::Instance().IsNeedPrompt(21)) << "once per installation";
}

TEST_F(SystemDialogsTest, PermissionAnswersAreReportedAndAGrantedPermissionIsNotAskedAgain) {
    device.settings().apiLevel = 33;
    struct Case {
        platform::PermissionAnswer answer;
        const char* result;
        Json userProperty;
    };
    // Granted has to come last: once the permission is held it isn't requested again, so a row
    // after it would get no answer. The two refusals differ in the reported result but share the
    // user property "close".
    const Case cases[] = {
        {platform::PermissionAnswer::Denied, "没有权限", "close"},
        {platform::PermissionAnswer::DeniedAndDontAskAgain, "权限被拒绝且不再询问", "close"},
        {platform::PermissionAnswer::Granted, "授权成功", "open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        device.permissions().SetAnswer(c.answer);
        ASSERT_NE(Open(DialogName::DialogPermissions), nullptr);
        Step(0.5);
        ASSERT_TRUE(Click("Btn_Settings"));
        // The dialog closes whatever the answer was, so a refusal doesn't hold the player there.
        EXPECT_FALSE(IsOpen(DialogName::DialogPermissions));
        EXPECT_EQ(LastEvent("post_notify_click")["post_notify_result"], c.result);
        EXPECT_EQ(platform::AnalyticsService::Current().UserProperties()["user_post_notify"], c.userProperty);
        Step(0.5);
    }
    EXPECT_EQ(CountEvent("post_notify"), 3);
    EXPECT_EQ(device.permissions().requests().size(), 3u);

    // The direct call bypasses the dialog, showing that the check for a held permission sits in
    // NotifyManager.
    NotifyManager::Instance().RequestUserPermission();
    EXPECT_EQ(CountEvent("post_notify"), 3) << "granted: nothing is asked";
    EXPECT_EQ(device.permissions().requests().size(), 3u);

    ASSERT_NE(Open(DialogName::DialogPermissions), nullptr);
    Step(0.5);
    ASSERT_TRUE(Click("Btn_Later"));
    EXPECT_FALSE(IsOpen(DialogName::DialogPermissions));
    // Later closes the dialog without a request, so the count stays at the three made by the
    // Settings presses.
    EXPECT_EQ(device.permissions().requests().size(), 3u);
}

}  // namespace
