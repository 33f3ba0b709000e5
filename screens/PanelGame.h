#pragma once

#include <any>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/VoidDelegate.h"
#include "framework/ui/PanelBase.h"
#include "platform/core/Vec.h"
#include "platform/render/Sprite.h"
#include "platform/routine/Routine.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "screens/StarBar.h"

class Bubble;
class ComboCtr;
class LaserCountDown;
class LocalizationText;
class SkillsCard;
struct GuideConfig;

namespace platform {
class Animator;
class BoxCollider2D;
class CanvasGroup;
class Image;
class RectTransform;
class SceneObject;
class Text;
class Toggle;
}  // namespace platform

// The full-screen panel in which every level is played. Shown, it lays out its two touch areas and
// hands them with the launcher points to the level controller, which builds and runs the level; from
// then on it only reacts to the bus: shots, score and stars, bubbles left, banners, the launcher's
// entry, the end-of-level effect, the level's tutorial dialog and the daily challenge's effects. Its
// own buttons open the settings and the go-home and restart confirmations, skip the victory animation
// and hurry the board in. It lives across restarts and next levels; every per-level reset comes
// through the bus. Main thread only.
class PanelGame : public PanelBase {
    // Declared first: the star elements below name its members.
    StarBar starBar_;

  public:
    // What the panel asks of parts built above or beside it, installed by them at start-up. An empty
    // member answers as noted.
    struct Services {
        std::function<int(int)> AddGoldLevelCount;  // adds gold, the new total; the gold added
        std::function<float()> BannerHeight;        // the adaptive banner's height; 0
        std::function<void()> ShowBanner;           // nothing
        std::function<void(bool won)> ShowInter;    // the end-of-level interstitial; nothing
        std::function<bool()> IsShowMoreGamesRed;   // the settings button's red dot; false
        // MapManager::GetPropSprite: the home map's icon of a booster flying to its button; the
        // booster's own icon (PropsConfig::Icon).
        std::function<platform::SpritePtr(int id)> GetPropSprite;
    };
    static void SetServices(Services services);
    static const Services& CurrentServices() { return ServicesNow(); }

    // Layout numbers: the aiming area's top inset grows with the canvas above 1366 by half the excess;
    // a banner of 72 or more lifts the area's bottom and the launcher by 40.
    static constexpr float kTouchTop = 121;
    static constexpr float kTouchTopFrom = 1366;
    static constexpr float kWideBanner = 72;
    static float TouchTopInset(float canvasHeight);
    static float TouchBottomInset(float bannerHeight) { return bannerHeight < kWideBanner ? 380 : 420; }
    static platform::Vec2 FortPosition(float bannerHeight) {
        return {0, bannerHeight < kWideBanner ? 270.f : 310.f};
    }
    // The shots at which the low-shots pulse switches on.
    static constexpr int kPulseShots = 5;
    static constexpr float duration = StarBar::kFlightSeconds;  // star flight and top-bar fade

    PanelGame();

    void OnInit(std::vector<std::any> args) override;
    void OnInitSkin() override;
    void OnShowed() override;
    void OnClick(platform::Transform& target) override;

    platform::SceneObject* GetCordonLine() const { return cordon.Get(); }
    static const char* BGMusic() { return "music.game.bg"; }
    void OpenSetting();
    void CloseSetting();

    bool isDailyChallenge = false;
    bool fortEnd = false;
    bool IsGuidShow = false;
    bool IsPropCancel = false;
    bool IsMaxLightProp = false;
    bool IsMaxRainbowProp = false;
    int& scoreLevel = starBar_.scoreLevel;
    bool isTaskTipsShowing = false;
    int targetCount = 0;
    int currentCount = 0;

    // Bound elements (see the template "Panel/PanelGame").
    platform::Ref<platform::CanvasGroup> TopBar;
    platform::Ref<platform::Text> TextRemain;
    platform::Ref<platform::Animator> TextRemainPulse;
    platform::Ref<platform::Text> TextScore;
    platform::Ref<platform::SceneObject> LoadPos, WaitPos, ShootAngle, trs_Fort, Btn_AddSpeed;
    platform::Ref<platform::BoxCollider2D> Touch, Shoot;
    platform::Ref<platform::Toggle>& StarTarget1 = starBar_.StarTarget1;
    platform::Ref<platform::Toggle>& StarTarget2 = starBar_.StarTarget2;
    platform::Ref<platform::Toggle>& StarTarget3 = starBar_.StarTarget3;
    platform::Ref<platform::SceneObject>& EFF_Battle_star_position1 = starBar_.EFF_Battle_star_position1;
    platform::Ref<platform::SceneObject>& EFF_Battle_star_position2 = starBar_.EFF_Battle_star_position2;
    platform::Ref<platform::SceneObject>& EFF_Battle_star_position3 = starBar_.EFF_Battle_star_position3;
    platform::Ref<platform::Image>& Slider_v = starBar_.Slider_v;
    platform::Ref<platform::SceneObject>& img_flyStar = starBar_.img_flyStar;
    platform::Ref<platform::Text> txt_Remaining, txt_Level, txt_GoldLevel;
    platform::Ref<platform::SceneObject> img_di_Icon, trs_ordinary, trs_Gold;
    platform::Ref<platform::SceneObject> trs_kunnan, trs_simple, trs_goldLevelTips, trs_remainingSteps;
    platform::Ref<platform::Text> txt_RemainingSteps;
    platform::Ref<LocalizationText> txt_BubblesLeft;
    platform::Ref<platform::SceneObject> SkipBG, Btn_Skip;
    platform::Ref<platform::SceneObject> trs_task_move;
    platform::Ref<platform::Image> img_task_icon;
    platform::Ref<platform::Text> txt_task_count;
    platform::Ref<platform::SceneObject> trs_jiesuan_eff, EFF_JieSuan_Win, EFF_JieSuan_Lose,
        EFF_Battle_launch;
    platform::Ref<platform::SceneObject> GuideClick, EFF_Shalou, EFF_DaoJiShi_321, Warning, cordon;
    platform::Ref<LaserCountDown> countDown;
    platform::Ref<platform::SceneObject> GameSettingGroup, Btn_SoundGame, Btn_MusicGame, Btn_ReStart;
    platform::Ref<platform::SceneObject> img_SettingRed, Btn_AddStep, Btn_ResidentAddProp;
    platform::Ref<platform::Text> txt_AddStepNum;  // the shots the button's video grants
    platform::Ref<platform::SceneObject> Btn_Bomb, Btn_Light, Btn_Rainbow, Btn_Fire, Btn_Frozen, Btn_Clock;

    // The marks of one prop button. Frozen and clock have no lock or hint, only light and rainbow an
    // unlimited mark.
    struct PropSlot {
        int id = 0;
        platform::Ref<platform::Image> badge;  // count badge
        platform::Ref<platform::Text> count;   // saved count
        platform::Ref<platform::Image> gray;   // grey cover of an unusable prop; its fill shows a charge
        platform::Ref<platform::SceneObject> add, lock, glow, hint, endless;
        platform::Ref<LocalizationText> hintText;  // names the level that unlocks it
    };
    // Bomb, light, rainbow, fire, frozen, clock.
    std::array<PropSlot, 6> props;
    // The slot of a prop id; null for any other.
    PropSlot* Prop(int id);
    platform::SceneObject* PropButton(int id) const;
    platform::Ref<platform::SceneObject> PropGroup, Btn_CancelProp, FlyPropLayer;
    // The pointing hand of the prop tutorials, its mask and its circular highlight.
    platform::Ref<platform::SceneObject> guide, guideHand, guide_mask_fire, Btn_round;
    platform::Ref<platform::Image> img_FireHand;

    // The lock covers and the tutorials' unlimited props; at set-up and each level start.
    void CheckPropLock();
    // Redraws the bar from the saved counts and the level's free charges.
    void RefreshProp();
    // Cancel button versus bar for a loaded prop (0: none).
    void ChangeProp(int id);
    // Pauses the level and opens the purchase of a prop.
    void BuyProp(int id);
    void ShowGuideForce(bool show, platform::SceneObject* target, bool mask);
    void FireGuide();
    // The bomb tutorial's step once its charge has arrived.
    void BombGuide(const GuideConfig& row);
    // The random prop of a rewarded video flies to its button.
    void AddProp();

    // The free charges' widgets: combo numbers flying to the fire (daily: clock) button, the skill
    // card, the drop effects with the bomb spark, the mystery props' flights.
    platform::Ref<ComboCtr> EFF_ShouJi_Combo_01;
    std::vector<platform::Ref<ComboCtr>> combos;  // the template first
    platform::Ref<ComboCtr> combo;                // the latest combo's
    platform::Tween tw;                           // the charge cover's fill
    bool isStop = false;                          // the charge is complete: no late fill
    platform::Ref<platform::SceneObject> icon_Bomb, icon_Fire, icon_Light, icon_Rainbow, trs_DropEffect_Group;
    platform::Ref<::SkillsCard> SkillsCard;

    // Fire (daily: clock) charge progress; the end of each prop-bar redraw.
    void UpdatePropPro();
    void RefreshCombo();
    void OnComboShow(platform::Vec3 target, std::function<void()> action);
    // A charge arrived: 1 bomb, 2 fire, 3 light, 4 rainbow, 5 frozen, 6 clock.
    void ReceiveProp(int kind);
    void ShowCard(bool show, int kind);
    // A mystery bubble's prop (1-4) flies to its button.
    void OnPropGet(Bubble* bubble, int kind);
    void PlayDropEffect(platform::Vec3 position, int bubbleId);
    // The charge spark of a big drop, to the bomb button.
    void FlyDropEffect(platform::Vec3 position);
    void OnDailyChallengePreloading();
    // The daily challenge's laser: gears turn and change colour, the laser appears 2 s later. A
    // routine for the panel to run; nothing starts it.
    platform::Routine SysDailyChallengShow();

    // How long a locked prop's hint stays.
    static constexpr double kHintSeconds = 1.5;

    // Star copies in flight.
    std::vector<platform::Ref<platform::SceneObject>>& stars = starBar_.stars;

  protected:
    // Cancels every registration on the bus.
    void OnDestroy() override;

  private:
    using Params = VoidDelegate::Params;
    static const Services& ServicesNow();

    void InitData();
    void BindPropBar();
    void BindWidgets();
    platform::Routine DropEffect(platform::Vec3 position, int bubbleId);
    // The charge's cover clears over a second.
    platform::Tween ClearCover(const platform::Ref<platform::Image>& cover);
    void AddEvent();
    void SettingColliderSize();
    void RefreshHud(const Params& args);
    void ScoreUpdate(const Params& args);
    void ResetStars();
    void FlyStar(int index) { starBar_.FlyStar(index, *this); }
    void ClearStarAni() { starBar_.ClearFlights(); }
    void RefreshRemainingBubbles(bool atOnce);
    void UpdateGoldLevel(const Params& args);
    void ShowStepRemaining(const Params& args);
    void DifficultyFly(const Params& args);
    void TaskProgress(const Params& args);
    void EndEffect(const Params& args);
    void Firework();
    void FortUpdate(const Params& args);
    void GuideShow();
    void EnterChallenge();
    void DailyChallengeTime();
    void DailyChallengeGuide(const Params& args);
    void ShowHidePro(bool fade);
    // Whether a button may act now: the skip and hurry buttons always, the add-steps button unless
    // the level restarts or ended, the rest only while the player may aim.
    bool ButtonAllowed(const std::string& name) const;
    void FlipSwitch(platform::SceneObject& button, bool sound);
    void OpenConfirm(int textKey, std::function<void()> confirm);
    void OpenGuideDialog(const GuideConfig& guide, std::vector<std::any> args);
    // The prop buttons' taps (true when `name` is one of them).
    bool PropClick(const std::string& name);
    void LoadProp(int id);
    void ShowPropHint(int id, int textKey, int guideType);
    void ClickBomb();
    void ClickLight(int id);
    void ClickFire();
    void AddSteps();
    void ResidentAddProp();
    void Register(std::string_view name, std::function<void(const Params&)> handler);
    platform::Vec3 WorldOf(const platform::SceneObject* object) const;
    // The integer a counter shows (0 when it shows none).
    static int Shown(const platform::Text* text);
    // A counter's text counts from what it shows to `to` over `seconds`.
    void CountTo(platform::Text* text, int to, float seconds, platform::Tween& handle);

    std::vector<std::string> registered_;
    platform::Tween scoreTween_, remainingTween_, taskTw, taskMove_, topBarTween_;
    platform::TimerHandle _disposable, taskHide_;
    std::array<platform::TimerHandle, 4> hintHide_;
};
