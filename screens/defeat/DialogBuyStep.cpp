/*
 * Prices and sells extra shots when a level runs out, for coins or through a rewarded video. Setup
 * turns the two dialog arguments into the shot count, the price, the visible buttons and the bonus
 * booster, and the click handlers work from those fields. A coin purchase is settled in
 * BuyWithCoins, while a video only asks for an ad and is settled later in OnReward, when
 * MSG_REWARD arrives. Both end in AddSteps and in Close, which resumes the level.
 */
#include "screens/defeat/DialogBuyStep.h"

#include <string>
#include <utility>

#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/ServiceSlot.h"
#include "framework/device/AndroidManager.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/DialogMgr.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GameSceneController.h"
#include "screens/AdServices.h"
#include "screens/defeat/BonusProp.h"
#include "screens/defeat/DefeatDialogTools.h"

using namespace DefeatDialogTools;

namespace {

constexpr std::string_view kName = "DialogBuyStep";
constexpr int kTitleFail = 1319;
constexpr int kTitleVideo = 1019;
constexpr int kDesFirstFail = 1331;
constexpr int kDesBonus = 1020;
constexpr int kDesVideo = 1075;
constexpr int kTextNoCoins = 1191;
constexpr int kCoinOffAbove = 3;  // fail counts above this switch the coin button off
constexpr int kVideoSteps = 3;    // the shots of the second video offer
constexpr platform::Color kWhite{1, 1, 1, 1};
constexpr platform::Color kSwitchedOff{0, 0, 0, 1};

using Slot = ServiceSlot<DialogBuyStep::Services>;

// Recomputes the layout at once instead of waiting for a later layout pass. A missing object, or
// one without a RectTransform, is skipped.
void Rebuild(const platform::Ref<platform::SceneObject>& object) {
    if (auto* rect = object ? object->GetComponent<platform::RectTransform>() : nullptr)
        platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

}  // namespace

void DialogBuyStep::SetServices(Services services) {
    Slot::Set(std::move(services));
}

// With a unit of 100, counts 1, 2 and 3 cost 100, 200 and 400, from shifts of 0, 1 and 2. From 4
// on the factor stays at kMaxPriceFactor, and a count of 0 or less costs the same as the first.
int DialogBuyStep::Price(int coinUnit, int failCount) {
    const int factor = failCount <= 1               ? 1
                       : failCount <= kCoinOffAbove ? 1 << (failCount - 1)
                                                    : kMaxPriceFactor;
    return coinUnit * factor;
}

DialogBuyStep::DialogBuyStep() {
    dynamicLoad.Field(Text_Title, "Text_Title");
    dynamicLoad.Field(Text_Des, "Text_Des");
    dynamicLoad.Field(Text_Num1, "Text_Num1");
    dynamicLoad.Field(Text_Coin, "Text_Coin");
    dynamicLoad.Field(Btn_coin, "Btn_coin");
    dynamicLoad.Field(img_coin, "img_coin");
    dynamicLoad.Field(Btn_Ads, "Btn_Ads");
    dynamicLoad.Field(trs_Ads, "trs_Ads");
    dynamicLoad.Field(Btn_Ads_t, "Btn_Ads_t");
    dynamicLoad.Field(trs_rew2, "trs_rew2");
    dynamicLoad.Field(Img_Rew2, "Img_Rew2");
    dynamicLoad.Field(Text_Num2, "Text_Num2");
}

void DialogBuyStep::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    maskStyle(DialogMaskSytle::None);
    DialogBase::OnInit(std::move(args));
    Setup();
}

void DialogBuyStep::Setup() {
    // Running the set-up again must not register a second handler, or one reward would be handled
    // twice. OnDestroy clears the flag.
    if (!registered_) {
        registered_ = true;
        MsgDispatcher::RegisterMsg(this, MsgName::MSG_REWARD, [this](const VoidDelegate::Params& params) {
            if (const Reward* reward = ArgPtr<Reward>(params, 0)) OnReward(*reward);
        });
    }
    const auto& args = dialogArgs();
    const bool withProps = ArgOrLog<bool>(args, 0, false, kName);
    // Both flags start from the same argument but part ways below: _isHaveProps is cleared when no
    // bonus is offered, while _isFail keeps the argument for Refuse and the reports.
    _isHaveProps = withProps;
    _isFail = withProps;
    // The count is read only when both arguments are given.
    _failCount = args.size() == 2 ? ArgOrLog<int>(args, 1, 1, kName) : 1;
    if (_failCount < 1) {
        // A count below the first defeat would price the shots at nothing.
        platform::Log::Warning("DialogBuyStep: fail count " + std::to_string(_failCount) + " read as 1");
        _failCount = 1;
    }
    const GameSetting& setting = GameSetting::Ins();
    // The full offer and the video-only offer have separate shot counts in the settings. The value
    // chosen here feeds the texts and, unless the second video replaces it, AddSteps.
    GetBuyStepNum = withProps ? setting.BuyStepNum : setting.BuyStepByRVNum;
    SetKeyText(Text_Title, withProps ? kTitleFail : kTitleVideo);
    const int des = !withProps ? kDesVideo : _failCount == 1 ? kDesFirstFail : kDesBonus;
    SetKeyText(Text_Des, des, {GetBuyStepNum});
    if (Text_Num1) Text_Num1->SetText("+" + std::to_string(GetBuyStepNum));
    _haveCoinCount = Price(setting.BuyStepCoin, _failCount);
    if (Text_Coin) Text_Coin->SetText(std::to_string(_haveCoinCount));

    ComponentEx::SetActive(trs_rew2, false);
    ComponentEx::SetActive(Btn_coin, withProps);
    ComponentEx::SetActive(trs_Ads, withProps);
    ComponentEx::SetActive(Btn_Ads, !withProps);
    Rebuild(Btn_coin);
    Rebuild(Btn_Ads_t);
    Tga("game_add_steps_page",
        DotManager::EventValues{{"page_type", _failCount},
                                {"game_level", GlobalData::CurrentLevel},
                                {"add_steps_page_location", std::string(_isFail ? "fail" : "game")}});
    // With props, counts 1 to 3 leave the coin button on and 4 switches it off. Without props the
    // state stays on, though the button itself is hidden above.
    SetCoinButtonOn(!(withProps && _failCount > kCoinOffAbove));

    // Only counts 2 and 3 of an offer with props carry a bonus. Every other case takes the else
    // branch, which clears _isHaveProps so that a purchase adds no booster that was not shown.
    if (withProps && _failCount != 1 && _failCount <= kCoinOffAbove) {
        ComponentEx::SetActive(trs_rew2, true);
        // Type goes in as the previous choice, so with the bomb locked it keeps its value. The
        // booster is fixed here, and AddBonusProp later gives the same one that the icon shows.
        Type = BonusProp::Choose(CommHttpManager::GetUserInfo(), Type, platform::Engine::Current().random());
        if (Img_Rew2) {
            const auto& icon = Slot::Get().GetIcon;
            platform::SpritePtr sprite = icon ? icon(BonusProp::IconName(Type)) : nullptr;
            // Without its icon the bonus shows its count alone.
            Img_Rew2->SetEnabled(sprite != nullptr);
            Img_Rew2->SetSprite(std::move(sprite));
        }
        if (Text_Num2) Text_Num2->SetText("x" + std::to_string(setting.BuyProp));
    } else {
        _isHaveProps = false;
    }
}

// The flag is stored before the visuals are touched, so BuyWithCoins can rely on it even if the
// button, its icon or its price text is not bound.
void DialogBuyStep::SetCoinButtonOn(bool on) {
    coinButtonOn_ = on;
    const platform::Color tint = on ? kWhite : kSwitchedOff;
    if (Btn_coin) {
        if (auto* image = Btn_coin->GetComponent<platform::Image>()) {
            // Switched off, the button is drawn with the coin icon's grey material.
            if (!on && img_coin) image->SetMaterial(img_coin->material());
            image->SetColor(tint);
        }
        if (auto* button = Btn_coin->GetComponent<platform::Button>()) button->SetEnabled(on);
    }
    if (img_coin) img_coin->SetColor(tint);
    if (Text_Coin) {
        if (auto* outline = Text_Coin->GetComponent<platform::Outline>()) outline->SetEnabled(on);
    }
}

// Uses the same fail count, level and page location as the page event in Setup, so clicks can be
// matched to the page they came from.
void DialogBuyStep::ClickReport(std::string_view location) const {
    Tga("game_addsteps_click",
        DotManager::EventValues{{"page_type", _failCount},
                                {"game_level", GlobalData::CurrentLevel},
                                {"click_location", std::string(location)},
                                {"add_steps_page_location", std::string(_isFail ? "fail" : "game")}});
}

void DialogBuyStep::OnClick(platform::Transform& target) {
    if (isClose || MyUtilities::IsFastClick()) return;
    const std::string& name = target.gameObject().name();
    // An empty callback is passed with both ad requests, because this dialog takes its reward from
    // MSG_REWARD instead.
    const AdServices::RewardCallback none;
    if (name == "Btn_Close") {
        Refuse();
        Sound("ui_back");
        ClickReport("close");
    } else if (name == "Btn_Ads") {
        ClickReport("RV1");
        Sound("ui.button");
        // The label matters as much as the amount: OnReward branches on it, and AddStepLevelFail
        // brings the booster along with the shots while AddStepRoundShow brings shots alone.
        const Reward reward = _isHaveProps
                                  ? Reward{RewardLocation::AddStepLevelFail, GameSetting::Ins().BuyProp}
                                  : Reward{RewardLocation::AddStepRoundShow, 0};
        if (const auto& show = AdServices::Get().ShowRv) show(reward, none);
    } else if (name == "Btn_Ads_t") {
        ClickReport("RV2");
        Sound("ui.button");
        if (const auto& show = AdServices::Get().ShowRv) show({RewardLocation::addstepRV, kVideoSteps}, none);
    } else if (name == "Btn_coin") {
        BuyWithCoins();
    }
}

// The flag is copied before Close so that nothing after it reads the closed dialog. The level is
// resumed first, and the last-chance dialog opens after that.
void DialogBuyStep::Refuse() {
    const bool retain = _isFail;
    Close();
    if (retain) DialogMgr::Instance().ShowDialog(DialogName::DialogRetain, {});
}

void DialogBuyStep::EscapeEvent() {
    if (!isClose) Refuse();
}

void DialogBuyStep::BuyWithCoins() {
    ClickReport("coin");
    if (!coinButtonOn_) return;  // switched off: its press buys nothing
    // A balance equal to the price is enough: 200 coins buy a 200-coin offer. With too few, the
    // offer stays open under the shop or the toast, so the player can still choose the video or
    // try again.
    if (DataManager::GetGold() >= _haveCoinCount) {
        Close();
        Sound("ui_buycoins");
        DataManager::SaveGold(-_haveCoinCount, "步数为0时购买", true);
        AddSteps();
        if (_isHaveProps) AddBonusProp();
    } else if (GlobalData::IsShowAppStore()) {
        DialogMgr::Instance().ShowDialog(DialogName::DialogShop, {});
    } else {
        AndroidManager::ShowToast(LanguageManager::GetStr(kTextNoCoins));
    }
}

void DialogBuyStep::OnReward(const Reward& reward) {
    // One reward, and only while the offer is up.
    if (isClose) return;
    // In each case handled here the shots are added before Close resumes the level. Rewards with
    // other labels belong to other offers and leave this one open and unchanged.
    switch (reward.Label) {
        case RewardLocation::addstepRV:
            // Replaces the count from the settings, since this video gives a fixed number of shots
            // and AddSteps reads the field.
            GetBuyStepNum = kVideoSteps;
            AddSteps();
            Close();
            return;
        case RewardLocation::AddStepRoundShow:
            AddSteps();
            MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_NOSTEP, {false});
            Close();
            return;
        case RewardLocation::AddStepLevelFail:
            FromAddPropAndStep();
            Close();
            return;
        default:
            return;
    }
}

void DialogBuyStep::FromAddPropAndStep() {
    AddSteps();
    AddBonusProp();
}

// The count goes both to the shots left and to the running total of added ones: with 2 left and 5
// bought, the first becomes 7 and the second grows by 5. BuyStepComplete is called last, when both
// are up to date.
void DialogBuyStep::AddSteps() {
    GlobalData& global = GlobalData::Instance();
    global.SetRemainBubbleShoot(global.RemainBubbleShoot() + GetBuyStepNum);
    global.AddBubbleLevel += GetBuyStepNum;
    GameSceneController::Instance().BuyStepComplete();
}

// The new count is saved before MSG_GAME_PROP goes out, so a handler that reads it finds the bonus
// already included.
void DialogBuyStep::AddBonusProp() {
    const int amount = GameSetting::Ins().BuyProp;
    BonusProp::Add(Type, amount);
    Tga("props_buy", DotManager::EventValues{{"game_level", GlobalData::CurrentLevel},
                                             {"props_number", amount},
                                             {"props_type", BonusProp::PropId(Type)},
                                             {"props_get_location", std::string("addsteppage")}});
    MsgDispatcher::SendMsg(this, MsgName::MSG_GAME_PROP, {});
}

// The guard keeps a repeated close from resuming the level a second time.
void DialogBuyStep::Close() {
    if (isClose) return;
    DialogBase::Close();
    GameSceneController::Instance().RecoverGameAndCheck();
}

// The registered handler captures this object, so it has to be cancelled before the dialog goes
// away.
void DialogBuyStep::OnDestroy() {
    if (registered_) MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_REWARD);
    registered_ = false;
    DialogBase::OnDestroy();
}
