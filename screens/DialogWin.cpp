/*
 * Runs the win dialog from set-up to the way out. OnInit reads the arguments, lays out the ad
 * variant, pays the coins and schedules the new-best badge; OnShowed then starts the stars. A
 * click records its choice in closeType before closing, because Close reads that field to decide
 * where the game goes next. Timers and tweens for stars, badge and coins collect in sequences_,
 * tweens_ and goldCount_, which Close stops together. The balance is saved during set-up, so the
 * coin flights and the counter are display only.
 */
#include "screens/DialogWin.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <type_traits>
#include <utility>

#include "board/BoardSource.h"
#include "board/GlobalData.h"
#include "data/analytics/DotManager.h"
#include "data/player/DataManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/CallIfSet.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/ServiceSlot.h"
#include "framework/text/LocalizationText.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/TweenScale.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/FlowServices.h"
#include "play/GamePlayCtr.h"
#include "play/GameSceneController.h"
#include "screens/AdServices.h"

using platform::SceneObject;

namespace {

using Slot = ServiceSlot<DialogWin::Services>;

constexpr int kTextTitle = 1010;
constexpr int kTextNext = 1023;
constexpr int kTextNextDaily = 1037;
constexpr int kTextReplayGold = 1170;
constexpr const char* kCoinLocation = "过关奖励";
constexpr platform::Color kLocked{0, 0, 0, 1};
constexpr platform::Color kWhite{1, 1, 1, 1};
constexpr float kStarVolume = 0.5f;
constexpr float kFirstStarWait = 0.5f;
constexpr float kStarWait = 0.3f;
constexpr double kMrecDelay = 0.2;
constexpr double kFlightWait = 0.5;
constexpr double kCountDelay = 0.5;
constexpr float kCountSeconds = 1;
constexpr double kCoinGap = 0.1;
constexpr float kCoinFlight = 0.8f;
constexpr double kArrivalEffectSeconds = 1;

// The integer a counter shows (0 when it shows none).
int Shown(const platform::Text* text) {
    // from_chars leaves value untouched when the text does not start with a number or the number
    // overflows an int, so both give 0; "120 x" gives 120.
    int value = 0;
    if (text) std::from_chars(text->text().data(), text->text().data() + text->text().size(), value);
    return value;
}

// The object of a bound element that may be gone: nothing then.
template <class T>
void SetActive(const platform::Ref<T>& element, bool active) {
    // A scene object is switched directly, while a component is switched through the object it
    // sits on, which can be reached only while the element still exists.
    if constexpr (std::is_same_v<T, SceneObject>) {
        ComponentEx::SetActive(element, active);
    } else if (element) {
        element->gameObject().SetActive(active);
    }
}

void SetText(const platform::Ref<platform::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// Does nothing unless both elements are bound, so an object keeps its template position when its
// anchor is missing.
void PlaceAt(const platform::Ref<SceneObject>& object, const platform::Ref<SceneObject>& at) {
    if (object && at) object->transform().SetPosition(at->transform().position());
}

void Tint(const platform::Ref<SceneObject>& button, platform::Color color) {
    if (auto* image = button ? button->GetComponent<platform::Image>() : nullptr) image->SetColor(color);
}

std::string PlusCoins(int coins) {
    return " + " + std::to_string(coins);
}

}  // namespace

void DialogWin::SetServices(Services services) {
    Slot::Set(std::move(services));
}

const DialogWin::Services& DialogWin::CurrentServices() {
    return Slot::Get();
}

// The names go out as the click_location value of the success_page_click event, so changing one
// changes the reported data.
std::string_view DialogWin::ToString(CloseType type) {
    switch (type) {
        case CloseType::None:
            return "None";
        case CloseType::Next:
            return "Next";
        case CloseType::ReStart:
            return "ReStart";
        case CloseType::Close:
            return "Close";
    }
    return "None";
}

// Pairs each Ref with the name of its element in the dialog template; a rename on either side has
// to be made on both.
DialogWin::DialogWin() {
    dynamicLoad.Field(Text_Title, "Text_Title");
    dynamicLoad.Field(Text_Score_Num, "Text_Score_Num");
    dynamicLoad.Field(Text_Score_Num_Ad, "Text_Score_Num_Ad");
    dynamicLoad.Field(Img_New_Score, "Img_New_Score");
    dynamicLoad.Field(Img_Star, "Img_Star");
    dynamicLoad.Field(Text_Gold, "Text_Gold");
    dynamicLoad.Field(Img_Gold, "Img_Gold");
    dynamicLoad.Field(Img_Coin, "Img_Coin");
    dynamicLoad.Field(Img_Coin_duihao, "Img_Coin_duihao");
    dynamicLoad.Field(Img_Coin_Ad, "Img_Coin_Ad");
    dynamicLoad.Field(Text_Coin1, "Text_Coin1");
    dynamicLoad.Field(Text_Coin_Ad, "Text_Coin_Ad");
    dynamicLoad.Field(img_GoldLevelIcon, "img_GoldLevelIcon");
    dynamicLoad.Field(trs_GoldLevel, "trs_GoldLevel");
    dynamicLoad.Field(trs_flys, "trs_flys");
    dynamicLoad.Field(trs_fly_gold, "trs_fly_gold");
    dynamicLoad.Field(trs_flysTask, "trs_flysTask");
    dynamicLoad.Field(trs_fly_gold_task, "trs_fly_gold_task");
    dynamicLoad.Field(img_TaskRew_Icon, "img_TaskRew_Icon");
    dynamicLoad.Field(trs_eff_huishou, "trs_eff_huishou");
    dynamicLoad.Field(Task_Abbreviation, "Task_Abbreviation");
    dynamicLoad.Field(Txt_Next, "Txt_Next");
    dynamicLoad.Field(Txt_Next_Time, "Txt_Next_Time");
    dynamicLoad.Field(Btn_Next, "Btn_Next");
    dynamicLoad.Field(Btn_Close, "Btn_Close");
    dynamicLoad.Field(Btn_ReStart, "Btn_ReStart");
    dynamicLoad.Field(AdGroup, "AdGroup");
    dynamicLoad.Field(img_bg1, "img_bg1");
    dynamicLoad.Field(img_bg2, "img_bg2");
    dynamicLoad.Field(trs_NumGroup, "trs_NumGroup");
    dynamicLoad.Field(trs_Ad_NumGroup, "trs_Ad_NumGroup");
    dynamicLoad.Field(trs_AdMask, "trs_AdMask");
    dynamicLoad.Field(img_ad_NotFill, "img_ad_NotFill");
}

// The order matters: the later steps read _isShowAd, the arguments and isSkip, so these are set
// before the coins are paid and the badge is scheduled. args is moved into the base class here,
// which is why ReadArgs goes through dialogArgs() instead.
void DialogWin::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    maskStyle(DialogMaskSytle::None);
    DialogBase::OnInit(std::move(args));
    const Services& services = Slot::Get();
    const auto& isOpenWinAd = AdServices::Get().IsOpenWinAd;
    _isShowAd = isOpenWinAd && isOpenWinAd();
    CallIfSet(services.ReportLevelPassed);
    const bool tasks = DataManager::CommConfig().missionCtrl;
    ComponentEx::SetActive(Task_Abbreviation, tasks);
    if (tasks && Task_Abbreviation) CallIfSet(services.ShowTaskStrip, *Task_Abbreviation);
    ReadArgs();
    LayOutAd();

    // Must be set before PayCoins, which uses it to choose between writing the new total at once
    // and flying coins to the counter.
    isSkip = GlobalData::isSkip;
    // Task rewards fly from their own group with their own coin template but share FlyCoins and
    // the counter with the level reward. A message without an amount counts as 0: no coin flies,
    // yet the counter still catches up with the balance.
    MsgDispatcher::RegisterMsg(this, MsgName::FLY_TASK_GOLD, [this](const VoidDelegate::Params& a) {
        const int coins = ArgOr<int>(a, 0);
        FlyCoins(trs_flysTask.Get(), trs_fly_gold_task.Get(), coins);
    });

    // Shows the balance before this win is paid. CountGold later starts from this displayed
    // number, so writing it after PayCoins would leave nothing to count up.
    SetText(Text_Gold, std::to_string(DataManager::GetGold()));
    if (Txt_Next) Txt_Next->SetText(isDailyChalleng ? kTextNextDaily : kTextNext, {});
    DotManager::Instance().sendEvent("success_page_show", DottingType::Tga);

    const bool gold = BoardSource::Current().IsChallengedGoldLevel();
    ComponentEx::SetActive(img_GoldLevelIcon, gold);
    SetActive(Text_Score_Num, !gold);
    ComponentEx::SetActive(Img_Coin, true);
    ComponentEx::SetActive(trs_GoldLevel, false);
    // The flight groups start at the icons their coins should seem to come from; FlyGold moves
    // trs_flys again when the ad layout shows a different coin icon.
    PlaceAt(trs_flysTask, img_TaskRew_Icon);
    PlaceAt(trs_flys, Img_Coin);
    SetText(Text_Score_Num, std::to_string(_levelUpdate.score));
    // A daily challenge shows the stage number passed in by the opener, since CurrentLevel is used
    // only for ordinary play here.
    if (Text_Title)
        Text_Title->SetText(kTextTitle, {isDailyChalleng ? challengeLastLevel : GlobalData::CurrentLevel});

    // Runs while the gold level has not yet been ended below, because PayCoins asks for both its
    // flag and its coin count.
    PayCoins();

    // The stars start hidden, and PlayStars switches on as many as were won.
    for (SceneObject* star : Stars()) star->SetActive(false);
    ComponentEx::SetActive(Img_New_Score, false);
    ComponentEx::SetActive(trs_eff_huishou, false);
    // The badge belongs to the ordinary layout: a gold level hides its score, and the ad layout
    // swaps the number group for its own.
    if (!gold && !_isShowAd) PlayNewScore();
    if (gold) {
        // Remembered here so that a later restart click still knows this was a gold level after it
        // has been ended.
        isGoldlevel = true;
        CallIfSet(services.EndGoldLevel, true);
    } else {
        CallIfSet(services.CountOrdinaryWin);
    }
    if (isDailyChalleng) ComponentEx::SetActive(Btn_ReStart, false);
}

// Each argument has a fallback, so a short list still yields a usable dialog: no daily challenge,
// difficulty 0 and stage -1.
void DialogWin::ReadArgs() {
    const auto& args = dialogArgs();
    constexpr std::string_view kOwner = "DialogWin";
    _levelUpdate = ArgOrLog<LevelUpdate>(args, 0, {}, kOwner);
    difficult = ArgOrLog<int>(args, 1, 0, kOwner);
    preDifficult = ArgOrLog<int>(args, 2, 0, kOwner);
    isDailyChalleng = ArgOrLog<bool>(args, 3, false, kOwner);
    isCustomsClearanceDaily = ArgOrLog<bool>(args, 4, false, kOwner);
    challengeLastLevel = ArgOrLog<int>(args, 5, -1, kOwner);
}

// Switches two opposite sets of elements, then returns when there is no ad. The rest is the ad
// variant: the delayed rectangle, the resized group and the button lock.
void DialogWin::LayOutAd() {
    for (const auto* adOnly : {&trs_AdMask, &img_bg2, &trs_Ad_NumGroup, &img_ad_NotFill})
        ComponentEx::SetActive(*adOnly, _isShowAd);
    SetActive(Txt_Next_Time, _isShowAd);
    ComponentEx::SetActive(img_bg1, !_isShowAd);
    ComponentEx::SetActive(trs_NumGroup, !_isShowAd);
    if (!_isShowAd) return;
    platform::Timers& timers = platform::Engine::Current().timers();
    timers.After(kMrecDelay, *this, [this] {
        // A rectangle shown now would outlive the closing dialog.
        if (isClose) return;
        const AdServices& ads = AdServices::Get();
        // The placeholder stays visible unless the ad layer reports a ready rectangle; an unset
        // IsMrecReady counts as not ready. The show request is made in either case.
        ComponentEx::SetActive(img_ad_NotFill, !(ads.IsMrecReady && ads.IsMrecReady()));
        CallIfSet(ads.ShowMREC, MrecLocation::Win);
    });
    if (AdGroup) {
        AdGroup->SetSizeDelta({700, 1060});
        AdGroup->SetAnchoredPosition({0, -50});
    }
    SetText(Text_Score_Num_Ad, std::to_string(_levelUpdate.score));
    ComponentEx::SetActive(Btn_Close, false);
    Tint(Btn_Next, kLocked);
    Tint(Btn_ReStart, kLocked);
    // The label reads 3S at once, the ticks bring it to 2S and 1S, and the third tick unlocks the
    // buttons.
    adLockLeft = kAdLockSeconds;
    SetText(Txt_Next_Time, std::to_string(adLockLeft) + "S");
    adLock_ = timers.Every(1, *this, [this] { AdLockTick(); });
}

// Counts one second down and, on reaching 0, undoes what LayOutAd locked: close button, tints,
// mask and countdown label.
void DialogWin::AdLockTick() {
    if (adLockLeft <= 0) return;
    --adLockLeft;
    SetText(Txt_Next_Time, std::to_string(adLockLeft) + "S");
    if (adLockLeft > 0) return;
    ComponentEx::SetActive(Btn_Close, true);
    Tint(Btn_Next, kWhite);
    Tint(Btn_ReStart, kWhite);
    ComponentEx::SetActive(trs_AdMask, false);
    SetActive(Txt_Next_Time, false);
    // Stops the repeating timer from inside its own tick; the check at the top makes a further
    // tick harmless.
    adLock_.Dispose();
}

// Pays the reward once per dialog, from OnInit. A gold level pays the coins collected in it, an
// ordinary level the amount in the LevelUpdate.
void DialogWin::PayCoins() {
    const bool gold = BoardSource::Current().IsChallengedGoldLevel();
    // An ordinary win without isUpdateLeve earns nothing: the tick mark replaces the coin, both
    // labels read + 0, and neither a save nor a flight follows.
    if (!_levelUpdate.isUpdateLeve && !gold) {
        ComponentEx::SetActive(Img_Coin_duihao, true);
        ComponentEx::SetActive(Img_Coin, false);
        SetText(Text_Coin1, PlusCoins(0));
        SetText(Text_Coin_Ad, PlusCoins(0));
        ComponentEx::SetActive(trs_flys, false);
        return;
    }
    ComponentEx::SetActive(Img_Coin, true);
    ComponentEx::SetActive(Img_Coin_duihao, false);
    const auto& goldCount = Slot::Get().CurrentGoldCount;
    const int coins = gold ? (goldCount ? goldCount() : 0) : _levelUpdate.gold;
    SetText(Text_Coin1, PlusCoins(coins));
    SetText(Text_Coin_Ad, PlusCoins(coins));
    if (isSkip) {
        // The sum is needed because SaveGold runs only afterwards: with 100 saved and 25 won, this
        // writes 125. Moved below the save, it would add the 25 twice.
        SetText(Text_Gold, std::to_string(DataManager::GetGold() + coins));
    } else {
        FlyGold(coins);
    }
    // Saved without waiting for the animation. FlyGold has only set a timer by now, so when
    // CountGold runs it reads the new balance as its goal.
    DataManager::SaveGold(coins, kCoinLocation, true);
}

// Child order is the order in which the stars light up. Without Img_Star the list is empty and the
// callers' loops do nothing.
std::vector<SceneObject*> DialogWin::Stars() const {
    return Img_Star ? Img_Star->children() : std::vector<SceneObject*>{};
}

// When skipping, the scale tween and the effect of each star are switched off before PlayStars
// makes the stars visible, so they appear finished.
void DialogWin::OnShowing() {
    DialogBase::OnShowing();
    if (!isSkip) return;
    for (SceneObject* star : Stars()) {
        if (auto* tween = star->GetComponent<TweenScale>()) tween->SetEnabled(false);
        if (SceneObject* effect = star->Find("EFF_star_01")) effect->SetActive(false);
    }
}

void DialogWin::OnShowed() {
    DialogBase::OnShowed();
    PlayStars();
}

void DialogWin::ShowStar(SceneObject& star) {
    star.SetActive(true);
    AudioManager::Instance().PlaySounds("star", false, kStarVolume);
}

void DialogWin::PlayStars() {
    const std::vector<SceneObject*> stars = Stars();
    // The star count is raised to at least 0 before the cast, since a negative int would become a
    // huge size_t, and then capped by the children: -1 gives 0, and 5 with three children gives 3.
    const size_t count = std::min(static_cast<size_t>(std::max(_levelUpdate.star, 0)), stars.size());
    platform::Timers& timers = platform::Engine::Current().timers();
    float at = 0;
    for (size_t i = 0; i < count; ++i) {
        // The delays add up from one common start: three stars appear after 0.5, 0.8 and 1.1 s.
        at += i == 0 ? kFirstStarWait : kStarWait;
        if (isSkip) {
            ShowStar(*stars[i]);
            continue;
        }
        // The star is held by Ref and checked when the timer fires, as it may be gone by then.
        sequences_.push_back(timers.After(at, *this, [this, star = platform::Ref<SceneObject>(stars[i])] {
            if (star) ShowStar(*star);
        }));
    }
}

void DialogWin::PlayNewScore() {
    // Three stars give 3 * 0.3 + 0.5 = 1.4 s. This wait starts in OnInit, whereas the stars'
    // delays start in OnShowed, so the two run on separate clocks.
    const double wait = std::max(_levelUpdate.star, 0) * kStarWait + kFirstStarWait;
    sequences_.push_back(platform::Engine::Current().timers().After(wait, *this, [this] {
        if (!Img_New_Score || !_levelUpdate.isUpdateScore) return;
        const platform::Ref<SceneObject> effect(Img_New_Score->Find("EFF_star_Zhang"));
        const auto showEffect = [effect] { ComponentEx::SetActive(effect, true); };
        if (auto* tween = Img_New_Score->GetComponent<TweenScale>()) {
            // Hooked up before the badge is activated, so the tween cannot finish unheard. A badge
            // without a tween gets its effect straight away.
            tween->onFinished = showEffect;
        } else {
            showEffect();
        }
        Img_New_Score->SetActive(true);
    }));
}

void DialogWin::FlyGold(int coins) {
    // The coins start from the icon of the layout in use, because the ad layout has its own.
    PlaceAt(trs_flys, _isShowAd ? Img_Coin_Ad : Img_Coin);
    sequences_.push_back(platform::Engine::Current().timers().After(
        kFlightWait, *this, [this, coins] { FlyCoins(trs_flys.Get(), trs_fly_gold.Get(), coins); }));
}

void DialogWin::FlyCoins(SceneObject* group, SceneObject* coin, int coins) {
    if (!group || !coin) return;
    group->SetActive(true);
    platform::Timers& timers = platform::Engine::Current().timers();
    // The counter starts after 0.5 s, before the first coin lands at 0.8 s, so the number rises
    // while coins are in the air. With ten coins, the last leaves at 0.9 s and lands at 1.7 s.
    sequences_.push_back(timers.After(kCountDelay, *this, [this] { CountGold(); }));
    // A decision: only the copies fly, not the hidden template that is also a child of the group, so
    // ten coins fly for ten; the template stays as it is for the next flight.
    const int n = std::clamp(coins, 0, kMaxFlyingCoins);
    for (int i = 0; i < n; ++i) {
        // All copies are made now but kept inactive; each has its own timer that shows it and
        // sends it off 0.1 s after the previous one.
        const platform::Ref<SceneObject> copy(platform::Instantiate(*coin, group));
        copy->SetActive(false);
        sequences_.push_back(timers.After(i * kCoinGap, *this, [this, copy] {
            if (!copy || !Img_Gold) return;
            copy->SetActive(true);
            // Kept in tweens_ so that closing can stop a coin in mid-flight.
            tweens_.push_back(
                platform::Tween::Move(copy->transform(), Img_Gold->transform().position(), kCoinFlight)
                    .OnComplete([this, copy] {
                        if (copy) copy->SetActive(false);
                        if (!trs_eff_huishou) return;
                        SceneObject* effect =
                            platform::Instantiate(*trs_eff_huishou, trs_eff_huishou->parent());
                        effect->SetActive(true);
                        // Tied to the effect and left out of sequences_, so StopSequences does not
                        // cancel the clean-up of an effect that is already playing.
                        platform::Engine::Current().timers().After(
                            kArrivalEffectSeconds, *effect,
                            [fx = platform::Ref<SceneObject>(effect)] { platform::Destroy(fx.Get()); });
                    }));
        }));
    }
}

// Counts from the number on display to the saved balance, for example from 100 to 125 within a
// second, whatever the size of the difference.
void DialogWin::CountGold() {
    if (!Text_Gold) return;
    // Level and task coins can arrive close together; without this, two counts would write to the
    // same text. The new one continues from the number reached.
    goldCount_.Kill();
    const platform::Ref<platform::Text> text = Text_Gold;
    int shown = Shown(text.Get());
    goldCount_ = platform::Tween::To<int>(
        *text, [shown]() mutable { return shown; },
        [text](int v) {
            if (text) text->SetText(std::to_string(v));
        },
        DataManager::GetGold(), kCountSeconds);
}

void DialogWin::OnClick(platform::Transform& target) {
    if (isClose || MyUtilities::IsFastClick()) return;
    const std::string& name = target.gameObject().name();
    // Starts from the current closeType, so a click on some other element is reported under that
    // name.
    CloseType selected = closeType;
    if (name == "Btn_Close") selected = CloseType::Close;
    if (name == "Btn_Next") selected = CloseType::Next;
    if (name == "Btn_ReStart") selected = CloseType::ReStart;
    DotManager::Instance().sendEvent(
        "success_page_click", DottingType::Tga,
        DotManager::EventValues{{"click_location", std::string(ToString(selected))}});
    if (name == "Btn_Close") {
        // Set before Close(), which reads it to choose the destination; the same order holds in
        // the branches below.
        closeType = CloseType::Close;
        Close();
        AudioManager::Instance().PlaySounds("ui_back");
    } else if (name == "Btn_Next") {
        if (isDailyChalleng) {
            GameSceneController::Instance().GoToHomeScene();
            // The trip home has already been requested here. Next keeps Close() from requesting it
            // again, as the default value Close would.
            closeType = CloseType::Next;
            Close();
            return;
        }
        // The dialog stays open until NextLevel calls back, and the Ref covers the case that it is
        // gone by then.
        GameSceneController::Instance().NextLevel([self = platform::Ref<DialogWin>(this)] {
            if (!self) return;
            self->closeType = CloseType::Next;
            self->CloseThis();
        });
    } else if (name == "Btn_ReStart") {
        // An ordinary level restarts through Close(). A gold level asks first, because replaying
        // it takes back the coins just paid.
        if (!isGoldlevel) {
            closeType = CloseType::ReStart;
            Close();
            return;
        }
        // Declared as std::function because the argument travels in a std::any, which can only be
        // read back as the exact type stored; a bare lambda would have a type of its own.
        std::function<void()> confirm = [self = platform::Ref<DialogWin>(this)] {
            if (self && !self->isClose) self->ReplayGoldLevel();
        };
        DialogMgr::Instance().ShowDialog(DialogName::DialogConfirm, {kTextReplayGold, confirm});
    }
}

// Takes the collected coins back out of the balance, so a replay does not pay twice: 30 collected
// means a change of -30.
void DialogWin::ReplayGoldLevel() {
    const auto& goldCount = Slot::Get().CurrentGoldCount;
    DataManager::SaveGold(-(goldCount ? goldCount() : 0), kCoinLocation, true);
    // None makes Close() neither go home nor restart the level, since the replay is started by the
    // lines below.
    closeType = CloseType::None;
    Close();
    const int level = GlobalData::CurrentLevel;
    CallIfSet(FlowServices::Get().EnterGoldLevel, level, true);
    // The won board goes before the replay builds its own.
    GamePlayCtr::Instance().Restart();
    GameSceneController::Instance().StartPlay(level);
}

void DialogWin::Close() {
    // A second call ends here, so the navigation and the message below happen once.
    if (isClose) return;
    DialogBase::Close();
    if (closeType == CloseType::Close) GameSceneController::Instance().GoToHomeScene();
    if (closeType == CloseType::ReStart) GameSceneController::Instance().RestartLevel({});
    if (_isShowAd) CallIfSet(AdServices::Get().CloseMREC);
    MsgDispatcher::SendMsg(this, MsgName::CLEAR_STAR_ANI, {});
    StopSequences();
}

void DialogWin::StopSequences() {
    // The list also holds timers that have already fired, as entries are removed nowhere else.
    // Stopping the count midway leaves a lower number on display, but the balance is already
    // saved.
    for (platform::TimerHandle& handle : sequences_) handle.Dispose();
    sequences_.clear();
    for (platform::Tween& tween : tweens_) tween.Kill();
    tweens_.clear();
    goldCount_.Kill();
}

void DialogWin::OnDestroy() {
    // Pairs with the registration in OnInit, whose handler captures this dialog.
    MsgDispatcher::CancelLogicMsg(this, MsgName::FLY_TASK_GOLD);
    DialogBase::OnDestroy();
}
