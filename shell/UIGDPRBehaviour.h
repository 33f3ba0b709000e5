#pragma once

#include <functional>
#include <string>

#include "framework/ui/ViewBase.h"
#include "platform/scene/Ref.h"

class LocalizationText;
namespace platform {
class Button;
class CanvasGroup;
class Image;
class Toggle;
}  // namespace platform

// The game's own privacy screen, which sets the ad network's privacy flags (has consent, do not sell,
// age-restricted). Settings mode shows the reset page (GDPR and CCPA choices, save, close); first-run
// mode shows the main page (GDPR, CCPA, COPPA choices, a start button that lets a paused loading
// screen go on) and its "more" page. A choice switched on means consent given, selling allowed and
// not age-restricted. One persistent object on the top layer, above every dialog, inactive while
// closed; every text and toggle of its template is optional.
class UIGDPRBehaviour : public ViewBase {
  public:
    static constexpr const char* kTemplate = "Panel/UIGDPRPanel";
    static constexpr float kSlideDistance = 800;
    static constexpr float kSlideSeconds = 1;

    // The screen's one object, made (closed) on first use.
    static UIGDPRBehaviour& Panel();

    UIGDPRBehaviour();

    // Opens the screen: `inGame` the settings mode, else the first-run mode; `isGetGdprConfig` is
    // the choice shown for every flag that was never set. The choices are read from the flags anew.
    void InitData(bool inGame, bool isGetGdprConfig);
    void CloseGDPR();
    bool isOpen() const;
    // A page slide is running (the touch blocker catches every touch).
    bool isSliding() const;

    void OnClick(platform::Transform& target) override;
    void OnGDPRLinkButtonClicked();
    void OnCCPALinkButtonClicked();
    void OnCOPPALinkButtonClicked();
    void OnCOPPAToggleChanged(bool on);
    void OnStartGameButtonClicked();
    void OnMoreButtonClicked();
    void OnMoreBackButtonClicked();
    void OnResetGDPRLinkButtonClicked();
    void OnResetCCPALinkButtonClicked();
    void OnSaveButtonClicked();
    void OnCloseButtonClicked();

    bool InGame = false;
    platform::Ref<platform::Image> m_TopMaskLayer;
    platform::Ref<platform::CanvasGroup> m_MainBg, m_MoreBg, m_ResetBg;
    platform::Ref<LocalizationText> m_MainTitleText, m_MainDescText, m_GDPRText, m_CCPAText, m_COPPAText,
        m_StartGameButtonText, m_MoreButtonText;
    platform::Ref<platform::Toggle> m_GDPRToggle, m_CCPAToggle, m_COPPAToggle;
    platform::Ref<platform::Button> m_GDPRLinkButton, m_CCPALinkButton, m_COPPALinkButton, m_StartGameButton,
        m_MoreButton;
    platform::Ref<LocalizationText> m_MoreTitleText, m_MoreStartDescText, m_MoreDesc1Text, m_MoreDesc2Text,
        m_MoreDesc3Text, m_MoreFinalDescText, m_MoreBackButtonText;
    platform::Ref<platform::Button> m_MoreBackButton;
    platform::Ref<LocalizationText> m_ResetTitleText, m_ResetDescText, m_ResetGDPRText, m_ResetCCPAText,
        m_SaveButtonText, m_CloseButtonText;
    platform::Ref<platform::Toggle> m_ResetGDPRToggle, m_ResetCCPAToggle;
    platform::Ref<platform::Button> m_ResetGDPRLinkButton, m_ResetCCPALinkButton, m_SaveButton, m_CloseButton;

    // Run after the matching link opened; the game sets none.
    std::function<void()> m_OnGDPRLinkButtonClickedCallback, m_OnCCPALinkButtonClickedCallback,
        m_OnCOPPALinkButtonClickedCallback;
    // Run after the start button, whichever screen object pressed it; the game sets none.
    static inline std::function<void()> m_OnStartGameClickedCallback;

  protected:
    // The shipped template unless a path was set before the first opening.
    void OnInitSkinFront() override;
    // Binds the COPPA toggle to its handler.
    void OnInitSkin() override;

  private:
    void SetMainPage(bool isGetGdprConfig);
    void SetMorePage();
    void SetResetPage(bool isGetGdprConfig);
    // Slides `page` in from, or out to, its side (-1 left, 1 right) behind the touch blocker.
    void Slide(const platform::Ref<platform::CanvasGroup>& page, float side, bool in);
    void StopSlides();
    void SetBlocker(bool on);

    int slides_ = 0;
};
