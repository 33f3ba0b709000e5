#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"

class LanguageItem;
class LocalizationText;
namespace platform {
class Image;
class ScrollRect;
class Text;
}  // namespace platform

// The settings: sound, music and colour-blind switches, the interface language, the legal links, the
// consent screen, data deletion, the contact form, the players' group and cross-promotion; inside a
// level also the way home and the restart. Argument [0]: opened from the in-level panel.
class DialogSetting : public DialogBase {
  public:
    // What the dialog asks of other features, installed by them at start-up. An empty member answers
    // as noted.
    struct Services {
        std::function<bool()> IsMoreGamesOpen;            // cross-promotion is on; false
        std::function<bool()> IsMoreGamesHaveNotReceive;  // a cross-promotion reward waits; false
        std::function<void()> OpenPrivacySettings;        // the consent screen in its settings mode; nothing
    };
    static void SetServices(Services services);
    static const Services& CurrentServices();

    static constexpr int kTitleText = 1008;
    static constexpr int kGoHomeText = 1073;
    static constexpr int kRestartText = 1074;
    static const char* BGMusic() { return "music.game.bg"; }
    // The language list's vertical position (1 = top) that shows the language at `index` of `count`.
    static float ScrollPositionFor(int index, int count);

    DialogSetting();
    void OnInitSkinFront() override;
    void OnInit(std::vector<std::any> args) override;
    void OnShowed() override;
    void OnClick(platform::Transform& target) override;
    void EscapeEvent() override;
    void Close() override;

    bool isFromeGame = false;
    platform::Ref<platform::SceneObject> trs_MapBts, trs_GameBts;
    platform::Ref<platform::SceneObject> Btn_ContactUs, Btn_MoreGames, Btn_Continue, Btn_MoreGames_Game;
    platform::Ref<platform::SceneObject> img_MoreGames_Box, img_MoreGames_Box_Game;
    platform::Ref<platform::SceneObject> Btn_Sound, Btn_Music, Btn_Blind;
    platform::Ref<platform::SceneObject> sound_bg, music_bg, blind_bg, sound_Graphic, music_Graphic,
        blind_Graphic;
    platform::Ref<LocalizationText> Text_Title;
    platform::Ref<platform::SceneObject> Language, trs_language_Item;
    platform::Ref<platform::ScrollRect> Scroll_Languuage;
    platform::Ref<platform::Text> txt_Language_main;
    std::vector<platform::Ref<LanguageItem>> _languageItems;

  protected:
    void OnDestroy() override;

  private:
    void MoreGamesUi();
    void SetSound();
    void SetMusic();
    void SetBlind();
    void InitLanguage();
    void UpdateLanguage(int index, bool open);
    void ValueChange(int index);
    void UpdateScroll();
    void OpenLink(const std::string& url, const char* event);
    void ConfirmThenClose(int textKey, std::function<void()> then);
};
