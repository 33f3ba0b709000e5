/*
 * Opens the settings, confirmation, delete and exit dialogs in a running game and works them by
 * scripted clicks and the back key. Results are read from stored preferences, the analytics
 * journal, the dialogs' own objects and the list of open dialogs. The fixture's helpers run frames
 * after an action, because opening and closing take time; a test that needs the moment in between
 * steps frames itself.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardServices.h"
#include "board/BoardSource.h"
#include "board/MapData.h"
#include "board/grid/BubbleBoard.h"
#include "data/analytics/TgaManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/Singleton.h"
#include "framework/text/ArabicTextTool.h"
#include "framework/text/LanguageManager.h"
#include "framework/text/LocalizationText.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/FrameworkComponents.h"
#include "framework/ui/PanelMgr.h"
#include "platform/data/PreferenceStore.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/loop/Engine.h"
#include "platform/render/Utf.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/SdkJournal.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "play/GamePlayCtr.h"
#include "play/PlayServices.h"
#include "screens/AdServices.h"
#include "shell/DialogConfirm.h"
#include "shell/DialogSetting.h"
#include "shell/EscapeUtils.h"
#include "shell/GameStartup.h"
#include "shell/LanguageItem.h"
#include "tests/shell/ShellRunTest.h"

namespace {

using platform::Json;

// The shell's dialogs as the game runs them.
class ShellDialogTest : public ShellRunTest {
  protected:
    // The functions that tests install here can refer to variables of the test, so they are
    // removed before the base class's destructor runs.
    ~ShellDialogTest() override {
        AdServices::Set({});
        DialogSetting::SetServices({});
    }

    DialogSetting* OpenSettings(bool fromGame) {
        auto* dialog = dynamic_cast<DialogSetting*>(
            DialogMgr::Instance().ShowDialog(DialogName::DialogSetting, {fromGame}));
        engine().StepSeconds(1);
        return dialog;
    }
    // Presses a button as a player does, past the game-wide fast-click guard.
    void Click(std::string_view name) {
        ASSERT_TRUE(script->ClickButton(name)) << name;
        engine().StepSeconds(0.5);
    }
    // The first frame takes in the key press, and the escape handling is then called by hand. The
    // half second afterwards covers closing animations and anything a newly opened dialog does
    // with a short delay.
    void Back() {
        script->Back();
        engine().Step();
        EscapeUtils::ClickEscape();
        engine().StepSeconds(0.5);
    }
    // The values of one property of every tracked event of that name, in order.
    std::vector<std::string> Tracked(const std::string& event, const std::string& key) const {
        // An event without the property still adds an empty string, so the size of the result is
        // the number of events. Tests that only count pass an empty key.
        std::vector<std::string> values;
        for (const Json& entry : Journal(platform::AnalyticsService::kJournalFile, "call", "track")) {
            if (entry.value("name", "") == event) values.push_back(entry["properties"].value(key, ""));
        }
        return values;
    }
    std::vector<std::string> OpenDialogs() const {
        std::vector<std::string> names;
        for (const auto& [name, dialog] : DialogMgr::Instance().dialogs()) {
            // A dialog in its closing animation is still in the table, so it is left out to make a
            // closed dialog disappear from the result at once.
            if (!DialogMgr::Instance().IsClosing(name)) names.push_back(name);
        }
        return names;
    }
};

TEST_F(ShellDialogTest, EachSwitchInvertsItsPreferenceAndSoundAndMusicAreReportedOnEveryOpening) {
    DialogSetting* dialog = OpenSettings(false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Tracked("sound", "soundType"), (std::vector<std::string>{"open"}));
    EXPECT_EQ(Tracked("music", "musicType"), (std::vector<std::string>{"open"}));
    EXPECT_TRUE(dialog->sound_bg->activeSelf());
    EXPECT_FALSE(dialog->blind_bg->activeSelf());

    Click("Btn_Sound");
    Click("Btn_Music");
    Click("Btn_Blind");
    // The colour-blind switch is kept in VibrateState. It starts off, so one press turns it on,
    // while sound and music start on and are turned off.
    EXPECT_FALSE(ProfileMgr::SoundState());
    EXPECT_FALSE(ProfileMgr::MusicState());
    EXPECT_TRUE(ProfileMgr::VibrateState());
    EXPECT_FALSE(AudioManager::Instance().IsMusicPlaying());
    EXPECT_TRUE(dialog->sound_Graphic->activeSelf());
    EXPECT_FALSE(dialog->sound_bg->activeSelf());
    EXPECT_TRUE(dialog->blind_bg->activeSelf());
    EXPECT_EQ(Tracked("nocolor", "click_result"), (std::vector<std::string>{"on"}));
    EXPECT_EQ(Tracked("nocolor", "click_location"), (std::vector<std::string>{"outgame"}));

    Click("Btn_Close");
    OpenSettings(false);
    // Three reports: "open" from the first opening, "close" from the click, and "close" again
    // because opening the dialog reports the current state. The colour-blind switch is reported
    // when it is pressed.
    EXPECT_EQ(Tracked("sound", "soundType"), (std::vector<std::string>{"open", "close", "close"}));
    EXPECT_EQ(Tracked("music", "musicType"), (std::vector<std::string>{"open", "close", "close"}));
}

TEST_F(ShellDialogTest, ColourBlindOnTheHomeScreenOnlyStoresTheSwitch) {
    // Remembered to compare the pointer afterwards, because a level controller created as a side
    // effect of the switch would go unnoticed in the preference alone.
    const IGamePlayCtr* before = IGamePlayCtr::Current();
    OpenSettings(false);
    Click("Btn_Blind");
    EXPECT_TRUE(ProfileMgr::VibrateState());
    EXPECT_EQ(IGamePlayCtr::Current(), before) << "no level controller was made for it";
}

TEST(DialogSettingScroll, ShowsTheCurrentLanguageNearTheTop) {
    struct Case {
        int index, count;
        float expected;
    };
    // 1 is the top of the list and 0 the bottom. Of 16 languages the first three leave the list at
    // the top, the fourth moves it to 0.75, and the last gives exactly 0, so the result stays
    // within the range.
    for (const Case c :
         {Case{0, 16, 1}, Case{1, 16, 1}, Case{2, 16, 1}, Case{3, 16, 0.75f}, Case{15, 16, 0}}) {
        EXPECT_FLOAT_EQ(DialogSetting::ScrollPositionFor(c.index, c.count), c.expected) << c.index;
    }
}

TEST_F(ShellDialogTest, TheLanguageListShowsEveryLanguageInItsFontAndChoosingOneKeepsTheDialog) {
    DialogSetting* dialog = OpenSettings(false);
    const auto& countrys = LanguageManager::Instance().countrys;
    ASSERT_EQ(countrys.size(), 16u);
    ASSERT_EQ(dialog->_languageItems.size(), countrys.size());
    // Rows and languages share their index, so row i must carry the font of language i, and the
    // background marks only the row of the current language.
    for (size_t i = 0; i < countrys.size(); ++i) {
        const LanguageItem& row = *dialog->_languageItems[i];
        EXPECT_EQ(row.index, static_cast<int>(i));
        EXPECT_EQ(row.txt_c->font(), countrys[i].Font) << i;
        EXPECT_EQ(row.img_bg->gameObject().activeSelf(),
                  static_cast<int>(i) == LanguageManager::Instance().GetIndex());
    }
    Click("Btn_Language");
    EXPECT_TRUE(dialog->Language->activeSelf());
    const std::string englishTitle = dialog->Text_Title->text();
    // Follows a path below "Bg" and gives "(none)" when an object or its text is absent, so a
    // changed layout fails with a readable value instead of a null access.
    const auto label = [&](const char* path) {
        const platform::SceneObject* bg = dialog->gameObject().FindInDescendants("Bg");
        const platform::SceneObject* found = bg ? bg->Find(path) : nullptr;
        const auto* text = found ? found->GetComponent<platform::Text>() : nullptr;
        return text ? text->text() : std::string("(none)");
    };
    const char* const soundOn = "Btn_Sound_Row/Btn_Sound/sound_bg/On";
    const char* const blindOff = "Btn_Blind_Row/Btn_Blind/blind_Graphic/Off";
    EXPECT_EQ(label(soundOn), "ON");
    EXPECT_EQ(label(blindOff), "OFF");

    const int arabic = static_cast<int>(
        std::find_if(countrys.begin(), countrys.end(), [](const auto& c) { return c.ShortName == "ar"; }) -
        countrys.begin());
    // The row's own button is invoked without a scripted press, and one frame is enough for the
    // texts to be rendered again.
    dialog->_languageItems[static_cast<size_t>(arabic)]->btn_Click->onClick.Invoke();
    engine().Step();
    EXPECT_EQ(LanguageManager::Instance().GetLanguage(), "ar");
    EXPECT_EQ(engine().preferences().GetString(LanguageManager::SaveKey), "ar");
    EXPECT_FALSE(dialog->Language->activeSelf());
    EXPECT_EQ(OpenDialogs(), (std::vector<std::string>{"DialogSetting"}));
    EXPECT_NE(dialog->Text_Title->text(), englishTitle) << "the bound texts are re-rendered";
    for (const char* path : {soundOn, blindOff}) {
        EXPECT_TRUE(ArabicTextTool::HasArabicChar(platform::Utf8ToUtf16(label(path))))
            << "the switches too: " << path;
    }
    EXPECT_TRUE(dialog->_languageItems[static_cast<size_t>(arabic)]->img_bg->gameObject().activeSelf());
}

TEST_F(ShellDialogTest, TheBackKeyClosesTheLanguagePanelThenTheDialog) {
    DialogSetting* dialog = OpenSettings(false);
    Click("Btn_Language");
    // The first press is used up by the language panel, so the dialog must still be open before
    // the second.
    Back();
    EXPECT_FALSE(dialog->Language->activeSelf());
    EXPECT_EQ(OpenDialogs(), (std::vector<std::string>{"DialogSetting"}));
    Back();
    EXPECT_TRUE(OpenDialogs().empty());
}

TEST_F(ShellDialogTest, CrossPromotionTakesTheContactButtonsPlaceWithItsRedDot) {
    DialogSetting::Services services;
    services.IsMoreGamesOpen = [] { return true; };
    services.IsMoreGamesHaveNotReceive = [] { return true; };
    DialogSetting::SetServices(services);
    DialogSetting* dialog = OpenSettings(false);
    EXPECT_FALSE(dialog->Btn_ContactUs->activeSelf());
    EXPECT_TRUE(dialog->Btn_MoreGames->activeSelf());
    EXPECT_TRUE(dialog->img_MoreGames_Box->activeSelf());
    Click("Btn_Close");
    // Lets the first dialog finish closing before the services are emptied. The second opening
    // then asks the empty services and shows the contact button again.
    engine().StepSeconds(1);
    DialogSetting::SetServices({});
    dialog = OpenSettings(false);
    EXPECT_TRUE(dialog->Btn_ContactUs->activeSelf());
    EXPECT_FALSE(dialog->Btn_MoreGames->activeSelf());
}

// A question opened by hand, recording the order its actions run in.
struct ConfirmRecord {
    std::vector<std::string> order;
    // The arguments in the order the dialog takes them: text key, then the ok, no and close
    // actions. The actions write through `this`, so the record must outlive the dialog opened with
    // them.
    std::vector<std::any> Args(int key) {
        return {key, std::function<void()>([this] { order.push_back("ok"); }),
                std::function<void()>([this] { order.push_back("no"); }),
                std::function<void()>([this] { order.push_back("close"); })};
    }
};

TEST_F(ShellDialogTest, TheConfirmationRunsItsCloseActionFirstAndOnlyOncePerOpening) {
    ConfirmRecord record;
    auto* dialog = dynamic_cast<DialogConfirm*>(
        DialogMgr::Instance().ShowDialog(DialogName::DialogConfirm, record.Args(1073)));
    ASSERT_NE(dialog, nullptr);
    engine().StepSeconds(1);
    EXPECT_EQ(dialog->txt_Des->text(), LanguageManager::GetStr(1073));
    // Pressed through the script and not through Click, whose half second could let the closing
    // end. After three frames the dialog is still closing, so the two calls that follow test a
    // repeated close.
    ASSERT_TRUE(script->ClickButton("Btn_Close"));
    engine().StepFrames(3);
    dialog->Close();  // a second press during the close animation
    dialog->EscapeEvent();
    engine().StepSeconds(1);
    EXPECT_EQ(record.order, (std::vector<std::string>{"close", "no"}));

    DialogMgr::Instance().ShowDialog(DialogName::DialogConfirm, record.Args(1074));
    engine().StepSeconds(1);
    Click("Btn_Ok");
    engine().StepSeconds(1);
    // The record keeps growing across both openings, so the second pair shows that a new opening
    // may run its actions again, with close before ok.
    EXPECT_EQ(record.order, (std::vector<std::string>{"close", "no", "close", "ok"}));
}

TEST_F(ShellDialogTest, TheConfirmationWithoutArgumentsAsksKeyZeroAndRunsNothing) {
    auto* dialog =
        dynamic_cast<DialogConfirm*>(DialogMgr::Instance().ShowDialog(DialogName::DialogConfirm, {}));
    ASSERT_NE(dialog, nullptr);
    engine().StepSeconds(1);
    EXPECT_EQ(dialog->openType, 0);
    Click("Btn_Ok");
    EXPECT_TRUE(OpenDialogs().empty());
}

TEST_F(ShellDialogTest, AgreeingToDeleteWipesTheDataToDiskSoTheNextStartIsAFirstLaunch) {
    ProfileMgr::SetSoundState(false);
    engine().preferences().SetString(LanguageManager::SaveKey, "ar");
    // Both values are put on disk first, so that the wipe has to reach the file. If it cleared
    // only the values in memory, the run after Restart would read them back.
    engine().preferences().Save();
    DialogMgr::Instance().ShowDialog(DialogName::DialogDelete, {});
    engine().StepSeconds(1);
    Click("Btn_Agree");
    EXPECT_TRUE(engine().quitRequested());

    Restart();
    EXPECT_FALSE(engine().preferences().HasKey("SoundState"));
    EXPECT_NE(engine().preferences().GetString(LanguageManager::SaveKey), "ar")
        << "the device's language again";
}

TEST_F(ShellDialogTest, TheBackKeyOnTheHomeOpensTheExitQuestionAndASecondPressClosesItWithItsAd) {
    int exits = 0, shown = 0, closed = 0;
    AdServices ads;
    // The recorder opens the exit dialog itself, as the ad layer is expected to do, so the second
    // back press finds a dialog to close and does not ask for another.
    ads.OpenExitUI = [&] {
        ++exits;
        if (!DialogMgr::Instance().isShowDialog(DialogName::DialogExit))
            DialogMgr::Instance().ShowDialog(DialogName::DialogExit, {true});
    };
    ads.ShowMREC = [&](MrecLocation) { ++shown; };
    ads.CloseMREC = [&] { ++closed; };
    ads.IsMrecReady = [] { return true; };
    AdServices::Set(ads);
    Back();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(OpenDialogs(), (std::vector<std::string>{"DialogExit"}));
    EXPECT_EQ(shown, 1) << "its medium rectangle, 200 ms after opening";
    Back();
    EXPECT_EQ(exits, 1) << "the second press went to the open question";
    EXPECT_TRUE(OpenDialogs().empty());
    // At least one, since closing the ad more than once is harmless here and the exact number is
    // not part of the rule.
    EXPECT_GE(closed, 1);
}

TEST_F(ShellDialogTest, TheBackKeyInALevelWithNoDialogAsksToGoHomeWithoutACancelAction) {
    GameStartup::StartLevel(5);  // a level without a tutorial dialog
    engine().StepSeconds(3);
    ASSERT_TRUE(PanelMgr::Instance().isShowPanel(PanelName::PanelGame));
    Back();
    auto* confirm = dynamic_cast<DialogConfirm*>(DialogMgr::Instance().current());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->openType, EscapeUtils::kGoHomeText);
    EXPECT_TRUE(confirm->callbackOk);
    // An empty cancel action means that refusing just closes the question and the level goes on.
    EXPECT_FALSE(confirm->callbackNo);
}

TEST_F(ShellDialogTest, HomeFromALevelsSettingsAsksWith1073ThenClosesTheSettingsAndLeavesTheLevel) {
    GameStartup::StartLevel(5);  // a level without a tutorial dialog
    engine().StepSeconds(3);
    OpenSettings(true);
    Click("Btn_Home");
    auto* confirm = dynamic_cast<DialogConfirm*>(DialogMgr::Instance().current());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->openType, DialogSetting::kGoHomeText);
    // The settings stay open under the question, so that refusing it returns to them. Agreeing has
    // to close both, which the empty list below checks.
    EXPECT_EQ(OpenDialogs(), (std::vector<std::string>{"DialogSetting", "DialogConfirm"}));
    Click("Btn_Ok");
    EXPECT_TRUE(OpenDialogs().empty());
    EXPECT_EQ(Tracked("game_page_show", "").size(), 1u) << "the level flow went home";
}

TEST_F(ShellDialogTest, TheBackKeyClosesStackedDialogsTopFirstAndALevelsSettingsResumeIt) {
    GameStartup::StartLevel(5);  // a level without a tutorial dialog
    engine().StepSeconds(3);
    OpenSettings(true);
    Click("Btn_Restart");
    EXPECT_EQ(OpenDialogs(), (std::vector<std::string>{"DialogSetting", "DialogConfirm"}));
    Back();
    EXPECT_EQ(OpenDialogs(), (std::vector<std::string>{"DialogSetting"}));
    // The cast gives null both for another dialog and for no dialog, so this says only that the
    // confirmation is no longer the current one.
    EXPECT_EQ(dynamic_cast<DialogConfirm*>(DialogMgr::Instance().current()), nullptr);
    Back();
    EXPECT_TRUE(OpenDialogs().empty());
    EXPECT_TRUE(Tracked("game_page_show", "").empty()) << "refusing the restart stays in the level";
}

}  // namespace
