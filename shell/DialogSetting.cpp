/*
 * Turns clicks in the settings dialog into stored switches, language changes, links and further
 * dialogs. The audio and colour-blind switches follow one path: OnClick flips the value in
 * ProfileMgr, and the matching Set method reads it back, redraws the switch and applies it.
 * Language choices arrive as bus messages and go through ValueChange. isFromeGame, read once in
 * OnInit, selects the button group and decides whether closing resumes the level. Questions about
 * other features go through the installed Services, any of which may be empty.
 */
#include "shell/DialogSetting.h"

#include "data/analytics/DotManager.h"
#include "data/backend/SysConfigMgr.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/ServiceSlot.h"
#include "framework/device/FacebookUtils.h"
#include "framework/text/LanguageManager.h"
#include "framework/text/LocalizationText.h"
#include "framework/ui/DialogMgr.h"
#include "platform/android/AndroidDevice.h"
#include "platform/core/Log.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "play/GamePlayCtr.h"
#include "play/GameSceneController.h"
#include "shell/LanguageItem.h"

using platform::SceneObject;

namespace {

using Slot = ServiceSlot<DialogSetting::Services>;

// Calling an empty std::function throws, so a service that was never installed is answered with
// false here.
bool Ask(const std::function<bool()>& question) {
    return question && question();
}

// Shows the switch's "on" or "off" image and makes it the button's target graphic.
void ShowSwitch(const platform::Ref<SceneObject>& button, const platform::Ref<SceneObject>& onImage,
                const platform::Ref<SceneObject>& offImage, bool on) {
    ComponentEx::SetActive(onImage, on);
    ComponentEx::SetActive(offImage, !on);
    // The button tints its target graphic, so that has to follow the image now visible; otherwise
    // presses would affect the hidden one.
    SceneObject* shown = on ? onImage.Get() : offImage.Get();
    auto* control = button ? button->GetComponent<platform::Button>() : nullptr;
    if (control && shown) control->SetTargetGraphic(shown->GetComponent<platform::Graphic>());
}

void SendSwitchEvent(std::string_view event, std::string_view key, bool on) {
    DotManager::Instance().sendEvent(
        event, DottingType::Tga,
        DotManager::EventValues{{std::string(key), std::string(on ? "open" : "close")}});
}

}  // namespace

void DialogSetting::SetServices(Services services) {
    // The whole set is replaced, so a caller that fills in one member leaves the others empty.
    Slot::Set(std::move(services));
}

const DialogSetting::Services& DialogSetting::CurrentServices() {
    return Slot::Get();
}

float DialogSetting::ScrollPositionFor(int index, int count) {
    const int p = index + 1;
    // The first three languages keep the list at the top. After that the position falls with the
    // rank: index 3 of 10 gives 1 - 4/10 = 0.6, and index 9 gives 0, the bottom. The count test
    // also prevents a division by zero.
    if (p < 4 || count <= 0) return 1;
    return 1.0f - static_cast<float>(p) / static_cast<float>(count);
}

DialogSetting::DialogSetting() {
    // Each row pairs a member's address with its node name in the skin, so a new SceneObject field
    // needs a row here to be filled. The three fields of other types follow separately.
    for (auto [member, name] : std::initializer_list<std::pair<platform::Ref<SceneObject>*, const char*>>{
             {&trs_MapBts, "trs_MapBts"},
             {&trs_GameBts, "trs_GameBts"},
             {&Btn_ContactUs, "Btn_ContactUs"},
             {&Btn_MoreGames, "Btn_MoreGames"},
             {&Btn_Continue, "Btn_Continue"},
             {&Btn_MoreGames_Game, "Btn_MoreGames_Game"},
             {&img_MoreGames_Box, "img_MoreGames_Box"},
             {&img_MoreGames_Box_Game, "img_MoreGames_Box_Game"},
             {&Btn_Sound, "Btn_Sound"},
             {&Btn_Music, "Btn_Music"},
             {&Btn_Blind, "Btn_Blind"},
             {&sound_bg, "sound_bg"},
             {&music_bg, "music_bg"},
             {&blind_bg, "blind_bg"},
             {&sound_Graphic, "sound_Graphic"},
             {&music_Graphic, "music_Graphic"},
             {&blind_Graphic, "blind_Graphic"},
             {&Language, "Language"},
             {&trs_language_Item, "trs_language_Item"}}) {
        dynamicLoad.Field(*member, name);
    }
    dynamicLoad.Field(Text_Title, "Text_Title");
    dynamicLoad.Field(Scroll_Languuage, "Scroll_Languuage");
    dynamicLoad.Field(txt_Language_main, "txt_Language_main");
}

void DialogSetting::OnInitSkinFront() {
    SetMainSkinPath("Dialog/DialogSetting");
}

void DialogSetting::OnInit(std::vector<std::any> args) {
    // Read before args is moved into the base call. Without an argument the flag stays false,
    // which means opened outside a level.
    if (!args.empty()) isFromeGame = ArgOrLog<bool>(args, 0, false, "DialogSetting");
    showStyle(DialogShowStyle::Custom);
    DialogBase::OnInit(std::move(args));
    ComponentEx::SetActive(trs_MapBts, !isFromeGame);
    ComponentEx::SetActive(trs_GameBts, isFromeGame);
    MoreGamesUi();
    // These three apply the stored values as well as drawing them. Opening the dialog therefore
    // also sends the sound and music events, not just a click on a switch.
    SetSound();
    SetMusic();
    SetBlind();
    // The handlers capture this, so both registrations are cancelled in OnDestroy; one left behind
    // would call into a destroyed dialog.
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_LANGUAGE_CHANGE,
                               [this](const VoidDelegate::Params& a) { ValueChange(ArgOr<int>(a, 0)); });
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_MORE_GAMES_VIEW_RED_SHOW,
                               [this](const VoidDelegate::Params&) { MoreGamesUi(); });
}

void DialogSetting::OnShowed() {
    DialogBase::OnShowed();
    if (Text_Title) Text_Title->SetText(kTitleText, {});
    // The language rows are built once the dialog has been shown, so until then _languageItems is
    // empty and UpdateLanguage has no row to mark.
    InitLanguage();
    if (Scroll_Languuage) {
        Scroll_Languuage->onValueChanged.AddListener(*this, [](platform::Vec2 position) {
            platform::Log::Info("language list at " + std::to_string(position.y));
        });
    }
    DotManager::Instance().sendEvent("setting_show", DottingType::Tga);
}

void DialogSetting::OnDestroy() {
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_LANGUAGE_CHANGE);
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_MORE_GAMES_VIEW_RED_SHOW);
    DialogBase::OnDestroy();
}

void DialogSetting::EscapeEvent() {
    // The back key works in two steps: with the language list open it closes just the list, and
    // the next press closes the dialog.
    if (Language && Language->activeSelf()) {
        Language->SetActive(false);
        return;
    }
    Close();
}

void DialogSetting::Close() {
    // Once isClose is set, further calls end here, so the level isn't resumed a second time.
    if (isClose) return;
    DialogBase::Close();
    // The buttons, the back key and a confirmed choice all close through this override, which is
    // what lets the level go on. A path that called the base version directly would leave it
    // paused.
    if (isFromeGame) GameSceneController::Instance().RecoverGame();
}

void DialogSetting::OnClick(platform::Transform& target) {
    if (MyUtilities::IsFastClick()) return;
    DialogBase::OnClick(target);
    // The base handler runs first and may act on the click; if the dialog is closing by now,
    // nothing below may run.
    if (isClose) return;
    const std::string& name = target.gameObject().name();
    const SysConfig& channel = SysConfigMgr::CurrentConfig();
    if (name == "Btn_Sound") {
        // The new value is stored before SetSound, which takes no argument and reads the state
        // back from ProfileMgr. In the other order the switch would show the old value.
        ProfileMgr::SetSoundState(!ProfileMgr::SoundState());
        SetSound();
    } else if (name == "Btn_Music") {
        ProfileMgr::SetMusicState(!ProfileMgr::MusicState());
        SetMusic();
    } else if (name == "Btn_Blind") {
        // The colour-blind switch is stored as ProfileMgr's vibrate state. Analytics gets it under
        // "user_nocolor", both as a user property and as an event that says whether the click came
        // from inside a level.
        const bool on = !ProfileMgr::VibrateState();
        ProfileMgr::SetVibrateState(on);
        SetBlind();
        DotManager::Instance().UserSet("user_nocolor", std::string(on ? "on" : "off"));
        DotManager::Instance().sendEvent(
            "nocolor", DottingType::Tga,
            DotManager::EventValues{{"click_result", std::string(on ? "on" : "off")},
                                    {"click_location", std::string(isFromeGame ? "ingame" : "outgame")}});
    } else if (name == "Btn_Language") {
        ComponentEx::SetActive(Language, true);
        // The list is scrolled after it's made visible, so each opening starts at the current
        // language and not where the player last left it.
        UpdateScroll();
    } else if (name == "Btn_Language_Close") {
        ComponentEx::SetActive(Language, false);
    } else if (name == "Btn_Privacy") {
        OpenLink(channel.ysxy, "privacy_policy");
    } else if (name == "Btn_User") {
        OpenLink(channel.fwxy, "user_agreement");
    } else if (name == "Btn_GDPR") {
        // Without an installed service the click does nothing.
        if (const auto& open = Slot::Get().OpenPrivacySettings) open();
    } else if (name == "Btn_Delete") {
        DialogMgr::Instance().ShowDialog(DialogName::DialogDelete, {});
    } else if (name == "Btn_ContactUs") {
        DialogMgr::Instance().ShowDialog(DialogName::DialogFeedback, {});
    } else if (name == "Btn_FollowUs") {
        FacebookUtils::JoinFacebook();
    } else if (name == "Btn_MoreGames" || name == "Btn_MoreGames_Game") {
        DialogMgr::Instance().ShowDialog(DialogName::DialogMoreGame, {2});
    } else if (name == "Btn_Continue" || name == "Btn_Play") {
        Close();
    } else if (name == "Btn_Close") {
        AudioManager::Instance().PlaySounds("ui_back");
        Close();
    } else if (name == "Btn_Home") {
        // Leaving or restarting loses the level's progress, so both ask first. The actions capture
        // nothing and reach the controller through its singleton when they run.
        ConfirmThenClose(kGoHomeText, [] { GameSceneController::Instance().GoToHomeScene(); });
    } else if (name == "Btn_Restart") {
        ConfirmThenClose(kRestartText, [] { GameSceneController::Instance().RestartLevel({}); });
    }
}

void DialogSetting::ConfirmThenClose(int textKey, std::function<void()> then) {
    // The confirmation may come after this dialog is gone; the flow's action needs nothing of it.
    std::function<void()> confirmed = [self = platform::Ref<DialogSetting>(this), then = std::move(then)] {
        // If the dialog still exists it closes before the action, and in a level that calls
        // RecoverGame first. The action therefore starts from a resumed level. If the dialog is
        // gone, just the action runs.
        if (self) self->Close();
        then();
    };
    // std::any gives back only the exact type put in. The callback was declared as
    // std::function<void()> for that reason; a bare lambda would be held under its own closure
    // type, and a cast to std::function would fail.
    DialogMgr::Instance().ShowDialog(DialogName::DialogConfirm, {textKey, std::move(confirmed)});
}

void DialogSetting::OpenLink(const std::string& url, const char* event) {
    platform::AndroidDevice::Current().links().Open(url);
    DotManager::Instance().sendEvent(event, DottingType::Tga);
}

void DialogSetting::MoreGamesUi() {
    const bool on = Ask(Slot::Get().IsMoreGamesOpen);
    // Whether a reward waits is asked only while cross-promotion is on, so the box never shows
    // beside a hidden button.
    const bool waiting = on && Ask(Slot::Get().IsMoreGamesHaveNotReceive);
    // Cross-promotion takes the place of another button: the continue button in a level, the
    // contact button elsewhere. In a level with it on and no reward waiting, Btn_Continue is
    // hidden, Btn_MoreGames_Game shown and its box hidden. This runs again on the red-dot message,
    // so both states are set each time.
    if (isFromeGame) {
        ComponentEx::SetActive(Btn_Continue, !on);
        ComponentEx::SetActive(Btn_MoreGames_Game, on);
        ComponentEx::SetActive(img_MoreGames_Box_Game, waiting);
    } else {
        ComponentEx::SetActive(Btn_ContactUs, !on);
        ComponentEx::SetActive(Btn_MoreGames, on);
        ComponentEx::SetActive(img_MoreGames_Box, waiting);
    }
}

void DialogSetting::SetSound() {
    const bool on = ProfileMgr::SoundState();
    ShowSwitch(Btn_Sound, sound_bg, sound_Graphic, on);
    AudioManager::Instance().SetSoundEnabled(on);
    SendSwitchEvent("sound", "soundType", on);
}

void DialogSetting::SetMusic() {
    const bool on = ProfileMgr::MusicState();
    ShowSwitch(Btn_Music, music_bg, music_Graphic, on);
    // The track name goes along with the state.
    AudioManager::Instance().SetMusicEnabled(on, BGMusic());
    SendSwitchEvent("music", "musicType", on);
}

void DialogSetting::SetBlind() {
    ShowSwitch(Btn_Blind, blind_bg, blind_Graphic, ProfileMgr::VibrateState());
    // Only a running level has bubbles to redraw; asking the singleton would make a controller.
    if (GamePlayCtr* level = GamePlayCtr::Live()) level->ChangeVibrateState();
}

void DialogSetting::InitLanguage() {
    ComponentEx::SetActive(Language, false);
    LanguageManager& languages = LanguageManager::Instance();
    const int current = languages.GetIndex();
    if (trs_language_Item) {
        // The item serves as the pattern for the rows and is hidden so that it doesn't appear as a
        // language itself.
        trs_language_Item->SetActive(false);
        SceneObject* parent = trs_language_Item->parent();
        for (size_t i = 0; i < languages.countrys.size(); ++i) {
            SceneObject* row = platform::Instantiate(*trs_language_Item, parent);
            auto* item = row->AddComponent<LanguageItem>();
            // The row gets its position in countrys as its index. UpdateLanguage compares against
            // that number, so the rows and countrys must keep the same order.
            item->Init(static_cast<int>(i), languages.countrys[i]);
            _languageItems.emplace_back(item);
        }
    }
    // Passing true skips hiding the list, which was already done at the top.
    UpdateLanguage(current, true);
}

void DialogSetting::UpdateLanguage(int index, bool open) {
    const auto& countrys = LanguageManager::Instance().countrys;
    // An index outside countrys leaves the main label as it was. The sign is tested first because
    // a negative int cast to size_t would become a huge number.
    if (txt_Language_main && index >= 0 && static_cast<size_t>(index) < countrys.size()) {
        LanguageItem::ShowName(*txt_Language_main, countrys[static_cast<size_t>(index)]);
    }
    for (const auto& item : _languageItems) {
        // Each row is told whether it's the current one, so the former choice loses its mark in
        // the same pass.
        if (item) item->SetCurrent(item->index == index);
    }
    if (!open) ComponentEx::SetActive(Language, false);
}

void DialogSetting::ValueChange(int index) {
    // The language is switched before the label and marks are redrawn; passing false then closes
    // the list, since the player has chosen.
    LanguageManager::Instance().SetLanguage(index);
    UpdateLanguage(index, false);
}

void DialogSetting::UpdateScroll() {
    if (!Scroll_Languuage) return;
    // With 10 languages and the sixth in use, the index is 5 and the list moves to 1 - 6/10 = 0.4.
    const int count = static_cast<int>(LanguageManager::Instance().countrys.size());
    Scroll_Languuage->SetVerticalNormalizedPosition(
        ScrollPositionFor(LanguageManager::Instance().GetIndex(), count));
}
