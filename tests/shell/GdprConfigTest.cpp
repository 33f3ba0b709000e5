/*
 * Checks which consent dialog the loading screen opens, and whether loading pauses for it,
 * depending on the channel, the build version, the backend's configuration and what the player has
 * already stored. Each run prepares a fresh installation, calls the getter on a bare panel and
 * steps until the reply has been handled. The tests cover a channel that does not ask, an older
 * build that reads a plain switch, and the configuration build that reads a JSON value.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "framework/core/ProfileMgr.h"
#include "framework/ui/DialogMgr.h"
#include "platform/data/PreferenceStore.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/AdPrivacy.h"
#include "platform/ui/Toggle.h"
#include "shell/PanelLoading.h"
#include "shell/UIGDPRBehaviour.h"
#include "tests/shell/BootFixture.h"

namespace {

// The loading screen's consent getter against the loopback backend, on a panel that is not loading
// (its bar does not move), with the agreement dialog a recording stand-in.
class GdprConfigTest : public BootTest {
  protected:
    // Everything defaults to false, so an expected outcome names only what should have happened.
    struct Outcome {
        bool screenOpen = false;
        bool agreementOpen = false;
        bool paused = false;
    };

    // A fresh installation on `channel` at build `version`, with `prepare` run on it, then the getter
    // until its reply has been handled.
    Outcome Run(const std::string& channel, int version, const std::function<void()>& prepare = {}) {
        // The channel records are edited before Restart, so that the new run starts with this
        // channel and version.
        assets().EditChannelRecords([&](platform::Json& record) {
            record["channel"] = channel;
            record["appVersion"] = version;
        });
        // The consent state has a file of its own, which clearing the preferences below would not
        // remove.
        std::filesystem::remove(data() / platform::AdPrivacy::kStateFile);
        Restart();
        engine().preferences().DeleteAll();
        DialogMgr::Instance().RegisterDialog(std::string(ToString(DialogName::DialogAgreement)),
                                             [](platform::SceneObject& object) -> DialogBase* {
                                                 return object.AddComponent<FixtureDialog>();
                                             });
        GameStartup::CreateSceneRoots();
        // Has to come after the restart and the clearing, which would undo the state it sets up.
        if (prepare) prepare();
        auto* panel = platform::SceneObject::Create("PanelLoading")->AddComponent<PanelLoading>();
        // Requests from earlier runs stay in the list, so a new one shows as a change in the
        // count. Where the getter sends nothing, the wait ends at its limit.
        const std::size_t before = backend.Requests().size();
        panel->GetGDPRConfig();
        // The request, if any, then time for its reply to be handled.
        StepWhile([&] { return backend.Requests().size() == before; }, 0.5);
        // Counted in real time, since the reply comes over a connection and a number of frames
        // would say nothing about its arrival.
        const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        StepWhile([&] { return std::chrono::steady_clock::now() < settled; });
        return {UIGDPRBehaviour::Panel().isOpen(),
                DialogMgr::Instance().isShowDialog(DialogName::DialogAgreement), panel->isStopload};
    }
    // Sets the flag to a refusal on purpose: an answer of any kind keeps the screen shut, not just
    // consent.
    static void ConsentFlagSet() { platform::AdPrivacy::Current().SetHasUserConsent(false); }
};

TEST_F(GdprConfigTest, OnlyTheGoogleChannelAsks) {
    // This configuration opens the screen on the Google channel, so its absence here is due to the
    // channel alone.
    backend.SetConfigValue("GdprConfig", R"({"gdprctr": 1})");
    const Outcome outcome = Run("Local", 130);
    EXPECT_FALSE(outcome.screenOpen);
    EXPECT_FALSE(outcome.paused);
    for (const auto& request : backend.Requests()) EXPECT_EQ(request.path.find("config"), std::string::npos);
}

TEST_F(GdprConfigTest, OlderBuildsStoreTheSwitchAndOpenTheScreenWithoutPausing) {
    backend.SetConfigValue("GdprCtrl", "true");
    Outcome outcome = Run("Google", 126);
    EXPECT_TRUE(ProfileMgr::IsOpenGdpr());
    EXPECT_TRUE(outcome.screenOpen);
    EXPECT_FALSE(UIGDPRBehaviour::Panel().InGame);
    EXPECT_FALSE(UIGDPRBehaviour::Panel().m_GDPRToggle->isOn()) << "opened with isGetGdprConfig false";
    EXPECT_FALSE(outcome.paused);

    // The switch is still fetched and stored, but a player who has answered is not asked again.
    outcome = Run("Google", 126, ConsentFlagSet);
    EXPECT_TRUE(ProfileMgr::IsOpenGdpr());
    EXPECT_FALSE(outcome.screenOpen);

    backend.SetConfigValue("GdprCtrl", "false");
    outcome = Run("Google", 126);
    EXPECT_FALSE(ProfileMgr::IsOpenGdpr());
    EXPECT_FALSE(outcome.screenOpen);
}

TEST_F(GdprConfigTest, TheConfigurationOpensTheScreenOrTheAgreementAndPausesOnlyForWhatItOpened) {
    struct Case {
        const char* config;
        std::function<void()> prepare;
        Outcome expected;
    };
    // Control value 1 leads to the consent screen and 2 to the agreement, each skipped when the
    // stored state says it was already dealt with. 0 and 3 open nothing. Loading pauses in exactly
    // the two cases that open something.
    const Case cases[] = {
        {R"({"gdprctr": 1, "gdprcheck": true})", {}, {.screenOpen = true, .paused = true}},
        {R"({"gdprctr": 1})", ConsentFlagSet, {}},
        {R"({"gdprctr": 1})", [] { ProfileMgr::SetIsOpenGdpr(true); }, {}},
        {R"({"gdprctr": 2})", {}, {.agreementOpen = true, .paused = true}},
        {R"({"gdprctr": 2})", [] { ProfileMgr::SetIsOpenAgreement(true); }, {}},
        {R"({"gdprctr": 0})", {}, {}},
        {R"({"gdprctr": 3})", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.config << (c.prepare ? " (prepared)" : ""));
        backend.SetConfigValue("GdprConfig", c.config);
        const Outcome outcome = Run("Google", PanelLoading::kGdprConfigVersion, c.prepare);
        EXPECT_EQ(outcome.screenOpen, c.expected.screenOpen);
        EXPECT_EQ(outcome.agreementOpen, c.expected.agreementOpen);
        EXPECT_EQ(outcome.paused, c.expected.paused);
        // The toggle means something only on an open screen. Here it follows gdprcheck, while the
        // older build opens with it off.
        if (outcome.screenOpen) {
            EXPECT_TRUE(UIGDPRBehaviour::Panel().m_GDPRToggle->isOn()) << "gdprcheck";
        }
    }
}

}  // namespace
