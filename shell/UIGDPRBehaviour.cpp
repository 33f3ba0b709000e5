/*
 * Shows the privacy choices on one panel with three pages: the main page before play, a "more"
 * page reached from it, and a reset page used during the game. Panel builds the single hidden
 * instance, and InitData then fills the pages, picks the one to show and activates the panel. The
 * ad network's privacy flags are the only store of the choices: the toggles are loaded from them
 * on opening and written back by the start or save button. Clicks arrive at OnClick by object
 * name, and page changes run as tweens behind a click blocker, counted in slides_.
 */
#include "shell/UIGDPRBehaviour.h"

#include <any>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/analytics/DotManager.h"
#include "data/backend/Config.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/ProfileMgr.h"
#include "framework/text/LocalizationText.h"
#include "framework/ui/LayerMgr.h"
#include "platform/android/AndroidDevice.h"
#include "platform/sdk/AdPrivacy.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

using platform::CanvasGroup;
using platform::Ref;
using platform::Vec2;

namespace {

// Text keys in page order: 1215 to 1221 belong to the main page, 1222 to 1228 to the "more" page
// and 1229 to 1234 to the reset page.
constexpr int kMainTitle = 1215;
constexpr int kMainDesc = 1216;
constexpr int kGdpr = 1217;
constexpr int kCcpa = 1218;
constexpr int kCoppa = 1219;
constexpr int kStartGame = 1220;
constexpr int kMore = 1221;
constexpr int kMoreTitle = 1222;
constexpr int kMoreStartDesc = 1223;
constexpr int kMoreDesc1 = 1224;
constexpr int kMoreDesc2 = 1225;
constexpr int kMoreDesc3 = 1226;
constexpr int kMoreFinalDesc = 1227;
constexpr int kMoreBack = 1228;
constexpr int kResetTitle = 1229;
constexpr int kResetDesc = 1230;
constexpr int kResetGdpr = 1231;
constexpr int kResetCcpa = 1232;
constexpr int kSave = 1233;
constexpr int kClose = 1234;

// The main page slides on the left, the "more" page on the right.
constexpr float kMainSide = -1;
// Slide multiplies this sign by kSlideDistance to get the position at which a page waits out of
// view.
constexpr float kMoreSide = 1;

// Holds the one panel; while the reference is empty, Panel builds a new one.
Ref<UIGDPRBehaviour>& Instance() {
    static Ref<UIGDPRBehaviour> instance;
    return instance;
}

void SetText(const Ref<LocalizationText>& text, int key, std::vector<std::any> params = {}) {
    if (text) text->SetText(key, std::move(params));
}

// Set silently, so that loading the stored choices does not look like a change by the player; the
// main page therefore calls the age toggle's handler itself.
void SetChoice(const Ref<platform::Toggle>& toggle, bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
}

// Rebuilt at once because the texts have just changed, and the layout has to fit their new sizes
// before the page is seen.
void Rebuild(const Ref<CanvasGroup>& page) {
    if (auto* rect = page ? page->GetComponent<platform::RectTransform>() : nullptr)
        platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void SetPageActive(const Ref<CanvasGroup>& page, bool active) {
    if (page) page->gameObject().SetActive(active);
}

// The choices as the ad network's flags hold them; a flag never set shows `unset`.
struct Choices {
    // True means a ticked toggle, so ccpa and coppa hold the opposite of the flags they come from.
    bool gdpr, ccpa, coppa;
};
Choices ReadChoices(bool unset) {
    platform::AdPrivacy& flags = platform::AdPrivacy::Current();
    // A do-not-sell flag set to true gives ccpa false, an unticked toggle. If that flag was never
    // set and unset is true, the toggle shows ticked, although nothing has been stored yet.
    return {flags.IsUserConsentSet() ? flags.HasUserConsent() : unset,
            flags.IsDoNotSellSet() ? !flags.IsDoNotSell() : unset,
            flags.IsAgeRestrictedUserSet() ? !flags.IsAgeRestrictedUser() : unset};
}

void OpenPrivacyPolicy() {
    platform::AndroidDevice::Current().links().Open(Config::Current().ysxy);
}

void Run(const std::function<void()>& callback) {
    if (callback) callback();
}

}  // namespace

// Returns the panel still hidden when it has just been built; InitData has to follow to fill and
// show it. InitData calls Init again, so Init must bear being repeated.
UIGDPRBehaviour& UIGDPRBehaviour::Panel() {
    Ref<UIGDPRBehaviour>& instance = Instance();
    if (!instance) {
        platform::SceneObject* object = platform::SceneObject::Create("UIGDPRPanel");
        instance = object->AddComponent<UIGDPRBehaviour>();
        instance->Init();
        // Above every dialog: the settings dialog opens it over itself.
        LayerMgr::GetInstance().SetLayer(*object, LayerType::Notice);
        object->transform().SetLocalPosition({});
        object->transform().SetLocalScale(1);
        object->SetActive(false);
    }
    return *instance;
}

// Registers each member with its field name and the name of the skin object it is to be filled
// from. The names are plain strings, so an object renamed in the skin has to be renamed here as
// well.
UIGDPRBehaviour::UIGDPRBehaviour() {
    dynamicLoad.Field(m_TopMaskLayer, "m_TopMaskLayer", "TopMaskLayer");
    for (auto [member, name] : std::initializer_list<std::pair<Ref<CanvasGroup>*, const char*>>{
             {&m_MainBg, "MainBg"}, {&m_MoreBg, "MoreBg"}, {&m_ResetBg, "ResetBg"}}) {
        // The pair holds a pointer to the member, so the member itself is registered although the
        // loop copies the pair.
        dynamicLoad.Field(*member, std::string("m_") + name, name);
    }
    for (auto [member, name] : std::initializer_list<std::pair<Ref<LocalizationText>*, const char*>>{
             {&m_MainTitleText, "MainTitleText"},
             {&m_MainDescText, "MainDescText"},
             {&m_GDPRText, "GDPRText"},
             {&m_CCPAText, "CCPAText"},
             {&m_COPPAText, "COPPAText"},
             {&m_StartGameButtonText, "StartGameButtonText"},
             {&m_MoreButtonText, "MoreButtonText"},
             {&m_MoreTitleText, "MoreTitleText"},
             {&m_MoreStartDescText, "MoreStartDescText"},
             {&m_MoreDesc1Text, "MoreDesc1Text"},
             {&m_MoreDesc2Text, "MoreDesc2Text"},
             {&m_MoreDesc3Text, "MoreDesc3Text"},
             {&m_MoreFinalDescText, "MoreFinalDescText"},
             {&m_MoreBackButtonText, "MoreBackButtonText"},
             {&m_ResetTitleText, "ResetTitleText"},
             {&m_ResetDescText, "ResetDescText"},
             {&m_ResetGDPRText, "ResetGDPRText"},
             {&m_ResetCCPAText, "ResetCCPAText"},
             {&m_SaveButtonText, "SaveButtonText"},
             {&m_CloseButtonText, "CloseButtonText"}}) {
        dynamicLoad.Field(*member, std::string("m_") + name, name);
    }
    for (auto [member, name] : std::initializer_list<std::pair<Ref<platform::Toggle>*, const char*>>{
             {&m_GDPRToggle, "GDPRToggle"},
             {&m_CCPAToggle, "CCPAToggle"},
             {&m_COPPAToggle, "COPPAToggle"},
             {&m_ResetGDPRToggle, "ResetGDPRToggle"},
             {&m_ResetCCPAToggle, "ResetCCPAToggle"}}) {
        dynamicLoad.Field(*member, std::string("m_") + name, name);
    }
    // Buttons are "Btn_" objects, which route their clicks to OnClick.
    for (auto [member, name, object] :
         std::initializer_list<std::tuple<Ref<platform::Button>*, const char*, const char*>>{
             {&m_GDPRLinkButton, "m_GDPRLinkButton", "Btn_GDPRLink"},
             {&m_CCPALinkButton, "m_CCPALinkButton", "Btn_CCPALink"},
             {&m_COPPALinkButton, "m_COPPALinkButton", "Btn_COPPALink"},
             {&m_StartGameButton, "m_StartGameButton", "Btn_StartGame"},
             {&m_MoreButton, "m_MoreButton", "Btn_More"},
             {&m_MoreBackButton, "m_MoreBackButton", "Btn_MoreBack"},
             {&m_ResetGDPRLinkButton, "m_ResetGDPRLinkButton", "Btn_ResetGDPRLink"},
             {&m_ResetCCPALinkButton, "m_ResetCCPALinkButton", "Btn_ResetCCPALink"},
             {&m_SaveButton, "m_SaveButton", "Btn_ResetSave"},
             {&m_CloseButton, "m_CloseButton", "Btn_ResetClose"}}) {
        // These object names are the ones OnClick compares, so a name changed here must change
        // there too. They do not follow from the field names, which is why all three values are
        // listed.
        dynamicLoad.Field(*member, name, object);
    }
}

void UIGDPRBehaviour::OnInitSkinFront() {
    // A path set beforehand is kept; the template is only the default.
    if (skinPath().empty()) SetMainSkinPath(kTemplate);
}

void UIGDPRBehaviour::OnInitSkin() {
    // The base step comes before the toggle is tested, and the listener is added only if the
    // toggle is there.
    ViewBase::OnInitSkin();
    if (m_COPPAToggle)
        m_COPPAToggle->onValueChanged.AddListener(*this, [this](bool on) { OnCOPPAToggleChanged(on); });
}

bool UIGDPRBehaviour::isOpen() const {
    return gameObject().activeSelf();
}

// One page change starts two slides, so this stays true until the second of them has ended.
bool UIGDPRBehaviour::isSliding() const {
    return slides_ > 0;
}

// Prepares the panel afresh on each opening, whatever page it was left on. With inGame false the
// main page is shown, with true the reset page. isGetGdprConfig is the state shown for choices
// that were never stored.
void UIGDPRBehaviour::InitData(bool inGame, bool isGetGdprConfig) {
    Init();
    gameObject().SetActive(true);
    // Running slides are stopped before the pages are set up; otherwise their next step would
    // overwrite the alpha and position given below.
    StopSlides();
    // Set before the page methods run, since they read it to decide which page is visible.
    InGame = inGame;
    SetMainPage(isGetGdprConfig);
    SetMorePage();
    SetResetPage(isGetGdprConfig);
    if (!inGame) DotManager::Instance().sendEvent("gdpr_open", DottingType::Tga);
}

void UIGDPRBehaviour::SetMainPage(bool isGetGdprConfig) {
    const std::string& product = Config::Current().appName;
    // The product name fills the parameters of the texts: one in the title, three in the
    // description and one in the age text. The numbers have to agree with the texts.
    SetText(m_MainTitleText, kMainTitle, {product});
    SetText(m_MainDescText, kMainDesc, {product, product, product});
    SetText(m_GDPRText, kGdpr);
    SetText(m_CCPAText, kCcpa);
    SetText(m_COPPAText, kCoppa, {product});
    SetText(m_StartGameButtonText, kStartGame);
    SetText(m_MoreButtonText, kMore);
    const Choices choices = ReadChoices(isGetGdprConfig);
    SetChoice(m_GDPRToggle, choices.gdpr);
    SetChoice(m_CCPAToggle, choices.ccpa);
    SetChoice(m_COPPAToggle, choices.coppa);
    // Setting the choice counts as a change: the start button follows it from the first frame.
    if (m_COPPAToggle) OnCOPPAToggleChanged(choices.coppa);
    Rebuild(m_MainBg);
    // Undoes an earlier slide to the "more" page, which leaves this page transparent and shifted
    // to the left.
    if (m_MainBg) {
        m_MainBg->SetAlpha(1);
        if (auto* rect = m_MainBg->GetComponent<platform::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    }
    // The reset page is switched by the opposite condition, so one of the two is shown and the
    // other hidden.
    SetPageActive(m_MainBg, !InGame);
}

void UIGDPRBehaviour::SetMorePage() {
    SetText(m_MoreTitleText, kMoreTitle, {Config::Current().appName});
    SetText(m_MoreStartDescText, kMoreStartDesc);
    SetText(m_MoreDesc1Text, kMoreDesc1);
    SetText(m_MoreDesc2Text, kMoreDesc2);
    SetText(m_MoreDesc3Text, kMoreDesc3);
    SetText(m_MoreFinalDescText, kMoreFinalDesc);
    SetText(m_MoreBackButtonText, kMoreBack);
    Rebuild(m_MoreBg);
    // Hidden until Slide brings it in; its alpha and position need no reset here because Slide
    // sets both at its start.
    SetPageActive(m_MoreBg, false);
}

void UIGDPRBehaviour::SetResetPage(bool isGetGdprConfig) {
    SetText(m_ResetTitleText, kResetTitle);
    SetText(m_ResetDescText, kResetDesc);
    SetText(m_ResetGDPRText, kResetGdpr);
    SetText(m_ResetCCPAText, kResetCcpa);
    SetText(m_SaveButtonText, kSave);
    SetText(m_CloseButtonText, kClose);
    // The age choice is read as well but not used, as this page has toggles for consent and sale
    // only.
    const Choices choices = ReadChoices(isGetGdprConfig);
    SetChoice(m_ResetGDPRToggle, choices.gdpr);
    SetChoice(m_ResetCCPAToggle, choices.ccpa);
    Rebuild(m_ResetBg);
    SetPageActive(m_ResetBg, InGame);
    if (InGame && m_ResetBg) {
        if (auto* rect = m_ResetBg->GetComponent<platform::RectTransform>())
            rect->SetAnchoredPosition({0, 0});
    }
}

// Only hides the panel; the object stays for the next opening, and toggles changed but not saved
// are overwritten then from the flags.
void UIGDPRBehaviour::CloseGDPR() {
    gameObject().SetActive(false);
}

void UIGDPRBehaviour::OnClick(platform::Transform& target) {
    ViewBase::OnClick(target);
    // A click judged too fast after another ends here, before any button is handled, so a quick
    // double press cannot start two actions.
    if (MyUtilities::IsFastClick()) return;
    const std::string& name = target.gameObject().name();
    if (name == "Btn_GDPRLink") {
        OnGDPRLinkButtonClicked();
    } else if (name == "Btn_CCPALink") {
        OnCCPALinkButtonClicked();
    } else if (name == "Btn_COPPALink") {
        OnCOPPALinkButtonClicked();
    } else if (name == "Btn_StartGame") {
        OnStartGameButtonClicked();
    } else if (name == "Btn_More") {
        OnMoreButtonClicked();
    } else if (name == "Btn_MoreBack") {
        OnMoreBackButtonClicked();
    } else if (name == "Btn_ResetGDPRLink") {
        OnResetGDPRLinkButtonClicked();
    } else if (name == "Btn_ResetCCPALink") {
        OnResetCCPALinkButtonClicked();
    } else if (name == "Btn_ResetSave") {
        OnSaveButtonClicked();
    } else if (name == "Btn_ResetClose") {
        OnCloseButtonClicked();
    }
}

// The three link buttons of the main page open the same address and differ only in the callback
// that runs afterwards; an empty callback is skipped.
void UIGDPRBehaviour::OnGDPRLinkButtonClicked() {
    OpenPrivacyPolicy();
    Run(m_OnGDPRLinkButtonClickedCallback);
}

void UIGDPRBehaviour::OnCCPALinkButtonClicked() {
    OpenPrivacyPolicy();
    Run(m_OnCCPALinkButtonClickedCallback);
}

void UIGDPRBehaviour::OnCOPPALinkButtonClicked() {
    OpenPrivacyPolicy();
    Run(m_OnCOPPALinkButtonClickedCallback);
}

// The game can be started from the main page only while the age toggle is ticked.
void UIGDPRBehaviour::OnCOPPAToggleChanged(bool on) {
    if (m_StartGameButton) m_StartGameButton->SetInteractable(on);
}

// Stores the choices, then lets the game go on. The flags and the profile mark are written before
// the message is sent, so whoever receives it finds them in place. The callback runs once the
// panel is already hidden.
void UIGDPRBehaviour::OnStartGameButtonClicked() {
    platform::AdPrivacy& flags = platform::AdPrivacy::Current();
    // A toggle missing from the skin leaves its flag as it was. A ticked sale toggle stores
    // do-not-sell as false, and a ticked age toggle stores age-restricted as false, the inverse of
    // what ReadChoices does.
    if (m_GDPRToggle) flags.SetHasUserConsent(m_GDPRToggle->isOn());
    if (m_CCPAToggle) flags.SetDoNotSell(!m_CCPAToggle->isOn());
    if (m_COPPAToggle) flags.SetIsAgeRestrictedUser(!m_COPPAToggle->isOn());
    ProfileMgr::SetIsOpenGdpr(true);
    // The loading screen's bar runs on.
    MsgDispatcher::SendMsg(nullptr, MsgName::INIT_GDPR_SHOW, {false});
    CloseGDPR();
    Run(m_OnStartGameClickedCallback);
    DotManager::Instance().sendEvent("gdpr_startgame", DottingType::Tga);
}

// The main page leaves to the left while the "more" page comes in from the right; the way back
// runs both in reverse.
void UIGDPRBehaviour::OnMoreButtonClicked() {
    Slide(m_MainBg, kMainSide, false);
    Slide(m_MoreBg, kMoreSide, true);
}

void UIGDPRBehaviour::OnMoreBackButtonClicked() {
    Slide(m_MainBg, kMainSide, true);
    Slide(m_MoreBg, kMoreSide, false);
}

void UIGDPRBehaviour::OnResetGDPRLinkButtonClicked() {
    OpenPrivacyPolicy();
}

void UIGDPRBehaviour::OnResetCCPALinkButtonClicked() {
    OpenPrivacyPolicy();
}

// Writes the two choices this page offers and leaves the age flag alone. Unlike the start button
// it sends no message and no event, since the game is already running.
void UIGDPRBehaviour::OnSaveButtonClicked() {
    platform::AdPrivacy& flags = platform::AdPrivacy::Current();
    if (m_ResetGDPRToggle) flags.SetHasUserConsent(m_ResetGDPRToggle->isOn());
    if (m_ResetCCPAToggle) flags.SetDoNotSell(!m_ResetCCPAToggle->isOn());
    CloseGDPR();
}

// Leaves without writing the flags, so the changes on the page are dropped.
void UIGDPRBehaviour::OnCloseButtonClicked() {
    CloseGDPR();
}

// While it is a raycast target, the mask takes the clicks meant for the buttons beneath it.
void UIGDPRBehaviour::SetBlocker(bool on) {
    if (m_TopMaskLayer) m_TopMaskLayer->SetRaycastTarget(on);
}

// Each slide has two tweens on different targets, the alpha on the group and the position on its
// rect, so both targets have to be cleared. The count is then zeroed by hand, so it does not
// depend on completions of the stopped tweens.
void UIGDPRBehaviour::StopSlides() {
    for (const Ref<CanvasGroup>& page : {m_MainBg, m_MoreBg}) {
        if (!page) continue;
        platform::Tween::KillTweensOf(*page);
        if (auto* rect = page->GetComponent<platform::RectTransform>()) platform::Tween::KillTweensOf(*rect);
    }
    slides_ = 0;
    SetBlocker(false);
}

// Moves one page in or out, fading it on the way. With side -1, coming in runs from
// -kSlideDistance to 0 and alpha 0 to 1; going out runs from 0 to -kSlideDistance and alpha 1 to
// 0.
void UIGDPRBehaviour::Slide(const Ref<CanvasGroup>& page, float side, bool in) {
    auto* rect = page ? page->GetComponent<platform::RectTransform>() : nullptr;
    // Left before the count is raised: a page that cannot slide would never lower it again, and
    // the blocker would stay on.
    if (!rect) return;
    ++slides_;
    SetBlocker(true);
    // Needed for a page coming in, which is still hidden; one going out is already active.
    page->gameObject().SetActive(true);
    const Vec2 aside{side * kSlideDistance, 0};
    page->SetAlpha(in ? 0.0f : 1.0f);
    rect->SetAnchoredPosition(in ? aside : Vec2{0, 0});
    platform::Tween::To<float>(
        *page, [group = page] { return group ? group->alpha() : 0.0f; },
        [group = page](float alpha) {
            if (group) group->SetAlpha(alpha);
        },
        in ? 1.0f : 0.0f, kSlideSeconds);
    // Only this tween carries a completion step, so each slide lowers the count once; both tweens
    // last kSlideSeconds.
    platform::Tween::To<Vec2>(
        *rect, [rect] { return rect->anchoredPosition(); },
        [rect](Vec2 position) { rect->SetAnchoredPosition(position); }, in ? Vec2{0, 0} : aside,
        kSlideSeconds)
        .BindTo(*this)
        .OnComplete([this, page, in] {
            // A page that has left is switched off only at the end, so it stays visible while it
            // fades.
            if (!in) SetPageActive(page, false);
            // The first slide to end takes the count from 2 to 1 and the blocker stays; the second
            // brings it to 0 and frees the buttons.
            if (--slides_ == 0) SetBlocker(false);
        });
}
