/*
 * Drives the consent flow and the privacy screen inside the running shell and checks what they
 * leave behind: journal entries, stored preferences, ad privacy flags and visible pages. A typical
 * test scripts the consent platform's answer, starts the flow or opens the screen through the
 * fixture, presses buttons by name, steps the engine so that results arrive, and then reads the
 * state back. The journals are files that outlast Restart, so their entries add up over the runs
 * of one test unless the test removes them. The ad privacy flags and the preferences are kept over
 * Restart too, which some tests rely on.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <any>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/analytics/TgaManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/Singleton.h"
#include "framework/text/LanguageManager.h"
#include "framework/text/LocalizationText.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/FrameworkComponents.h"
#include "platform/data/PreferenceStore.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/loop/Engine.h"
#include "platform/sdk/AdPrivacy.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/ConsentPlatform.h"
#include "platform/sdk/SdkJournal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiComponents.h"
#include "shell/CMPMgr.h"
#include "shell/DialogSetting.h"
#include "shell/GameStartup.h"
#include "shell/UIGDPRBehaviour.h"
#include "tests/shell/ShellRunTest.h"

namespace {

using platform::AdPrivacy;
using platform::ConsentPlatform;
using platform::Json;
using Status = ConsentPlatform::ConsentStatus;

// The consent flow and the privacy screen in the shell as the game runs it.
class ConsentTest : public ShellRunTest {
  protected:
    // The services are set on the class and not on an instance, so they are replaced by an empty
    // set before the next test begins.
    ~ConsentTest() override { DialogSetting::SetServices({}); }

    // The consent flow as the loading screen starts it, with this switch and the player at `level`.
    void StartFlow(bool isOpen = true, int openLevel = 0, int level = 1) {
        // The configuration and the level are in place before Start, so the flow sees them from
        // its first read. The short step afterwards gives answers that come on later frames time
        // to arrive.
        CommConfigBean config;
        config.Cmp = {.IsOpen = isOpen, .OpenLevel = openLevel};
        DataManager::SetCommConfig(config);
        CommHttpManager::GetUserInfo().CurrentLevel = level;
        CMPMgr::Instance().Start();
        engine().StepSeconds(0.1);
    }
    ConsentPlatform& platform() { return ConsentPlatform::Current(); }

    // The entries of the consent platform's journal whose "call" field equals `call`, such as
    // "update" for the information request and "form" for a form.
    std::vector<Json> ConsentCalls(std::string_view call) const {
        return Journal(ConsentPlatform::kJournalFile, "call", call);
    }
    // The properties of each analytics event of that name, in order.
    std::vector<Json> Tracked(std::string_view event) const {
        // Journal filters by one field only, here the call, so the event name has to be matched in
        // the loop.
        std::vector<Json> found;
        for (const Json& entry : Journal(platform::AnalyticsService::kJournalFile, "call", "track")) {
            if (entry.value("name", "") == event) found.push_back(entry["properties"]);
        }
        return found;
    }
    // The names of the consent events in the order they were sent. Other events are dropped by the
    // prefix, so a test can compare the whole list and notice an extra or misplaced consent event.
    std::vector<std::string> CmpEvents() const {
        std::vector<std::string> names;
        for (const Json& entry : Journal(platform::AnalyticsService::kJournalFile, "call", "track")) {
            const std::string name = entry.value("name", "");
            if (name.starts_with("cmp_")) names.push_back(name);
        }
        return names;
    }
    // Tells a stored false from no entry at all, which GetBoolean with its fallback value cannot
    // do.
    bool HasStatusKey() { return engine().preferences().HasKey(CMPMgr::kStatusKey); }

    // Presses a button as a player does, past the game-wide fast-click guard.
    void Click(std::string_view name) {
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(script->ClickButton(name)) << name;
        engine().StepSeconds(0.5);
    }
    // Opens the screen by InitData: `inGame` picks the reset page (true) or the main page (false),
    // and `isGetGdprConfig` is the state shown for flags that were never set. Tests may call
    // InitData again on the returned screen to reopen or refill it.
    UIGDPRBehaviour& Open(bool inGame, bool isGetGdprConfig) {
        UIGDPRBehaviour& screen = UIGDPRBehaviour::Panel();
        screen.InitData(inGame, isGetGdprConfig);
        engine().StepSeconds(0.5);
        return screen;
    }
    // A missing or destroyed toggle counts as off.
    static bool IsOn(const platform::Ref<platform::Toggle>& toggle) { return toggle && toggle->isOn(); }
    // Asks for the whole parent chain to be active, but not for the alpha: a page that is still
    // fading in counts as shown.
    static bool IsShown(const platform::Ref<platform::CanvasGroup>& page) {
        return page && page->gameObject().activeInHierarchy();
    }
};

TEST_F(ConsentTest, TheSwitchAndTheOpeningLevelDecideWhetherTheConsentInformationIsAskedFor) {
    struct Case {
        bool isOpen;
        int openLevel;
        int level;
        bool asks;
    };
    // The opening level is inclusive: with 20, level 19 does not ask and level 20 does. An opening
    // level of 0 lets level 1 in, and a closed switch wins over a level that is high enough.
    for (const Case c : {Case{false, 0, 30, false}, Case{true, 20, 19, false}, Case{true, 20, 20, true},
                         Case{true, 0, 1, true}, Case{true, 0, 300, true}}) {
        SCOPED_TRACE(::testing::Message() << c.isOpen << " " << c.openLevel << " " << c.level);
        // Each case gets its own run. The journals are removed as well, because they outlast the
        // restart: otherwise the fourth case would count the third one's update with its own and
        // find two.
        Restart();
        std::filesystem::remove(folder() / ConsentPlatform::kJournalFile);
        std::filesystem::remove(folder() / platform::AnalyticsService::kJournalFile);
        StartFlow(c.isOpen, c.openLevel, c.level);
        const std::vector<Json> updates = ConsentCalls("update");
        // Stops the test on a wrong count, since updates[0] is read below.
        ASSERT_EQ(updates.size(), c.asks ? 1u : 0u);
        EXPECT_EQ(Tracked("cmp_update").size(), c.asks ? 1u : 0u);
        if (c.asks) {
            EXPECT_EQ(updates[0]["underAge"], false);
        }
    }
}

TEST_F(ConsentTest, ObtainedOnUpdateIsReportedToEveryServiceWithoutAFormOrThePreference) {
    // The scripted status is what the update will answer, so it has to be set before the flow
    // starts.
    platform().script().status = Status::Obtained;
    StartFlow();
    EXPECT_EQ(CmpEvents(), std::vector<std::string>{"cmp_update"});
    EXPECT_EQ(Tracked("cmp_update")[0]["cmp_status_new"], "Obtained");
    EXPECT_EQ(Journal(platform::AttributionService::kJournalFile, "name", "cmp_update").size(), 1u);
    EXPECT_TRUE(ConsentCalls("form").empty());
    // The preference is written when a form is dismissed, and here there was none.
    EXPECT_FALSE(HasStatusKey());
}

TEST_F(ConsentTest, NotRequiredStillAsksForTheFormWhoseDismissalStoresFalse) {
    // Starts from a stored true, so that the false found at the end must have been written by the
    // flow.
    ProfileMgr::SaveBoolean(CMPMgr::kStatusKey, true);
    StartFlow();
    ASSERT_EQ(ConsentCalls("form").size(), 1u);
    EXPECT_EQ(ConsentCalls("form")[0]["outcome"], "notrequired");
    EXPECT_EQ(CmpEvents(), (std::vector<std::string>{"cmp_update", "cmp_show"}));
    EXPECT_EQ(Tracked("cmp_show")[0]["cmp_status_new"], "NotRequired");
    EXPECT_TRUE(HasStatusKey());
    // With true as the fallback, a false can only come from the store.
    EXPECT_FALSE(ProfileMgr::GetBoolean(CMPMgr::kStatusKey, true));
}

TEST_F(ConsentTest, ARequiredFormShowsUntilAChoiceWhichIsKeptSoTheNextStartShowsNothing) {
    platform().script().status = Status::Required;
    StartFlow();
    ASSERT_NE(platform().form(), nullptr);
    // While the form is up only the update has been reported; cmp_show follows when the form is
    // dismissed.
    EXPECT_EQ(CmpEvents(), std::vector<std::string>{"cmp_update"});
    // Refusing is a choice too: the status becomes Obtained and the preference true, so neither
    // tells which way the player decided.
    ASSERT_TRUE(script->ClickButton("Btn_DoNotConsent"));
    engine().StepSeconds(0.2);
    EXPECT_EQ(platform().form(), nullptr);
    EXPECT_EQ(CmpEvents(), (std::vector<std::string>{"cmp_update", "cmp_show"}));
    EXPECT_EQ(Tracked("cmp_show")[0]["cmp_status_new"], "Obtained");
    EXPECT_TRUE(ProfileMgr::GetBoolean(CMPMgr::kStatusKey, false));

    Restart();
    // Scripted as required again, so that the missing form is due to the kept choice and not to a
    // status that needs none.
    platform().script().status = Status::Required;
    StartFlow();
    engine().StepSeconds(0.2);
    EXPECT_EQ(platform().form(), nullptr);
    // The journal still holds the first run's entry, so one entry in total means that none was
    // added.
    EXPECT_EQ(ConsentCalls("form").size(), 1u) << "the second start asks for no form";

    // The debug option's reset forgets the choice.
    CMPMgr::Instance().Reset();
    EXPECT_EQ(platform().status(), Status::Unknown);
    // The script still says Required from above, so with the choice forgotten the form comes up
    // again.
    StartFlow();
    EXPECT_NE(platform().form(), nullptr);
}

TEST_F(ConsentTest, UpdateAndFormErrorsSendTheirFailEventsAndKeepThePreference) {
    struct Case {
        const char* script;
        const char* event;
        std::vector<std::string> events;
    };
    // A failed update ends the flow before the form, so its fail event stands alone. A failed form
    // comes after a good update, whose event is therefore sent first.
    for (const Case& c : {Case{"updateerror", "cmp_update_fail", {"cmp_update_fail"}},
                          Case{"formerror", "cmp_show_fail", {"cmp_update", "cmp_show_fail"}}}) {
        SCOPED_TRACE(c.script);
        Restart();
        std::filesystem::remove(folder() / platform::AnalyticsService::kJournalFile);
        // Stored as true and read back below with false as the fallback, so a lost entry and an
        // overwritten one would both show.
        ProfileMgr::SaveBoolean(CMPMgr::kStatusKey, true);
        platform().ApplyEntry(c.script);
        StartFlow();
        EXPECT_EQ(CmpEvents(), c.events);
        const std::vector<Json> failed = Tracked(c.event);
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_TRUE(failed[0]["ErrorCode"].is_number_integer());
        EXPECT_FALSE(failed[0].value("Message", "").empty());
        EXPECT_TRUE(failed[0].contains("cmp_status_new"));
        EXPECT_EQ(platform().form(), nullptr);
        EXPECT_TRUE(ProfileMgr::GetBoolean(CMPMgr::kStatusKey, false));
    }
}

TEST_F(ConsentTest, TheChoicesShowTheFlagsOrTheGivenStateForFlagsNeverSet) {
    // Never set: the given state everywhere; from settings (false) every choice is off.
    UIGDPRBehaviour& screen = Open(true, false);
    EXPECT_FALSE(IsOn(screen.m_ResetGDPRToggle));
    EXPECT_FALSE(IsOn(screen.m_ResetCCPAToggle));
    // InitData sets the toggles at once, so no step is needed before they are checked.
    screen.InitData(false, true);
    EXPECT_TRUE(IsOn(screen.m_GDPRToggle));
    EXPECT_TRUE(IsOn(screen.m_CCPAToggle));
    EXPECT_TRUE(IsOn(screen.m_COPPAToggle));

    // Set flags win: consent given, do not sell, not age-restricted.
    AdPrivacy::Current().SetHasUserConsent(true);
    AdPrivacy::Current().SetDoNotSell(true);
    AdPrivacy::Current().SetIsAgeRestrictedUser(false);
    for (const bool given : {false, true}) {
        screen.InitData(false, given);
        EXPECT_TRUE(IsOn(screen.m_GDPRToggle));
        EXPECT_FALSE(IsOn(screen.m_CCPAToggle));
        EXPECT_TRUE(IsOn(screen.m_COPPAToggle));
        screen.InitData(true, given);
        EXPECT_TRUE(IsOn(screen.m_ResetGDPRToggle));
        EXPECT_FALSE(IsOn(screen.m_ResetCCPAToggle));
    }
}

TEST_F(ConsentTest, SettingsOpenTheResetPageAboveTheDialogAndTheFirstRunModeTheMainPage) {
    auto* settings = DialogMgr::Instance().ShowDialog(DialogName::DialogSetting, {false});
    ASSERT_NE(settings, nullptr);
    engine().StepSeconds(1);
    Click("Btn_GDPR");
    UIGDPRBehaviour& screen = UIGDPRBehaviour::Panel();
    ASSERT_TRUE(screen.isOpen());
    EXPECT_TRUE(screen.InGame);
    EXPECT_TRUE(IsShown(screen.m_ResetBg));
    EXPECT_FALSE(IsShown(screen.m_MainBg));
    EXPECT_FALSE(IsShown(screen.m_MoreBg));
    EXPECT_EQ(screen.m_ResetTitleText->text(), LanguageManager::GetStr(1229));
    const auto* dialogCanvas = settings->gameObject().GetComponent<platform::Canvas>();
    const auto* screenCanvas = screen.gameObject().GetComponent<platform::Canvas>();
    ASSERT_TRUE(dialogCanvas && screenCanvas);
    // The screen opens from within the dialog, so its canvas needs the higher order to be drawn
    // above it.
    EXPECT_GT(screenCanvas->sortingOrder(), dialogCanvas->sortingOrder());
    EXPECT_TRUE(Tracked("gdpr_open").empty());

    Click("Btn_ResetClose");
    EXPECT_FALSE(screen.isOpen());
    screen.InitData(false, true);
    EXPECT_TRUE(IsShown(screen.m_MainBg));
    EXPECT_FALSE(IsShown(screen.m_ResetBg));
    EXPECT_EQ(screen.m_MainTitleText->text(), LanguageManager::GetStr(1215, {std::string("Bubbles")}));
    // The journal covers the whole test, so one entry also confirms that opening the reset page
    // sent none.
    EXPECT_EQ(Tracked("gdpr_open").size(), 1u);
}

TEST_F(ConsentTest, SaveWritesConsentAndDoNotSellFromTheResetChoicesAndCloseChangesNothing) {
    // Set beforehand to true, so that a save which touched the age flag would show.
    AdPrivacy::Current().SetIsAgeRestrictedUser(true);
    UIGDPRBehaviour& screen = Open(true, false);
    Click("Btn_ResetClose");
    EXPECT_FALSE(screen.isOpen());
    EXPECT_FALSE(AdPrivacy::Current().IsUserConsentSet());
    EXPECT_FALSE(AdPrivacy::Current().IsDoNotSellSet());

    Open(true, false);
    // Both choices are off here, which saves consent as false but do-not-sell as true, because the
    // CCPA choice is stored inverted.
    Click("Btn_ResetSave");
    EXPECT_FALSE(screen.isOpen());
    AdPrivacy& flags = AdPrivacy::Current();
    EXPECT_TRUE(flags.IsUserConsentSet());
    EXPECT_FALSE(flags.HasUserConsent());
    EXPECT_TRUE(flags.IsDoNotSell());
    EXPECT_TRUE(flags.IsAgeRestrictedUser()) << "the age flag is not the reset page's";
    EXPECT_FALSE(ProfileMgr::IsOpenGdpr());

    // The flags are the ad network's: kept for the next run.
    Restart();
    // Current() is asked again, since `flags` was taken in the run before.
    EXPECT_TRUE(AdPrivacy::Current().IsUserConsentSet());
    EXPECT_TRUE(AdPrivacy::Current().IsDoNotSell());
}

TEST_F(ConsentTest, TheStartButtonFollowsTheCoppaChoiceAndLetsTheLoadingGoOn) {
    // Has nothing of its own to do: it only identifies the registration to the dispatcher, while
    // the lambda below does the work.
    struct Receiver : IMsgReceiver {
    } receiver;
    std::vector<std::vector<std::any>> loading;
    MsgDispatcher::RegisterMsg(&receiver, MsgName::INIT_GDPR_SHOW,
                               [&loading](const VoidDelegate::Params& args) { loading.push_back(args); });

    // Opened with the choices off, the start button is locked from the first frame.
    UIGDPRBehaviour& screen = Open(false, false);
    EXPECT_FALSE(screen.m_StartGameButton->IsInteractable());
    EXPECT_FALSE(script->ClickButton("Btn_StartGame"));
    // The toggle's change reaches the button at once, without a step.
    screen.m_COPPAToggle->SetIsOn(true);
    EXPECT_TRUE(screen.m_StartGameButton->IsInteractable());
    screen.m_GDPRToggle->SetIsOn(true);
    engine().StepSeconds(0.5);
    Click("Btn_StartGame");

    EXPECT_FALSE(screen.isOpen());
    AdPrivacy& flags = AdPrivacy::Current();
    EXPECT_TRUE(flags.HasUserConsent());
    EXPECT_TRUE(flags.IsDoNotSell()) << "CCPA stayed off";
    EXPECT_TRUE(flags.IsAgeRestrictedUserSet());
    EXPECT_FALSE(flags.IsAgeRestrictedUser());
    EXPECT_TRUE(ProfileMgr::IsOpenGdpr());
    ASSERT_EQ(loading.size(), 1u);
    ASSERT_EQ(loading[0].size(), 1u);
    EXPECT_EQ(std::any_cast<bool>(loading[0][0]), false);
    EXPECT_EQ(Tracked("gdpr_startgame").size(), 1u);
    // The lambda refers to the local `loading` and the registration to the local `receiver`, so it
    // has to end before they go.
    MsgDispatcher::CancelLogicMsg(&receiver, MsgName::INIT_GDPR_SHOW);
}

TEST_F(ConsentTest, ThePagesSlideForOneSecondBehindTheTouchBlocker) {
    UIGDPRBehaviour& screen = Open(false, true);
    const auto position = [](const platform::Ref<platform::CanvasGroup>& page) {
        return page->GetComponent<platform::RectTransform>()->anchoredPosition();
    };
    Click("Btn_More");  // half a second in
    EXPECT_TRUE(screen.isSliding());
    EXPECT_TRUE(screen.m_TopMaskLayer->raycastTarget());
    EXPECT_TRUE(IsShown(screen.m_MainBg));
    EXPECT_TRUE(IsShown(screen.m_MoreBg));
    EXPECT_LT(position(screen.m_MainBg).x, 0);
    EXPECT_GT(position(screen.m_MoreBg).x, 0);
    EXPECT_GT(screen.m_MoreBg->alpha(), 0);
    EXPECT_LT(screen.m_MoreBg->alpha(), 1);
    // The blocker catches a touch on the page underneath: the slide goes on.
    ASSERT_TRUE(script->ClickButton("Btn_MoreBack"));
    engine().StepSeconds(0.1);
    EXPECT_TRUE(screen.isSliding());

    // 0.5 + 0.1 + 0.5 seconds since the press, just past the end of the slide.
    engine().StepSeconds(0.5);
    EXPECT_FALSE(screen.isSliding());
    EXPECT_FALSE(screen.m_TopMaskLayer->raycastTarget());
    EXPECT_FALSE(IsShown(screen.m_MainBg));
    EXPECT_EQ(position(screen.m_MoreBg).x, 0);
    EXPECT_EQ(screen.m_MoreBg->alpha(), 1);

    Click("Btn_MoreBack");
    engine().StepSeconds(0.6);
    EXPECT_TRUE(IsShown(screen.m_MainBg));
    EXPECT_FALSE(IsShown(screen.m_MoreBg));
    EXPECT_EQ(position(screen.m_MainBg).x, 0);
    EXPECT_EQ(screen.m_MainBg->alpha(), 1);
}

TEST_F(ConsentTest, ATemplateWithoutATextOrAToggleOpensAndSetsOnlyTheFlagsItHas) {
    UIGDPRBehaviour& screen = UIGDPRBehaviour::Panel();
    platform::Destroy(&screen.m_MainTitleText->gameObject());
    platform::Destroy(&screen.m_GDPRToggle->gameObject());
    platform::Destroy(&screen.m_ResetCCPAToggle->gameObject());
    // The step lets the destruction take effect, after which the screen's reference to the toggle
    // tests as empty.
    engine().Step();
    ASSERT_FALSE(screen.m_GDPRToggle);

    Open(false, true);
    EXPECT_TRUE(screen.isOpen());
    // CCPA is on from the given state, so do-not-sell is saved as false; without a GDPR toggle the
    // consent flag stays unset.
    Click("Btn_StartGame");
    EXPECT_FALSE(AdPrivacy::Current().IsUserConsentSet());
    EXPECT_FALSE(AdPrivacy::Current().IsDoNotSell());

    // Consent was never set, so the reset page's GDPR toggle takes the given true and saves it.
    // The missing CCPA toggle leaves do-not-sell at the false saved before.
    Open(true, true);
    Click("Btn_ResetSave");
    EXPECT_TRUE(AdPrivacy::Current().HasUserConsent());
    EXPECT_FALSE(AdPrivacy::Current().IsDoNotSell());
}

}  // namespace
