/*
 * Exercises AdmobSdk through loading, showing, banner views and the inspector, and ConsentPlatform
 * through its scripted answers. Listen installs callbacks that each append one string to heard, so
 * a test can compare a whole sequence of events. Answers arrive as engine time passes, so a test
 * steps the engine between a request and its check. SdkScript is set through static calls, apart
 * from the SdkRun, and has to be in place before the run that is to follow it.
 */
#include "platform/sdk/AdmobSdk.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SdkRun.h"
#include "platform/sdk/ConsentPlatform.h"
#include "platform/sdk/SdkScript.h"

using platform::AdmobSdk;
using platform::ConsentPlatform;
using platform::Json;
using Format = AdmobSdk::Format;

namespace {

class AdmobSdkTest : public ::testing::Test {
  protected:
    // A script left in place could reach the next test. This body runs before the members are
    // destroyed, so run still exists while the script is cleared.
    ~AdmobSdkTest() override { platform::SdkScript::Clear(); }
    AdmobSdk& ads() { return AdmobSdk::Current(); }
    std::vector<Json> Calls(const std::string& call) { return SdkRun::Calls(ads().Journal(), call); }

    SdkRun run;
    std::vector<std::string> heard;

    // Entries read event:unit, followed by a code, a value or the ad source where the event has
    // one, such as failed:dry:9.
    void Listen(Format format) {
        AdmobSdk::Listener listener;
        // Serves the events that carry nothing but a unit. The name is held as a bare pointer, so
        // it must be a string that outlives the listener, as the literals below do.
        const auto note = [this](const char* name) {
            // The inner parentheses make a std::string first; name + ":" would add two pointers
            // and not compile.
            return [this, name](const std::string& unit) { heard.push_back(name + (":" + unit)); };
        };
        listener.loaded = [this](const std::string& unit, const platform::AdMobResponseInfo& response) {
            // The extras may lack a group, and then a dash is recorded, because the end iterator
            // must not be dereferenced.
            const auto group = response.ResponseExtras.find("mediation_group_name");
            heard.push_back("loaded:" + unit + ":" + response.LoadedAdapterResponseInfo->AdSourceName + ":" +
                            (group == response.ResponseExtras.end() ? "-" : group->second));
        };
        listener.loadFailed = [this](const std::string& unit, int code) {
            heard.push_back("failed:" + unit + ":" + std::to_string(code));
        };
        listener.paid = [this](const std::string& unit, const platform::AdMobResponseInfo&,
                               const platform::AdMobAdValue& value) {
            heard.push_back("paid:" + unit + ":" + std::to_string(value.Value) + value.CurrencyCode);
        };
        listener.opened = note("opened");
        listener.closed = note("closed");
        listener.earned = note("earned");
        listener.showFailed = [this](const std::string& unit, int code) {
            heard.push_back("show_failed:" + unit + ":" + std::to_string(code));
        };
        ads().SetListener(format, listener);
    }
};

TEST_F(AdmobSdkTest, TheScriptShapesEachUnitsAnswerAndEveryCallIsJournaled) {
    // The outer values serve units without an entry of their own, and the units table overrides
    // them for dry. The text "yes" stands where a boolean is expected, so it is ignored and wet
    // still fills.
    platform::SdkScript::Set(Json::parse(R"({"admob": {"source": "Pangle", "group": "tier-1", "micros": 2500,
        "fill": "yes", "units": {"dry": {"fill": false, "code": 9}}}})"));
    // The restart sits between the two: the script must be set before the new run begins, and the
    // listener must go to that run's SDK.
    run.Restart();
    Listen(Format::Rewarded);
    ads().Load(Format::Rewarded, "wet", {"amazon-slot"});
    ads().Load(Format::Rewarded, "dry", {});
    run.engine().StepSeconds(0.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded:wet:Pangle:tier-1", "failed:dry:9"}))
        << "a value of the wrong kind keeps its default";
    EXPECT_TRUE(ads().CanShow(Format::Rewarded, "wet"));
    EXPECT_FALSE(ads().CanShow(Format::Interstitial, "wet")) << "per format";
    EXPECT_EQ(Calls("load").at(0)["amazon_slot"], "amazon-slot");

    heard.clear();
    ads().Show(Format::Rewarded, "wet");
    ASSERT_NE(ads().page(), nullptr);
    EXPECT_FALSE(ads().CanShow(Format::Rewarded, "wet")) << "a shown ad is spent";
    run.engine().StepSeconds(2);
    EXPECT_EQ(ads().page(), nullptr) << "headless, it closes itself";
    EXPECT_EQ(heard,
              (std::vector<std::string>{"opened:wet", "paid:wet:2500USD", "earned:wet", "closed:wet"}));
    // The one loaded ad is used up and no new load was made, so this show ends in a show_failed
    // entry with code 1.
    ads().Show(Format::Rewarded, "wet");
    run.engine().StepFrames(2);
    EXPECT_EQ(heard.back(), "show_failed:wet:1");
}

TEST_F(AdmobSdkTest, ABannerViewShowsWhenLoadedUntilHiddenAndTheInspectorWaitsForTheStart) {
    Listen(Format::Banner);
    ads().LoadBanner("b", {});
    run.engine().StepSeconds(0.5);
    EXPECT_TRUE(heard.empty()) << "no view, no load";
    // The view has to exist before the load. It counts as shown from the start, so the banner
    // appears once loaded, without a ShowBanner call.
    ads().CreateBanner("b");
    ads().LoadBanner("b", {"slot", 320, 50});
    run.engine().StepSeconds(0.5);
    EXPECT_NE(ads().banner("b"), nullptr);
    ads().HideBanner("b");
    EXPECT_EQ(ads().banner("b"), nullptr);
    ads().ShowBanner("b");
    EXPECT_NE(ads().banner("b"), nullptr);
    ads().DestroyBanner("b");
    EXPECT_EQ(ads().banner("b"), nullptr);

    // Holds one entry for each close: an error code, or nullopt when the inspector closed without
    // an error.
    std::vector<std::optional<int>> closes;
    ads().OpenAdInspector([&](std::optional<int> error) { closes.push_back(error); });
    run.engine().StepFrames(2);
    EXPECT_EQ(closes, std::vector<std::optional<int>>{2}) << "before the start: an error";
    // No completion callback is passed, so the test relies on stepping 1 s for the start to finish
    // before the inspector opens.
    ads().Initialize(nullptr);
    run.engine().StepSeconds(1);
    ads().OpenAdInspector([&](std::optional<int> error) { closes.push_back(error); });
    ASSERT_NE(ads().page(), nullptr);
    ads().ClosePage();
    EXPECT_EQ(closes.back(), std::nullopt);
}

// Whether ads may be requested after the update and the form, by the consent platform's script.
TEST(ConsentPlatformTest, AdsMayBeRequestedOnlyWithoutAConsentStepOrWithConsent) {
    struct Case {
        const char* script;
        bool can;
    };
    // Both error cases end in a no: a failed update or form must not count as consent.
    for (const Case c : {Case{"notrequired", true}, Case{"required", true}, Case{"denied", false},
                         Case{"updateerror", false}, Case{"formerror", false}}) {
        SCOPED_TRACE(c.script);
        SdkRun run;
        ConsentPlatform& consent = ConsentPlatform::Current();
        consent.ApplyEntry(c.script);
        // The form is asked for inside the update's callback, so it comes after the update has
        // answered. The callback ignores its argument, so the form is requested after a failed
        // update as well.
        consent.Update({}, [&](const auto&) { consent.LoadAndShowConsentFormIfRequired(nullptr); });
        run.engine().StepSeconds(2);
        EXPECT_EQ(consent.CanRequestAds(), c.can);
        // After the restart there is no new script entry, update or form, so the answer can only
        // come from what the earlier run stored.
        if (std::string(c.script) == "denied") {
            run.Restart();
            EXPECT_FALSE(ConsentPlatform::Current().CanRequestAds()) << "the refusal is kept across runs";
        }
    }
}

}  // namespace
