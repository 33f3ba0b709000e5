/*
 * Exercises the feedback form and the tip that tells the player how sending went. Text in the
 * message field enables the submit button, pressing it sends a request to a local backend, and the
 * reply decides which tip appears, if any. Replies arrive in real time, so those tests keep
 * stepping the engine and sleeping until a condition holds. The tip's fades and closing are
 * checked by stepping fixed amounts of time instead.
 */
#include "shell/DialogFeedback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "ShellDialogFixture.h"
#include "data/backend/CommHttpClient.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/GameDataServices.h"
#include "framework/text/LanguageManager.h"
#include "framework/text/LocalizationText.h"
#include "platform/data/AssetPaths.h"
#include "platform/ui/Image.h"
#include "shell/DialogTips.h"
#include "support/TestBackend.h"
#include "tests/data/ChannelFixture.h"
#include "platform/core/SourceDir.h"

namespace {

using Fault = TestBackend::Fault;

// The form and the tip over the loopback backend: the channel record points at it, the views come
// from the shipped assets.
class FeedbackTest : public ::testing::Test, protected ShellDialogFixture {
  protected:
    // Declared before the channel, which needs its URL, and therefore also destroyed after it.
    TestBackend backend{ChannelFixture::kKey};
    ChannelFixture channel{backend.Url(), ChannelFixture::kKey};

    FeedbackTest() {
        platform::SetAssetsRoot(std::filesystem::path(BUBBLES_SOURCE_DIR) / "assets");
        GameDataServices::Install();
        CommHttpClient::Instance().TIMEOUT = 2;
        // Submitting needs a user id: with -1 the form sends nothing and shows the not-sent tip.
        CommHttpManager::SetUserId(42);
    }

    DialogFeedback* OpenForm() {
        // The cast gives null if the dialog did not open or is of another type. Half a second
        // passes before the form is handed to the test.
        auto* form = dynamic_cast<DialogFeedback*>(Open(DialogName::DialogFeedback));
        Step(0.5);
        return form;
    }
    platform::InputField* Field(DialogBase* form, const std::string& name) {
        return Part(form, name)->GetComponent<platform::InputField>();
    }
    bool SubmitEnabled(DialogBase* form) {
        return Part(form, "Btn_Submit")->GetComponent<platform::Button>()->enabled();
    }
    // Calls the dialog's handler directly, so the press goes through even when the button is
    // disabled. SubmitEnabled checks that state separately.
    void Press(DialogBase* form, const std::string& button) {
        form->OnClick(Part(form, button)->transform());
    }

    void StepUntil(const std::function<bool()>& done) {
        using namespace std::chrono_literals;
        // The deadline is in real time, since the awaited reply comes over a connection and not
        // from the engine's clock. Each turn steps one frame, so that arrived replies get handled,
        // and then sleeps briefly.
        for (const auto deadline = std::chrono::steady_clock::now() + 10s;
             !done() && std::chrono::steady_clock::now() < deadline;) {
            fresh.engine.Step();
            std::this_thread::sleep_for(1ms);
        }
        // A failed ASSERT here leaves this helper but not the calling test, which runs on to its
        // own checks.
        ASSERT_TRUE(done()) << "nothing came within 10 s";
    }
    // The text the tip shows, "" while no tip is open.
    std::string TipText() {
        for (const auto& [name, dialog] : DialogMgr::Instance().dialogs()) {
            if (name != "DialogTips" || !dialog) continue;
            // A tip without a text component also gives an empty string, so waiting for a
            // non-empty text covers both cases.
            auto* text = Part(dialog.Get(), "trs_gold_tips")->GetComponentInChildren<LocalizationText>(true);
            return text ? text->text() : "";
        }
        return "";
    }
    DialogBase* Tip() {
        for (const auto& [name, dialog] : DialogMgr::Instance().dialogs()) {
            if (name == "DialogTips") return dialog.Get();
        }
        return nullptr;
    }
    // Needs an open tip, because the part is looked up inside whatever Tip() returns.
    float TipAlpha() { return Part(Tip(), "trs_gold_tips")->GetComponent<platform::Image>()->color().a; }
};

TEST(FeedbackUnits, CountUtf16UnitsAsTheFieldDoes) {
    struct Case {
        const char* text;
        std::size_t units;
    };
    // The cases separate units from bytes and characters: "héllo!" has 7 bytes in UTF-8 but 6
    // units, "你好世界" 12 bytes but 4 units. The emoji lies outside the basic plane and takes a
    // surrogate pair, so "ab😀" counts 2 + 2 = 4.
    for (const Case c : {Case{"", 0}, Case{"hello", 5}, Case{"héllo!", 6}, Case{"مرحبا", 5}, Case{"ab😀", 4},
                         Case{"你好世界", 4}}) {
        EXPECT_EQ(DialogFeedback::Utf16Units(c.text), c.units) << c.text;
    }
}

TEST_F(FeedbackTest, SubmitOpensAtSixUnitsAndClosesAgainAtFive) {
    DialogFeedback* form = OpenForm();
    ASSERT_NE(form, nullptr);
    platform::InputField* message = Field(form, "input_text");
    EXPECT_EQ(message->text(), "");
    EXPECT_FALSE(SubmitEnabled(form));
    // While submit is disabled its image is fully transparent as well.
    EXPECT_EQ(Part(form, "Btn_Submit")->GetComponent<platform::Image>()->color().a, 0);
    // From here to the end of the test this type hides the fixture's Step(), so time can no longer
    // be stepped by that name.
    struct Step {
        const char* text;
        bool enabled;
    };
    // "1234😀" is five characters but 4 + 2 = 6 units, which is enough. Going back to five units
    // shows that the button is checked on each change and does not stay open.
    for (const Step s : {Step{"12345", false}, Step{"123456", true}, Step{"12345", false},
                         Step{"1234😀", true}, Step{"", false}}) {
        message->SetText(s.text);
        EXPECT_EQ(SubmitEnabled(form), s.enabled) << s.text;
    }
    // The message field is empty at this point, so only the address could have enabled the button.
    Field(form, "input_em_text")->SetText("someone@example.test, a long address");
    EXPECT_FALSE(SubmitEnabled(form)) << "the mail field does not open submit";
}

TEST_F(FeedbackTest, WithoutAUserIdTheNotSentTipShowsAndNothingIsSent) {
    // Replaces the id 42 that the fixture's constructor set.
    CommHttpManager::SetUserId(-1);
    DialogFeedback* form = OpenForm();
    Field(form, "input_text")->SetText("the levels are great");
    Press(form, "Btn_Submit");
    Step(0.1);
    EXPECT_FALSE(IsOpen(DialogName::DialogFeedback));
    EXPECT_EQ(TipText(), LanguageManager::GetStr(DialogFeedback::kNotSentTip));
    Step(0.5);
    EXPECT_TRUE(backend.Requests().empty());
}

TEST_F(FeedbackTest, TheReplyPicksTheTip) {
    struct Case {
        const char* name;
        std::function<void(TestBackend&)> reply;
        // Empty means that the reply must not bring up a tip.
        std::optional<int> tip;
    };
    const Case cases[] = {
        {"status 1",
         [](TestBackend& b) {
             b.SetData("/en/user/feedback", {{"status", 1}});
         },
         DialogFeedback::kSentTip},
        {"status 2",
         [](TestBackend& b) {
             b.SetData("/en/user/feedback", {{"status", 2}});
         },
         DialogFeedback::kNotSentTip},
        {"status 3",
         [](TestBackend& b) {
             b.SetData("/en/user/feedback", {{"status", 3}});
         },
         std::nullopt},
        {"server error", [](TestBackend& b) { b.SetFault(Fault::Status); }, DialogFeedback::kNotSentTip},
        {"no data", [](TestBackend& b) { b.SetFault(Fault::MissingData); }, DialogFeedback::kNotSentTip},
    };
    // The backend keeps the requests of earlier cases, so each case waits for the total to reach
    // its own number before reading the last one.
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.reply(backend);
        DialogFeedback* form = OpenForm();
        ASSERT_NE(form, nullptr);
        Field(form, "input_text")->SetText("too hard at level 30");
        Field(form, "input_em_text")->SetText("a@b.test");
        Press(form, "Btn_Submit");
        ++sent;
        StepUntil([&] { return backend.Requests().size() >= sent; });
        const auto request = backend.Requests().back();
        EXPECT_EQ(request.path, "/en/user/feedback");
        // The mail address is not dropped but appended to the message, after two spaces and inside
        // double angle brackets.
        EXPECT_NE(request.body.find("too hard at level 30  <<email=a@b.test>>"), std::string::npos)
            << request.body;
        if (c.tip) {
            StepUntil([&] { return !TipText().empty(); });
            EXPECT_EQ(TipText(), LanguageManager::GetStr(*c.tip));
        } else {
            // A tip that must not appear cannot be waited for. 100 frames with 2 ms of sleep each
            // give the reply at least 200 ms of real time to be handled.
            for (int i = 0; i < 100; ++i) {
                fresh.engine.Step();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            EXPECT_EQ(Tip(), nullptr);
        }
        // Longer than the 1.5 s a tip lives, so the next case does not find this one's text.
        Step(2);
        EXPECT_EQ(Tip(), nullptr) << "the tip has closed itself";
        // A fault stays set until changed and would otherwise spoil the next case.
        backend.SetFault(Fault::None);
    }
}

TEST_F(FeedbackTest, TheTipFadesInAndOutAndClosesAfterOneAndAHalfSeconds) {
    DialogTips::Show(DialogFeedback::kSentTip);
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(TipText(), LanguageManager::GetStr(DialogFeedback::kSentTip));
    // The tip starts fully transparent. The steps below add up to 0.25 s (fading in), 0.75 s
    // (held), 1.25 s (fading out) and 1.55 s (closing).
    EXPECT_FLOAT_EQ(TipAlpha(), 0);
    Step(0.25);
    EXPECT_GT(TipAlpha(), 0);
    EXPECT_LT(TipAlpha(), 1) << "fading in";
    Step(0.5);
    EXPECT_FLOAT_EQ(TipAlpha(), 1) << "held";
    Step(0.5);
    EXPECT_GT(TipAlpha(), 0);
    EXPECT_LT(TipAlpha(), 1) << "fading out";
    EXPECT_FALSE(DialogMgr::Instance().IsClosing("DialogTips"));
    Step(0.3);
    // Either answer is right: a closing dialog may still be listed for a while, or may already be
    // gone.
    EXPECT_TRUE(DialogMgr::Instance().IsClosing("DialogTips") || Tip() == nullptr) << "closed at 1.5 s";
    Step(1);
    EXPECT_EQ(Tip(), nullptr);
}

TEST_F(FeedbackTest, ASecondTipRestartsTheFadeButTheFirstCloseHolds) {
    DialogTips::Show(DialogFeedback::kSentTip);
    Step(0.7);
    DialogTips::Show(DialogFeedback::kNotSentTip);
    // The open tip takes the new text at once instead of waiting for the first to finish.
    EXPECT_EQ(TipText(), LanguageManager::GetStr(DialogFeedback::kNotSentTip));
    EXPECT_FLOAT_EQ(TipAlpha(), 0) << "the fade starts again";
    // This is 0.4 s into the new fade but 1.1 s after the first tip, so the close is not due yet.
    Step(0.4);
    EXPECT_GT(TipAlpha(), 0.5f);
    EXPECT_FALSE(DialogMgr::Instance().IsClosing("DialogTips"));
    // Now 1.6 s after the first tip and 0.9 s after the second. The close set by the first still
    // happens, so the second message is seen for less than its full time.
    Step(0.5);
    EXPECT_TRUE(DialogMgr::Instance().IsClosing("DialogTips") || Tip() == nullptr)
        << "1.5 s after the first tip";
}

}  // namespace
