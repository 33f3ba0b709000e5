/*
 * Follows the rating prompt from the level check that opens it to what a rating leads to. The
 * tests call the manager with a level number or open the dialog directly, let half a second pass,
 * choose stars and press the rate button. The JSON record in the preferences is the state that
 * links the steps: it stops the prompt from opening twice, and without it a good rating opens no
 * store page. Results are read from the record, the open dialogs, the reported events and the
 * opened links.
 */
#include "shell/EvaluationMgr.h"

#include <gtest/gtest.h>

#include <string>

#include "ShellDialogFixture.h"
#include "data/backend/Config.h"
#include "data/player/DataManager.h"
#include "framework/core/ProfileMgr.h"
#include "platform/render/ScreenView.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "shell/DialogEvaluation.h"

namespace {

class EvaluationTest : public ::testing::Test, protected ShellDialogFixture {
  protected:
    EvaluationMgr& mgr = EvaluationMgr::Instance();

    // Returns the raw JSON text, so the tests that compare it also fix the order of its keys.
    std::string Stored() { return ProfileMgr::GetString(EvaluationMgr::kSaveKey); }
    // Looks the dialog up by name among those the manager holds; null when it is not there or is
    // of another type.
    DialogEvaluation* Rating() {
        for (const auto& [name, dialog] : DialogMgr::Instance().dialogs()) {
            if (name == "DialogEvaluation") return dynamic_cast<DialogEvaluation*>(dialog.Get());
        }
        return nullptr;
    }
    // The finger entering star `index` (1 for the first).
    void Touch(DialogEvaluation& dialog, int index) {
        // Calls the star's own handler without a pointer or a hit test. An index outside the row
        // makes at() throw.
        platform::PointerEventData data;
        dialog.stars.at(index - 1)->OnPointerEnter(data);
    }
    // A star counts as selected when its first child is active. The numbers come back in ascending
    // order, starting from 1.
    std::vector<int> Selected(DialogBase* dialog) {
        std::vector<int> selected;
        for (int i = 1; i <= 5; ++i) {
            if (Part(dialog, "Star" + std::to_string(i))->GetChild(0)->activeSelf()) selected.push_back(i);
        }
        return selected;
    }
    // Where the pointer finds star `index` on the screen.
    platform::Vec2 StarOnScreen(DialogBase* dialog, int index) {
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre of the star.
        const auto corners = Part(dialog, "Star" + std::to_string(index))
                                 ->GetComponent<platform::RectTransform>()
                                 ->GetWorldCorners();
        return platform::ScreenView::Main().WorldToScreen((corners[0] + corners[2]) * 0.5f).xy();
    }
    bool RateEnabled(DialogBase* dialog) {
        return Part(dialog, "Btn_Eva")->GetComponent<platform::Button>()->enabled();
    }
};

TEST_F(EvaluationTest, TheFirstCheckWritesAFreshRecordAndOnlyLevel15OpensThePromptOnce) {
    // Any level writes the default record on the first check, even one that does not open the
    // prompt.
    EXPECT_FALSE(mgr.CheckEvaluation(14));
    EXPECT_EQ(Stored(), R"({"eleven":false,"nextCheckLevel":16,"isAlready":false})");
    // 16 equals the stored nextCheckLevel and still opens nothing, so that number does not trigger
    // the prompt.
    EXPECT_FALSE(mgr.CheckEvaluation(16));
    EXPECT_FALSE(IsOpen(DialogName::DialogEvaluation));

    EXPECT_TRUE(mgr.CheckEvaluation(15));
    EXPECT_TRUE(IsOpen(DialogName::DialogEvaluation));
    // isAlready turns true when the prompt opens, before the player has rated or closed it.
    EXPECT_EQ(Stored(), R"({"eleven":false,"nextCheckLevel":16,"isAlready":true})");
    Step(0.5);
    EXPECT_EQ(CountEvent("score_showdialog"), 1);
    ASSERT_TRUE(Click("Btn_Close"));
    EXPECT_FALSE(IsOpen(DialogName::DialogEvaluation));

    EXPECT_FALSE(mgr.CheckEvaluation(15)) << "a second entry of level 15";
    EXPECT_FALSE(IsOpen(DialogName::DialogEvaluation));
}

TEST_F(EvaluationTest, WithTheScoreSwitchOffNothingIsShownOrWritten) {
    // The switch is tested at level 15, which would otherwise open the prompt, and it stops the
    // check before the record is written.
    CommConfigBean config;
    config.isShowScore = false;
    DataManager::SetCommConfig(config);
    EXPECT_FALSE(mgr.CheckEvaluation(15));
    EXPECT_FALSE(fresh.engine.preferences().HasKey(EvaluationMgr::kSaveKey));
    EXPECT_FALSE(DialogMgr::Instance().isShowDialog(DialogName::DialogEvaluation));
}

TEST_F(EvaluationTest, ABrokenRecordCountsAsNoneAndIsLeftAlone) {
    ProfileMgr::SaveString(EvaluationMgr::kSaveKey, "{not json");
    // Level 15 would open the prompt on a fresh record, so the refusal here comes from the text
    // that does not parse.
    EXPECT_FALSE(mgr.CheckEvaluation(15));
    EXPECT_EQ(Stored(), "{not json");
    EXPECT_GT(CountLogged("does not parse"), 0);
    EXPECT_FALSE(DialogMgr::Instance().isShowDialog(DialogName::DialogEvaluation));
}

TEST_F(EvaluationTest, StarsFollowTheFingerAndTheRateButtonOpensWithTheFirst) {
    ASSERT_TRUE(mgr.CheckEvaluation(15));
    Step(0.5);
    DialogEvaluation* dialog = Rating();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->stars.size(), 5u);
    EXPECT_TRUE(Selected(dialog).empty());
    EXPECT_FALSE(RateEnabled(dialog));
    // Click reports false for a disabled button, and the dialog stays as it was.
    EXPECT_FALSE(Click("Btn_Eva")) << "no rating before a star";
    EXPECT_TRUE(IsOpen(DialogName::DialogEvaluation));
    EXPECT_TRUE(Shown(dialog, "hand"));

    Touch(*dialog, 2);
    EXPECT_EQ(Selected(dialog), (std::vector<int>{1, 2}));
    EXPECT_TRUE(RateEnabled(dialog));
    EXPECT_FALSE(Shown(dialog, "hand"));
    // Going from 5 back to 3 must switch stars 4 and 5 off again: the last star entered decides,
    // not the highest.
    Touch(*dialog, 5);
    Touch(*dialog, 3);
    EXPECT_EQ(Selected(dialog), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(dialog->currentStar, 3);
}

TEST_F(EvaluationTest, AFingerSlidingAlongTheRowMovesTheChoice) {
    ASSERT_TRUE(mgr.CheckEvaluation(15));
    Step(0.5);
    DialogEvaluation* dialog = Rating();
    // Unlike Touch, this goes through the scripted pointer, so the stars must really be hit at
    // their places on the screen.
    script->Drag(StarOnScreen(dialog, 1), StarOnScreen(dialog, 4), 12);
    Step(0.5);
    EXPECT_EQ(dialog->currentStar, 4);
    EXPECT_EQ(Selected(dialog), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(RateEnabled(dialog));
}

TEST_F(EvaluationTest, ThreeStarsOpenTheFeedbackFormAndFourTheStorePage) {
    struct Case {
        int stars;
        bool form;
        bool store;
    };
    // 3 and 4 are the two sides of the limit between the form and the store. The order matters
    // too, because links add up over the cases: none after the first, one after the second.
    for (const Case c : {Case{3, true, false}, Case{4, false, true}}) {
        SCOPED_TRACE(c.stars);
        // The previous case left isAlready true, which would keep the prompt shut in this one.
        fresh.engine.preferences().DeleteKey(EvaluationMgr::kSaveKey);
        ASSERT_TRUE(mgr.CheckEvaluation(15));
        Step(0.5);
        Touch(*Rating(), c.stars);
        ASSERT_TRUE(Click("Btn_Eva"));
        Step(0.5);
        EXPECT_FALSE(IsOpen(DialogName::DialogEvaluation));
        EXPECT_EQ(LastEvent("score_success")["star_level"], c.stars);
        EXPECT_EQ(IsOpen(DialogName::DialogFeedback), c.form);
        EXPECT_EQ(Links().size(), c.store ? 1u : 0u);
        // Removes the form opened by the three-star case, or the four-star case would still find
        // it open.
        DialogMgr::Instance().DestroyDialog("DialogFeedback");
    }
    EXPECT_EQ(Links(), (std::vector<std::string>{"market://details?id=" + Config::Current().packageName}));
    // Rating adds nothing to the record; it still reads as it did when the prompt opened.
    EXPECT_EQ(Stored(), R"({"eleven":false,"nextCheckLevel":16,"isAlready":true})");
}

TEST_F(EvaluationTest, OpenedDirectlyWithoutARecordAGoodRatingOpensNothing) {
    // Opening the dialog without CheckEvaluation means that no record exists. Five stars then
    // close the dialog but lead neither to the store nor to the form, and no record is written
    // afterwards.
    ASSERT_NE(Open(DialogName::DialogEvaluation), nullptr);
    Step(0.5);
    Touch(*Rating(), 5);
    ASSERT_TRUE(Click("Btn_Eva"));
    Step(0.5);
    EXPECT_FALSE(IsOpen(DialogName::DialogEvaluation));
    EXPECT_TRUE(Links().empty());
    EXPECT_FALSE(DialogMgr::Instance().isShowDialog(DialogName::DialogFeedback));
    EXPECT_FALSE(fresh.engine.preferences().HasKey(EvaluationMgr::kSaveKey));
}

}  // namespace
