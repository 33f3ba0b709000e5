/*
 * Runs the in-level screen: it binds the skin's elements, lays out the touch area, hands the board
 * its positions and turns game messages into changes on screen. InitData picks the level and
 * registers the handlers, and OnShowed then starts the play controller once the layout is final.
 * After that control arrives in two ways, as messages through the handlers of AddEvent and as taps
 * through OnClick. Running counts are kept in tween handles that are killed before a new value is
 * written, and flags such as IsGuidShow hold a tutorial to one show until ResetStars clears them.
 */
#include "screens/PanelGame.h"

#include <algorithm>
#include <charconv>

#include "board/BoardSource.h"
#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "board/IBubbleBoard.h"
#include "board/MapData.h"
#include "board/PlayStatus.h"
#include "board/kinds/KindSupport.h"
#include "data/analytics/DotManager.h"
#include "data/backend/CommConfigBean.h"
#include "data/player/DataManager.h"
#include "data/tables/GuideConfig.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/CallIfSet.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/ServiceSlot.h"
#include "framework/text/LocalizationText.h"
#include "framework/ui/CounterText.h"
#include "framework/ui/DialogMgr.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ColorText.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "play/BGManager.h"
#include "play/GamePlayCtr.h"
#include "play/GameSceneController.h"
#include "screens/GameFlyPropGroup.h"
#include "screens/GuideManager.h"
#include "screens/LaserCountDown.h"

using platform::SceneObject;

namespace {

using Slot = ServiceSlot<PanelGame::Services>;

bool IsGoldLevel() {
    return BoardSource::Current().IsChallengedGoldLevel();
}

void SetText(const platform::Ref<platform::Text>& text, int value) {
    if (text) ShowCount(*text, value);
}

constexpr platform::Color kWhite{1, 1, 1, 1};
constexpr int kTextHomeLevel = 1073;
constexpr int kTextHomeDaily = 1308;
constexpr int kTextRestart = 1074;
constexpr int kTextMovesLeft = 1120;
constexpr int kTextChallengeGuide = 1289;

}  // namespace

// The services are a set of callbacks, and one of them may be unset. Callers therefore test a
// callback or go through CallIfSet before using it.
void PanelGame::SetServices(Services services) {
    Slot::Set(std::move(services));
}

const PanelGame::Services& PanelGame::ServicesNow() {
    return Slot::Get();
}

// Half of the canvas height beyond kTouchTopFrom is added to the fixed inset: a canvas 100 taller
// than that limit gets kTouchTop + 50, and one at or below the limit gets kTouchTop itself.
float PanelGame::TouchTopInset(float canvasHeight) {
    return kTouchTop + std::max(0.f, canvasHeight - kTouchTopFrom) * 0.5f;
}

PanelGame::PanelGame() {
    dynamicLoad.Field(TopBar, "TopBar");
    dynamicLoad.Field(TextRemain, "TextRemain");
    dynamicLoad.Field(TextRemainPulse, "TextRemainPulse", "TextRemain");
    dynamicLoad.Field(TextScore, "TextScore");
    dynamicLoad.Field(LoadPos, "LoadPos");
    dynamicLoad.Field(WaitPos, "WaitPos");
    dynamicLoad.Field(Touch, "Touch");
    dynamicLoad.Field(Shoot, "Shoot");
    dynamicLoad.Field(ShootAngle, "ShootAngle");
    dynamicLoad.Field(trs_Fort, "trs_Fort");
    dynamicLoad.Field(Btn_AddSpeed, "Btn_AddSpeed");
    dynamicLoad.Field(StarTarget1, "StarTarget1");
    dynamicLoad.Field(StarTarget2, "StarTarget2");
    dynamicLoad.Field(StarTarget3, "StarTarget3");
    dynamicLoad.Field(EFF_Battle_star_position1, "EFF_Battle_star_position1");
    dynamicLoad.Field(EFF_Battle_star_position2, "EFF_Battle_star_position2");
    dynamicLoad.Field(EFF_Battle_star_position3, "EFF_Battle_star_position3");
    dynamicLoad.Field(Slider_v, "Slider_v");
    dynamicLoad.Field(img_flyStar, "img_flyStar");
    dynamicLoad.Field(txt_Remaining, "txt_Remaining");
    dynamicLoad.Field(txt_Level, "txt_Level");
    dynamicLoad.Field(img_di_Icon, "img_di_Icon");
    dynamicLoad.Field(trs_ordinary, "trs_ordinary");
    dynamicLoad.Field(trs_Gold, "trs_Gold");
    dynamicLoad.Field(txt_GoldLevel, "txt_GoldLevel");
    dynamicLoad.Field(trs_kunnan, "trs_kunnan");
    dynamicLoad.Field(trs_simple, "trs_simple");
    dynamicLoad.Field(trs_goldLevelTips, "trs_goldLevelTips");
    dynamicLoad.Field(trs_remainingSteps, "trs_remainingSteps");
    dynamicLoad.Field(txt_RemainingSteps, "txt_RemainingSteps");
    dynamicLoad.Field(txt_BubblesLeft, "txt_BubblesLeft");
    dynamicLoad.Field(SkipBG, "SkipBG");
    dynamicLoad.Field(Btn_Skip, "Btn_Skip");
    dynamicLoad.Field(trs_task_move, "trs_task_move");
    dynamicLoad.Field(img_task_icon, "img_task_icon");
    dynamicLoad.Field(txt_task_count, "txt_task_count");
    dynamicLoad.Field(trs_jiesuan_eff, "trs_jiesuan_eff");
    dynamicLoad.Field(EFF_JieSuan_Win, "EFF_JieSuan_Win");
    dynamicLoad.Field(EFF_JieSuan_Lose, "EFF_JieSuan_Lose");
    dynamicLoad.Field(EFF_Battle_launch, "EFF_Battle_launch");
    dynamicLoad.Field(GuideClick, "GuideClick");
    dynamicLoad.Field(EFF_Shalou, "EFF_Shalou");
    dynamicLoad.Field(EFF_DaoJiShi_321, "EFF_DaoJiShi_321");
    dynamicLoad.Field(Warning, "Warning");
    dynamicLoad.Field(cordon, "cordon");
    dynamicLoad.Field(countDown, "countDown");
    dynamicLoad.Field(GameSettingGroup, "GameSettingGroup");
    dynamicLoad.Field(Btn_SoundGame, "Btn_SoundGame");
    dynamicLoad.Field(Btn_MusicGame, "Btn_MusicGame");
    dynamicLoad.Field(Btn_ReStart, "Btn_ReStart");
    dynamicLoad.Field(img_SettingRed, "img_SettingRed");
    dynamicLoad.Field(Btn_AddStep, "Btn_AddStep");
    dynamicLoad.Field(txt_AddStepNum, "txt_AddStepNum");
    dynamicLoad.Field(Btn_ResidentAddProp, "Btn_ResidentAddProp");
    dynamicLoad.Field(Btn_Bomb, "Btn_Bomb");
    dynamicLoad.Field(Btn_Light, "Btn_Light");
    dynamicLoad.Field(Btn_Rainbow, "Btn_Rainbow");
    dynamicLoad.Field(Btn_Fire, "Btn_Fire");
    dynamicLoad.Field(Btn_Frozen, "Btn_Frozen");
    dynamicLoad.Field(Btn_Clock, "Btn_Clock");
    // The label states what AddSteps grants.
    if (txt_AddStepNum) txt_AddStepNum->SetText("+" + std::to_string(GameSetting::Ins().BuyStepByRVNum));
    BindPropBar();
    BindWidgets();
}

void PanelGame::OnInit(std::vector<std::any> args) {
    PanelBase::OnInit(std::move(args));
    InitData();
}

void PanelGame::OnInitSkin() {
    PanelBase::OnInitSkin();
    if (auto* rect = skin() ? skin()->GetComponent<platform::RectTransform>() : nullptr) {
        // Centred on the canvas at its capped size.
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        // With both anchors on one point, the size delta is the skin's full size and not an
        // addition to its parent's.
        rect->SetSizeDelta(CanvasSizeDelta());
    }
}

void PanelGame::InitData() {
    const auto& args = panelArgs();
    if (!args.empty()) {
        // Argument 0 is the level and argument 1 is 1 for the daily challenge. If the level is
        // missing the current one stays; with no arguments at all, both values are left as they
        // are.
        GlobalData::CurrentLevel = ArgOr<int>(args, 0, GlobalData::CurrentLevel);
        isDailyChallenge = ArgOr<int>(args, 1) == 1;
    }
    const Services& services = ServicesNow();
    CallIfSet(services.ShowBanner);
    DotManager::Instance().TimeEvent("game_page_show");
    AddEvent();
    IsGuidShow = false;
    IsPropCancel = false;
    // CheckGuide reads GlobalData::CurrentLevel, so it has to come after the level has been taken
    // from the arguments.
    GuideManager::Instance().CheckGuide();
    CheckPropLock();
    if (ShootAngle) {
        if (auto* rect = ShootAngle->GetComponent<platform::RectTransform>())
            rect->SetAnchoredPosition({155, GlobalData::IsLongScreen ? 360.f : 330.f});
    }
    BGManager::Instance().EnterGameChangeBg(true);
    if (Btn_Skip) {
        // The skip button is given the size of the whole canvas, so a tap does not have to hit a
        // small target.
        if (auto* rect = Btn_Skip->GetComponent<platform::RectTransform>())
            rect->SetSizeDelta(CanvasSizeDelta());
    }
    // These elements start hidden and are brought up later by a message or a game event, so the
    // state saved in the skin does not matter.
    for (const auto* hidden : {&trs_remainingSteps, &GameSettingGroup, &img_flyStar, &trs_jiesuan_eff,
                               &EFF_JieSuan_Win, &EFF_JieSuan_Lose, &guide, &Btn_round, &GuideClick,
                               &EFF_Shalou, &EFF_DaoJiShi_321, &Warning, &Btn_AddStep}) {
        ComponentEx::SetActive(*hidden, false);
    }
    for (const PropSlot& slot : props) ComponentEx::SetActive(slot.hint, false);
    if (EFF_ShouJi_Combo_01) combos.push_back(EFF_ShouJi_Combo_01);
    ComponentEx::SetActive(Btn_ReStart, !isDailyChallenge);
    if (FlyPropLayer) {
        auto* group = FlyPropLayer->AddComponent<GameFlyPropGroup>();
        // The order bomb, fire, light, rainbow is the one the group keeps its targets in. It
        // differs from the order of the button array in FortUpdate.
        group->SetBtnPos(Btn_Bomb.Get(), Btn_Fire.Get(), Btn_Light.Get(), Btn_Rainbow.Get());
    }
    const auto& red = services.IsShowMoreGamesRed;
    ComponentEx::SetActive(img_SettingRed, red && red());
}

// Remembers each name as its own string next to the registration, so that OnDestroy can cancel
// exactly what was registered. A handler added without this method would not be cancelled there.
void PanelGame::Register(std::string_view name, std::function<void(const Params&)> handler) {
    MsgDispatcher::RegisterMsg(this, name, std::move(handler));
    registered_.emplace_back(name);
}

// The handlers capture this panel, which is why they must be cancelled when it goes. They read
// their arguments through ArgOr, so the position and type of each argument are a contract with the
// sender.
void PanelGame::AddEvent() {
    const auto nothing = [](const Params&) {};
    Register(MsgName::REFRESHUD, [this](const Params& a) { RefreshHud(a); });
    Register(MsgName::MSG_SCORE_UPDATE, [this](const Params& a) { ScoreUpdate(a); });
    Register(MsgName::MSG_GAME_PROP, [this](const Params&) { RefreshProp(); });
    Register(MsgName::MSG_CHANGEPROP, [this](const Params& a) { ChangeProp(ArgOr<int>(a, 0)); });
    Register(MsgName::MSG_PROP_GET, [this](const Params& a) { ReceiveProp(ArgOr<int>(a, 0)); });
    Register(MsgName::MSG_GUIDE_SHOW, [this](const Params&) { GuideShow(); });
    Register(MsgName::MSG_FORT_UPDATE, [this](const Params& a) { FortUpdate(a); });
    Register(MsgName::MSG_SHOW_SKILLSCARD,
             [this](const Params& a) { ShowCard(ArgOr<bool>(a, 0), ArgOr<int>(a, 1)); });
    Register(MsgName::MSG_SHOWSHOOTEFFECT, [this](const Params& a) {
        ComponentEx::SetActive(EFF_Battle_launch, ArgOr<bool>(a, 0));
        // With guideprogram on, GuideShow marks the light button with a glow in place of a dialog.
        // This message puts the glow out, whichever value it carries.
        if (!DataManager::CommConfig().guideprogram) return;
        ComponentEx::SetActive(Prop(GlobalData::PropLight)->glow, false);
        ComponentEx::SetActive(Prop(GlobalData::PropRainbow)->glow, false);
    });
    Register(MsgName::MSG_SPIT_FIREWORK, [this](const Params&) { Firework(); });
    Register(MsgName::MSG_SHOW_NOSTEP,
             [this](const Params& a) { ComponentEx::SetActive(Btn_AddStep, ArgOr<bool>(a, 0)); });
    Register(MsgName::MSG_DIFFICULTY_FLY, [this](const Params& a) { DifficultyFly(a); });
    Register(MsgName::MSG_FIRE_GUIDE, [this](const Params&) { FireGuide(); });
    Register(MsgName::MSG_SHOW_HIDE_PRO, [this](const Params& a) { ShowHidePro(ArgOr<bool>(a, 0)); });
    Register(MsgName::MSG_SHOW_SKIP,
             [this](const Params& a) { ComponentEx::SetActive(SkipBG, ArgOr<bool>(a, 0)); });
    Register(MsgName::MSG_SHOW_STEP_REMAINING, [this](const Params& a) { ShowStepRemaining(a); });
    Register(MsgName::MSG_UPDATE_REMAINING_BUBBLE_COUNT,
             [this](const Params& a) { RefreshRemainingBubbles(ArgOr<bool>(a, 0)); });
    Register(MsgName::MSG_ENTER_CHALLENGE, [this](const Params&) { EnterChallenge(); });
    Register(MsgName::MSG_UPDATE_GOLD_LEVEL, [this](const Params& a) { UpdateGoldLevel(a); });
    Register(MsgName::PLAY_DROP_EFFECT,
             [this](const Params& a) { PlayDropEffect(ArgOr<platform::Vec3>(a, 0), ArgOr<int>(a, 1)); });
    Register(MsgName::SHOW_EXIT_DIALOG, [this](const Params&) { CloseSetting(); });
    Register(MsgName::CLEAR_STAR_ANI, [this](const Params&) { ClearStarAni(); });
    Register(MsgName::GAME_TASK_PRO_UPDATE, [this](const Params& a) { TaskProgress(a); });
    Register(MsgName::MSG_GAME_COMBO, [this](const Params&) { RefreshCombo(); });
    Register(MsgName::MSG_JS_EFFECT, [this](const Params& a) { EndEffect(a); });
    Register(MsgName::MSG_SHOW_GUID_HAND,
             [this](const Params& a) { ComponentEx::SetActive(GuideClick, ArgOr<bool>(a, 0)); });
    Register(MsgName::MSG_PROP_BUBBLE_GET,
             [this](const Params& a) { OnPropGet(ArgOr<Bubble*>(a, 0), ArgOr<int>(a, 1)); });
    Register(MsgName::MSG_REFRESH_DAILY_CHALLENGE_TIME, [this](const Params&) { DailyChallengeTime(); });
    Register(MsgName::MSG_REFRESH_COUNT_DOWN_UI_TIME, nothing);
    Register(MsgName::MSG_DAILY_CHALLENGE_PRELOADING,
             [this](const Params&) { OnDailyChallengePreloading(); });
    Register(MsgName::MSG_DAILY_CHALLENGE_GUIDE, [this](const Params& a) { DailyChallengeGuide(a); });
    Register(MsgName::MSG_SHOW_CLOCK_EFFECT_UI, [this](const Params&) {
        ComponentEx::SetActive(EFF_Shalou, true);
        platform::Engine::Current().timers().After(2.5, *this,
                                                   [this] { ComponentEx::SetActive(EFF_Shalou, false); });
    });
    Register(MsgName::MSG_SHOW_CHALLENGE_WARNING_EFFECT,
             [this](const Params& a) { ComponentEx::SetActive(Warning, ArgOr<bool>(a, 0)); });
    Register(MsgName::HIDE_BUBBLE_UP_ADDSPEED,
             [this](const Params&) { ComponentEx::SetActive(Btn_AddSpeed, false); });
    Register(MsgName::MSG_MORE_GAMES_VIEW_RED_SHOW, [this](const Params&) {
        const auto& red = ServicesNow().IsShowMoreGamesRed;
        ComponentEx::SetActive(img_SettingRed, red && red());
    });
}

void PanelGame::OnDestroy() {
    // The handlers hold a bare pointer to this panel, so they are cancelled before the base class
    // tears anything down.
    for (const std::string& name : registered_) MsgDispatcher::CancelLogicMsg(this, name);
    registered_.clear();
    PanelBase::OnDestroy();
}

// The order matters: the touch area is sized, the canvases are brought up to date, and only then
// are the world points read and given to Init. The bubble count and the map are read after Init,
// and a null board gives a count of 0 and a hidden icon.
void PanelGame::OnShowed() {
    PanelBase::OnShowed();
    SettingColliderSize();
    // The canvas and the panel's rectangles are placed before their world points are read.
    platform::Canvas::ForceUpdateCanvases();
    GamePlayCtr::Instance().Init(WorldOf(LoadPos.Get()), WorldOf(WaitPos.Get()), Touch.Get(), Shoot.Get(),
                                 isDailyChallenge);
    RefreshRemainingBubbles(true);
    IBubbleBoard* board = GamePlayCtr::Instance()._bubbleBoard.Get();
    const MapData* map = board ? board->getMapData() : nullptr;
    ComponentEx::SetActive(img_di_Icon, map && map->currentInfo.IsD);
}

// Fits the touch area between the top inset and the banner. Both vertical offsets are set before
// the collider takes its height from the rectangle; sized earlier, it would keep the old height.
// The width comes from the canvas.
void PanelGame::SettingColliderSize() {
    const platform::Vec2 canvas = CanvasSizeDelta();
    auto* touchRect = Touch ? Touch->gameObject().GetComponent<platform::RectTransform>() : nullptr;
    if (touchRect) {
        const platform::Vec2 top = touchRect->offsetMax();
        // Offsets from the upper anchor point inwards when negative, hence the minus sign; x is
        // kept as it was.
        touchRect->SetOffsetMax({top.x, -TouchTopInset(canvas.y)});
    }
    if (Shoot) {
        if (auto* rect = Shoot->gameObject().GetComponent<platform::RectTransform>())
            Shoot->SetSize(rect->size());
    }
    const auto& banner = ServicesNow().BannerHeight;
    // Without a banner service the height is 0. The same value sets the lower edge of the touch
    // area and the place of the fort, so the two move together.
    const float b = banner ? banner() : 0;
    if (touchRect) {
        const platform::Vec2 bottom = touchRect->offsetMin();
        touchRect->SetOffsetMin({bottom.x, TouchBottomInset(b)});
    }
    if (trs_Fort) {
        if (auto* rect = trs_Fort->GetComponent<platform::RectTransform>())
            rect->SetAnchoredPosition(FortPosition(b));
    }
    if (Touch && touchRect) Touch->SetSize({canvas.x, touchRect->size().y});
}

platform::Vec3 PanelGame::WorldOf(const SceneObject* object) const {
    return object ? object->transform().position() : platform::Vec3{};
}

// Reads the number a label shows now, as the starting point of a count. "+12" gives 12 because the
// plus, which from_chars does not accept, is stepped over. An empty text or one that does not
// start with a number gives 0, since value is then left untouched.
int PanelGame::Shown(const platform::Text* text) {
    if (!text) return 0;
    const std::string& s = text->text();
    int value = 0;
    const char* begin = s.data();
    if (!s.empty() && (s[0] == '+')) ++begin;
    std::from_chars(begin, s.data() + s.size(), value);
    return value;
}

// Counts a label from what it shows to a new value. The old tween is killed first, so two of them
// never write to one label, and a count cut short goes on from where it stood: stopped at 150 on
// its way to 200 and sent to 300, it runs from 150 to 300.
void PanelGame::CountTo(platform::Text* text, int to, float seconds, platform::Tween& handle) {
    handle.Kill();
    if (!text) return;
    const platform::Ref<platform::Text> target(text);
    int shown = Shown(text);
    handle = platform::Tween::To<int>(
        *text, [shown]() mutable { return shown; },
        [target](int v) {
            // The setter holds a Ref and tests it, because the label may be gone by the time a
            // step runs.
            if (target) ShowCount(*target, v);
        },
        to, seconds);
}

void PanelGame::RefreshHud(const Params& args) {
    if (!TextRemain) return;
    const int shown = ArgOr<int>(args, 0);
    ShowCount(*TextRemain, shown);
    if (GlobalData::isSuccess || !TextRemainPulse) return;
    // The pulse starts at exactly kPulseShots and is left alone from there down to 1, so it keeps
    // running as shots are used. At 0, or back above kPulseShots after shots are added, it stops
    // and the colour returns to white, as the pulse may have left it at another one.
    if (shown == kPulseShots) {
        TextRemainPulse->SetEnabled(true);
    } else if (shown <= 0 || shown > kPulseShots) {
        TextRemainPulse->SetEnabled(false);
        TextRemain->SetColor(kWhite);
    }
}

void PanelGame::ScoreUpdate(const Params& args) {
    if (IsGoldLevel()) return;
    const int score = ArgOr<int>(args, 0);
    // A score of 0 resets the stars only when the second argument is true. A plain 0 goes through
    // the normal update.
    if (score == 0 && ArgOr<bool>(args, 1)) {
        ResetStars();
        return;
    }
    starBar_.Update(score, GlobalData::maxiNum, GlobalData::StarTargets, *this);
    CountTo(TextScore.Get(), score, 0.7f, scoreTween_);
}

// Brings the score display and the tutorial flags back to the start of a level. The tween is
// killed before "0" is written, otherwise a running count would write over it.
void PanelGame::ResetStars() {
    starBar_.Reset();
    scoreTween_.Kill();
    if (TextScore) TextScore->SetText("0");
    IsMaxRainbowProp = IsMaxLightProp = IsGuidShow = IsPropCancel = false;
    // On a replay of the same level CheckGuide finds the same row and leaves its first-show flag
    // alone, so the start event is not sent again. The cleared IsGuidShow lets GuideShow open the
    // tutorial once more.
    GuideManager::Instance().CheckGuide();
    CheckPropLock();
}

// Shows the size of the board's bubble list, or 0 without a board or list. The immediate form
// kills the running count first, so that an older tween does not replace the number; the other
// form counts there over one second.
void PanelGame::RefreshRemainingBubbles(bool atOnce) {
    IBubbleBoard* board = GamePlayCtr::Instance()._bubbleBoard.Get();
    const IBubbleBoard::BubbleList* list = board ? board->getBubbleList() : nullptr;
    const int n = list ? static_cast<int>(list->size()) : 0;
    if (atOnce) {
        remainingTween_.Kill();
        SetText(txt_Remaining, n);
    } else {
        CountTo(txt_Remaining.Get(), n, 1, remainingTween_);
    }
}

void PanelGame::UpdateGoldLevel(const Params& args) {
    const int gold = ArgOr<int>(args, 0);
    const auto& add = ServicesNow().AddGoldLevelCount;
    // The service returns the total to show. Without it the label itself keeps the total:
    // EnterChallenge sets it to 0, then a gain of 5 shows 5 and another 5 shows 10.
    SetText(txt_GoldLevel, add ? add(gold) : Shown(txt_GoldLevel.Get()) + gold);
}

void PanelGame::ShowStepRemaining(const Params& args) {
    const int n = ArgOr<int>(args, 0);
    SetText(txt_RemainingSteps, n);
    if (txt_BubblesLeft) txt_BubblesLeft->SetText(kTextMovesLeft, {});
    // White is used for a count of exactly 10 and yellow for any other. White is also the fallback
    // if the colour text cannot be parsed.
    const platform::Color color = n == 10 ? kWhite : platform::ParseColorText("#FFCE0C").value_or(kWhite);
    if (txt_RemainingSteps) txt_RemainingSteps->SetColor(color);
    if (txt_BubblesLeft) txt_BubblesLeft->SetColor(color);
    ComponentEx::SetActive(trs_remainingSteps, true);
    platform::Engine::Current().timers().After(3, *this,
                                               [this] { ComponentEx::SetActive(trs_remainingSteps, false); });
}

// Shows one of three banners for 2.5 seconds: the gold one on a gold level, otherwise hard or
// simple by the first argument. The other two are switched off, so a banner still up from before
// does not overlap it.
void PanelGame::DifficultyFly(const Params& args) {
    const bool hard = ArgOr<bool>(args, 0);
    SceneObject* chosen = nullptr;
    if (IsGoldLevel()) {
        ComponentEx::SetActive(trs_kunnan, false);
        ComponentEx::SetActive(trs_simple, false);
        chosen = trs_goldLevelTips.Get();
    } else {
        chosen = hard ? trs_kunnan.Get() : trs_simple.Get();
        ComponentEx::SetActive(hard ? trs_simple : trs_kunnan, false);
        ComponentEx::SetActive(trs_goldLevelTips, false);
    }
    // Leaves before the flag is set: without a banner no timer would start, and isGuideTipShow
    // would stay true and keep the board from taking touches.
    if (!chosen) return;
    chosen->SetActive(true);
    GuideManager::Instance().isGuideTipShow = true;
    platform::Engine::Current().timers().After(2.5, *this, [banner = platform::Ref<SceneObject>(chosen)] {
        // The flag is cleared whether or not the banner still exists, since touch depends on it.
        GuideManager::Instance().isGuideTipShow = false;
        if (banner) banner->SetActive(false);
    });
}

// Adds a gain to the task counter. The first gain slides the tip in and sets its icon; gains that
// come while it is up only move the target. One second after the count ends the tip slides out
// again.
void PanelGame::TaskProgress(const Params& args) {
    if (!trs_task_move) return;
    if (!isTaskTipsShowing) {
        isTaskTipsShowing = true;
        taskMove_.Kill();
        platform::Vec3 at = trs_task_move->transform().localPosition();
        at.x = -98;
        taskMove_ = platform::Tween::LocalMove(trs_task_move->transform(), at, 0.5f);
        if (img_task_icon) {
            img_task_icon->SetSprite(ArgOr<platform::SpritePtr>(args, 1));
            img_task_icon->SetNativeSize();
        }
    }
    // The target adds up and the tween restarts from the number on show. With 3 gained and 1 shown
    // so far, a further 2 makes the target 5 and the count runs from 1 to 5. Hiding the tip does
    // not zero either number; EnterChallenge does.
    targetCount += ArgOr<int>(args, 0);
    taskTw.Kill();
    taskTw = platform::Tween::To<int>(
                 *this, [this] { return currentCount; },
                 [this](int v) {
                     currentCount = v;
                     if (txt_task_count) txt_task_count->SetText("+" + std::to_string(v));
                 },
                 targetCount, 0.5f)
                 .OnComplete([this] {
                     // The timer is kept in taskHide_ so that EnterChallenge can drop it; left
                     // running, it would slide out the tip of the next level.
                     taskHide_ = platform::Engine::Current().timers().After(1, *this, [this] {
                         isTaskTipsShowing = false;
                         taskMove_.Kill();
                         if (!trs_task_move) return;
                         platform::Vec3 at = trs_task_move->transform().localPosition();
                         at.x = 98;
                         taskMove_ = platform::Tween::LocalMove(trs_task_move->transform(), at, 0.5f);
                     });
                 });
}

// Plays the win or lose effect for 2.5 seconds and then calls the function in argument 1, if there
// is one. A message without arguments is ignored, because the result would be unknown.
void PanelGame::EndEffect(const Params& args) {
    if (args.empty()) return;
    const bool won = ArgOr<bool>(args, 0);
    auto then = ArgOr<std::function<void()>>(args, 1);
    ComponentEx::SetActive(trs_jiesuan_eff, true);
    ComponentEx::SetActive(won ? EFF_JieSuan_Win : EFF_JieSuan_Lose, true);
    platform::Timers& timers = platform::Engine::Current().timers();
    timers.After(1, *this, [won] {
        // Both the config and the service are read when the timer fires, one second in, and not
        // when the effect starts.
        if (DataManager::CommConfig().inter_Timing) CallIfSet(Slot::Get().ShowInter, won);
    });
    timers.After(2.5, *this, [this, then = std::move(then)] {
        ComponentEx::SetActive(trs_jiesuan_eff, false);
        ComponentEx::SetActive(EFF_JieSuan_Win, false);
        ComponentEx::SetActive(EFF_JieSuan_Lose, false);
        // Called last, so the effect objects are already hidden when the next step of the game
        // begins.
        if (then) then();
    });
}

void PanelGame::Firework() {
    AudioManager& audio = AudioManager::Instance();
    audio.PlaySounds("bubble_cascade", false, 0.5f);
    audio.DelayPlaySounds("sound.game.success", false, 0.7f, -1, 0.5f);
    // The sounds are already under way at this point, so they play even if no effect can be had.
    SceneObject* effect = kinds::TakeEffect(EffectDef::success, &gameObject(), 1);
    if (!effect) return;
    effect->transform().SetLocalPosition({0, -100, 0});
    for (auto* ps : effect->GetComponentsInChildren<platform::ParticleSystem>()) ps->Play();
    // The effect is taken from TakeEffect and has to go back through FreeEffect. The Ref guards
    // against an effect destroyed within the five seconds.
    platform::Engine::Current().timers().After(5, *this, [fx = platform::Ref<SceneObject>(effect)] {
        if (fx) kinds::FreeEffect(fx.Get());
    });
}

// Hides or brings in the shooter and the booster buttons by their scale. False sets them to 0 at
// once. True grows them over 0.3 seconds, and fortEnd stays false until the shooter has reached
// full size.
void PanelGame::FortUpdate(const Params& args) {
    fortEnd = false;
    SceneObject* swap = Shoot ? &Shoot->gameObject() : nullptr;
    const std::array<SceneObject*, 6> props{Btn_Bomb.Get(), Btn_Light.Get(),  Btn_Rainbow.Get(),
                                            Btn_Fire.Get(), Btn_Frozen.Get(), Btn_Clock.Get()};
    if (!ArgOr<bool>(args, 0)) {
        if (swap) swap->transform().SetLocalScale(0);
        for (SceneObject* prop : props) {
            if (prop) prop->transform().SetLocalScale(0);
        }
        return;
    }
    auto then = ArgOr<std::function<void()>>(args, 1);
    // fortEnd is set before the callback, so code run from there already sees the fort as ready.
    // Without a shooter there is no tween to wait for and this runs at once.
    const auto ready = [this, then = std::move(then)] {
        fortEnd = true;
        if (then) then();
    };
    if (swap) {
        platform::Tween::Scale(swap->transform(), 1, 0.3f).OnComplete(ready);
    } else {
        ready();
    }
    // The daily challenge shows light, rainbow, frozen and clock (indexes 1, 2, 4, 5); a normal
    // level shows bomb, light, rainbow and fire (0 to 3). The other two are not scaled up, so they
    // stay at 0 after a hide.
    const std::array<SceneObject*, 4> shown = isDailyChallenge
                                                  ? std::array{props[1], props[2], props[4], props[5]}
                                                  : std::array{props[0], props[1], props[2], props[3]};
    for (SceneObject* prop : shown) {
        if (prop) platform::Tween::Scale(prop->transform(), 1, 0.3f);
    }
}

void PanelGame::EnterChallenge() {
    ComponentEx::SetActive(Btn_AddSpeed, true);
    const int rv = DataManager::CommConfig().RvButton;
    // A config value of 0 keeps this button hidden. Otherwise it is the first level that has it:
    // with 10, level 9 hides the button and level 10 shows it.
    ComponentEx::SetActive(Btn_ResidentAddProp, rv != 0 && GlobalData::CurrentLevel >= rv);
    const bool gold = IsGoldLevel();
    ComponentEx::SetActive(trs_Gold, gold);
    ComponentEx::SetActive(trs_ordinary, !gold);
    if (txt_GoldLevel) txt_GoldLevel->SetText("0");
    SetText(txt_Level, GlobalData::CurrentLevel);
    // Clears what the task tip may have left from the last round: flag, numbers, tweens and the
    // pending timer. All of them go together, since a surviving tween or timer would act on the
    // new round's tip.
    isTaskTipsShowing = false;
    targetCount = currentCount = 0;
    taskMove_.Kill();
    taskTw.Kill();
    taskHide_.Dispose();
    ComponentEx::SetActive(Warning, false);
    ComponentEx::SetActive(EFF_DaoJiShi_321, false);
}

// Fades the top bar and does not hide it: true takes it to 0.3, false back to full. The tween
// starts from the present alpha, so a change of direction halfway does not jump.
void PanelGame::ShowHidePro(bool fade) {
    if (!TopBar) return;
    topBarTween_.Kill();
    const platform::Ref<platform::CanvasGroup> bar = TopBar;
    topBarTween_ = platform::Tween::To<float>(
        *bar, [bar] { return bar ? bar->alpha() : 1.f; },
        [bar](float v) {
            if (bar) bar->SetAlpha(v);
        },
        fade ? 0.3f : 1.f, duration);
}

void PanelGame::OpenGuideDialog(const GuideConfig& guide, std::vector<std::any> args) {
    DialogMgr::Instance().ShowDialog(guide.DialogType, std::move(args));
}

// Opens the current tutorial if its row has ShowType 1 and none has been shown since the last
// reset. The way out of each case matters: a plain return leaves IsGuidShow unset, so a later
// message may try again, while a break marks the tutorial as shown and also sets IsPropCancel.
void PanelGame::GuideShow() {
    const auto& current = GuideManager::Instance().CurrentGuide;
    const GuideConfig* guide = current ? &*current : nullptr;
    if (!guide || guide->ShowType != 1 || IsGuidShow) return;
    const bool gold = IsGoldLevel();
    const bool program = DataManager::CommConfig().guideprogram;
    const auto at = [this](const platform::Ref<SceneObject>& object) -> std::any {
        return WorldOf(object.Get());
    };
    const auto type = static_cast<GuideType>(guide->GuideType);
    switch (type) {
        case GuideType::ChangeGuide:
        case GuideType::ShootGuide:
            // A gold level skips these tutorials without marking them as shown.
            if (gold) return;
            OpenGuideDialog(*guide, {type == GuideType::ChangeGuide
                                         ? std::any(WorldOf(Shoot ? &Shoot->gameObject() : nullptr))
                                         : at(ShootAngle)});
            IsGuidShow = true;
            return;
        case GuideType::FirePropGuide:
            // With guideprogram on, or on a gold level, no dialog opens here, yet the break still
            // sets both flags.
            if (!program && !gold) OpenGuideDialog(*guide, {at(Btn_Fire)});
            break;
        case GuideType::LightPropGuide:
            // Here the same two conditions light the glow on the button in place of the dialog.
            if (program || gold) {
                ComponentEx::SetActive(Prop(GlobalData::PropLight)->glow, true);
            } else {
                OpenGuideDialog(*guide, {at(Btn_Light)});
            }
            break;
        case GuideType::RainbowPropGuide:
            if (!gold) OpenGuideDialog(*guide, {at(Btn_Rainbow)});
            break;
        // Takes the kinds not named above, among them the bomb and the bubble tutorials, whose
        // GuideType is a bubble id. Their dialogs get no position, and IsPropCancel is not set.
        default:
            if (gold || !guide->GuideSwitch) return;
            OpenGuideDialog(*guide, {});
            IsGuidShow = true;
            return;
    }
    IsGuidShow = true;
    IsPropCancel = true;
}

// Swaps bomb and fire for frozen and clock, which matches the daily set that FortUpdate scales up.
void PanelGame::DailyChallengeTime() {
    ComponentEx::SetActive(Btn_Bomb, false);
    ComponentEx::SetActive(Btn_Fire, false);
    ComponentEx::SetActive(Btn_Frozen, true);
    ComponentEx::SetActive(Btn_Clock, true);
    ComponentEx::SetActive(EFF_DaoJiShi_321, true);
}

void PanelGame::DailyChallengeGuide(const Params& args) {
    auto done = ArgOr<std::function<void()>>(args, 0);
    // With the level still locked or the guide already seen, done is called straight away, so the
    // sender can go on in either case.
    if (!GlobalData::IsUnlockChallengeLevel() || DataManager::IsShowChallengeGuide()) {
        if (done) done();
        return;
    }
    GlobalData::EnterChallengeGuide = true;
    // Drops a wait still pending, so two messages in a row open one dialog and not two.
    _disposable.Dispose();
    _disposable = platform::Engine::Current().timers().After(0.5, *this, [this, done = std::move(done)] {
        // Declared as std::function and not auto because the arguments travel in std::any, which
        // gives a value back only under its exact type. Running it calls done first, then stores
        // the guide as seen and ends the guide state.
        std::function<void()> click = [done] {
            if (done) done();
            DataManager::SetIsShowChallengeGuide(true);
            GlobalData::EnterChallengeGuide = false;
        };
        DialogMgr::Instance().ShowDialog(DialogName::DialogDailyChallengeGuide,
                                         {platform::Ref<SceneObject>(cordon), 4, std::function<void()>{},
                                          click, 0.0f, 321.0f, kTextChallengeGuide, false, true});
        GameSceneController::Instance().PauseGame();
    });
}

void PanelGame::OpenSetting() {
    GameSceneController::Instance().PauseGame();
    ComponentEx::SetActive(GameSettingGroup, true);
}

// The counterpart of OpenSetting: it resumes the game and hides the group. It also serves
// SHOW_EXIT_DIALOG and the closing of a confirm dialog.
void PanelGame::CloseSetting() {
    GameSceneController::Instance().RecoverGame();
    ComponentEx::SetActive(GameSettingGroup, false);
}

// Decides by button name whether a tap counts now. Speed-up and skip pass at any time, and adding
// steps needs a round that is neither restarting nor ended. The rest, settings included, also need
// the shooter to be idle or aiming, so they do nothing while it is in another state.
bool PanelGame::ButtonAllowed(const std::string& name) const {
    if (name == "Btn_AddSpeed" || name == "Btn_Skip") return true;
    const GamePlayCtr& ctr = GamePlayCtr::Instance();
    const bool running = !ctr.IsRestarIng() && ctr.CurrentStatus() != GameStatus::gameEnded;
    if (name == "Btn_AddStep") return running;
    const ShootStatus shoot = ctr.CurrentShootStatus();
    return running && (shoot == ShootStatus::Idle || shoot == ShootStatus::Aiming);
}

void PanelGame::OpenConfirm(int textKey, std::function<void()> confirm) {
    // Holds a Ref and not a bare pointer, since the dialog may outlive the panel. It resumes the
    // game when the question is dismissed.
    std::function<void()> close = [self = platform::Ref<PanelGame>(this)] {
        if (self) self->CloseSetting();
    };
    DialogMgr::Instance().ShowDialog(DialogName::DialogConfirm, {textKey, std::move(confirm), close, close});
}

void PanelGame::FlipSwitch(SceneObject& button, bool sound) {
    // The new state is the opposite of the stored one. Profile, audio and the two child images are
    // then all set from this one value, so they agree even if the images were wrong before.
    const bool on = !(sound ? ProfileMgr::SoundState() : ProfileMgr::MusicState());
    if (sound) {
        ProfileMgr::SetSoundState(on);
        AudioManager::Instance().SetSoundEnabled(on);
    } else {
        ProfileMgr::SetMusicState(on);
        AudioManager::Instance().SetMusicEnabled(on, BGMusic());
    }
    if (SceneObject* open = button.Find("Open")) open->SetActive(on);
    if (SceneObject* closed = button.Find("Close")) closed->SetActive(!on);
    DotManager::Instance().sendEvent(
        sound ? "sound" : "music", DottingType::Tga,
        DotManager::EventValues{{sound ? "soundType" : "musicType", std::string(on ? "open" : "close")}});
}

void PanelGame::OnClick(platform::Transform& target) {
    // Repeated quick taps are dropped before anything else. The base class is told of the
    // remaining taps, including those ButtonAllowed then turns down.
    if (MyUtilities::IsFastClick()) return;
    PanelBase::OnClick(target);
    const std::string& name = target.gameObject().name();
    if (!ButtonAllowed(name)) return;
    if (name == "Btn_Skip") {
        // Set before the message goes out, so its receivers already see the skip. This panel is
        // one of them: its own handler hides SkipBG on false.
        GlobalData::isSkip = true;
        MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_SKIP, {false});
    } else if (name == "Btn_AddSpeed") {
        GamePlayCtr::Instance().BubbleUpAddSpeed();
    } else if (name == "Btn_Setting") {
        AudioManager::Instance().PlaySounds("ui.button");
        DialogMgr::Instance().ShowDialog(DialogName::DialogSetting, {true});
    } else if (name == "Btn_Home") {
        // The group is hidden without resuming the game. That is left to the confirm dialog, whose
        // close function calls CloseSetting.
        ComponentEx::SetActive(GameSettingGroup, false);
        OpenConfirm(isDailyChallenge ? kTextHomeDaily : kTextHomeLevel,
                    [] { GameSceneController::Instance().GoToHomeScene(); });
    } else if (name == "Btn_ReStart") {
        ComponentEx::SetActive(GameSettingGroup, false);
        OpenConfirm(kTextRestart, [] { GameSceneController::Instance().RestartLevel({}); });
    } else if (name == "Btn_CloseSetting" || name == "Btn_CloseSetting1") {
        CloseSetting();
    } else if (name == "Btn_SoundGame" || name == "Btn_MusicGame") {
        FlipSwitch(target.gameObject(), name == "Btn_SoundGame");
    } else {
        // A name matched by no branch above is handed on as a booster button, so a new button
        // needs its own branch before this one.
        PropClick(name);
    }
}
