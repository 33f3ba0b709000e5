/*
 * Drives the home screen: it binds the widgets, listens to messages, fills the screen from the
 * player's data and starts levels. OnAwake binds the fields that OnStart and Init rely on; OnStart
 * registers the handlers and then runs Init, which builds the level list and sets up the packs,
 * tasks, gold level and daily challenge. Promotions and the daily icon come in through Services,
 * whose functions may be empty and are tested before each call. OnDestroy takes back the handlers,
 * callbacks and timer.
 */
#include "meta/MapListViewMgr.h"

#include <memory>

#include "framework/core/ServiceSlot.h"
#include "meta/MapListView.h"

#include <optional>

#include "board/GlobalData.h"
#include "board/LevelJsonInfo.h"
#include "board/MapData.h"
#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "data/tables/LevelConfig.h"
#include "data/tables/PurchasesConfig.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/GlobalHandler.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/text/LocalizationText.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/DynamicLoad.h"
#include "meta/DailyChallengeManager.h"
#include "meta/GoldLevelManager.h"
#include "meta/MapListCard.h"
#include "meta/TaskView.h"
#include "platform/loop/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/BGManager.h"
#include "play/GameSceneController.h"

namespace {

using Slot = ServiceSlot<MapListViewMgr::Services>;

constexpr int kChallengeFreeAbove = 21;  // the challenge button unlocks above this level
constexpr platform::Color kOpaque{1, 1, 1, 1};
constexpr platform::Color kDimmed{1, 1, 1, 0.3f};

int CurrentLevel() {
    return CommHttpManager::GetUserInfo().CurrentLevel;
}

void SetShown(const platform::Ref<platform::SceneObject>& object, bool shown) {
    ComponentEx::SetActive(object, shown);
}

template <class T>
void SetShown(const platform::Ref<T>& component, bool shown) {
    if (component) ComponentEx::SetActive(component.Get(), shown);
}

}  // namespace

void MapListViewMgr::SetServices(Services services) {
    Slot::Set(std::move(services));
}

const MapListViewMgr::Services& MapListViewMgr::CurrentServices() {
    return Slot::Get();
}

void MapListViewMgr::OnAwake() {
    PanelMapBase::OnAwake();
    Ins = this;
    Bind();
}

void MapListViewMgr::Bind() {
    // These names tie the fields to the template's objects, and OnClick compares clicked objects
    // with some of the same names, so a rename has to be made in both places.
    DynamicLoad marks;
    marks.Field(MapListView, "MapListView");
    marks.Field(Text_Current_Level, "Text_Current_Level");
    marks.Field(Difficult, "Difficult");
    marks.Field(Btn_Play, "Btn_Play");
    marks.Field(Btn_DayRv, "Btn_DayRv");
    marks.Field(DailyIcon, "DailyIcon");
    marks.Field(Btn_DailyChallenge, "Btn_DailyChallenge");
    marks.Field(Text_countDown, "Text_countDown");
    marks.Field(Text_challengeContent, "Text_challengeContent");
    marks.Field(Img_Challenge, "Img_Challenge");
    marks.Field(Img_challengeBottomBg, "Img_challengeBottomBg");
    marks.Field(challengeLockRoot, "challengeLockRoot");
    marks.Field(Txt_lockInfo, "Txt_lockInfo");
    marks.Field(Btn_Gold_level, "Btn_Gold_level");
    marks.Field(img_Gold_dh, "img_Gold_dh");
    marks.Field(Btn_feedback, "Btn_feedback");
    marks.Field(Btn_Racing, "Btn_Racing");
    marks.Field(Text_Race, "Text_Race");
    marks.Field(Text_Rank, "Text_Rank");
    marks.Field(trs_Task_Group, "trs_Task_Group");
    marks.Field(pack1, "pack1");
    marks.Field(pack2, "pack2");
    marks.Field(Text_PackTime, "Text_PackTime");
    marks.Field(Text_Red2, "Text_Red2");
    marks.BindAll(gameObject(), true);
}

void MapListViewMgr::OnStart() {
    PanelMapBase::OnStart();
    // Tells OnDestroy that there is something to undo; a panel destroyed before its start has no
    // handlers or callbacks to remove.
    started_ = true;
    if (const auto& manager = Slot::Get().PromotionManager) _promotionManager = manager();
    Register(MsgName::MSG_START_DIALOG,
             [this](const Params& a) { SetShown(Btn_Play, ArgOr<bool>(a, 0, true)); });
    Register(MsgName::PLAY_GAME_EVENT, [this](const Params&) { PlayGameEvent(); });
    // levelList_ stays null until Init has built the list, and afterwards too if the template is
    // missing, so a card's request may find nothing to move.
    Register(MsgName::MSG_MAP_SCORLL, [this](const Params& a) {
        if (levelList_) levelList_->SlideToSpecificPoint(a);
    });
    Register(MsgName::CLICK_MAP_PLAY, [this](const Params&) { PlayEvent(); });
    Register(MsgName::MSG_SHOP_RV_REWARD__SUCCESS, [this](const Params& a) {
        if (const auto& show = Slot::Get().ShowDailyIcon) show(*this, ArgOr<int>(a, 0), ArgOr<int>(a, 1));
    });
    Register(MsgName::MSG_DAILY_REWARD_CLICK, [this](const Params&) {
        if (const auto& start = Slot::Get().StartDailyRv) start(*this);
    });
    if (const auto& add = Slot::Get().AddPromotionCallbacks) add(*this);
    // Comes after the registrations, so that messages sent while the screen is being filled
    // already find their handlers.
    Init();
    if (const auto& announce = Slot::Get().DisptcherMapMessage) announce();
    if (const auto& daily = Slot::Get().InitDaily) daily(*this);
}

void MapListViewMgr::Register(std::string_view name, std::function<void(const Params&)> handler) {
    MsgDispatcher::RegisterMsg(this, name, std::move(handler));
    // Kept so that OnDestroy can cancel each handler by name; a handler registered without this
    // method would not be cancelled there.
    registered_.emplace_back(name);
}

void MapListViewMgr::OnDestroy() {
    if (started_) {
        for (const std::string& name : registered_) MsgDispatcher::CancelLogicMsg(this, name);
        registered_.clear();
        if (const auto& remove = Slot::Get().RemovePromotionCallbacks) remove(*this);
        Disposable.Dispose();
    }
    PanelMapBase::OnDestroy();
}

void MapListViewMgr::Init() {
    DotManager::Instance().TimeEvent("home_page_show");
    const int level = CurrentLevel();
    if (Text_Current_Level) Text_Current_Level->SetText(std::vector<std::any>{level});
    if (const LevelConfig* row = MapData::Instance().GetRealityLevelInfo(level)) {
        SetShown(Difficult, row->difficult == 1);
    } else {
        DebugUtils::LogError({"-_- 检查资源是否最新，关卡报错了,看一下这个关卡有没有。 id：" +
                              std::to_string(level) + "  策略:" + DataManager::CommConfig().generatetype});
    }
    const CommConfigBean& config = DataManager::CommConfig();
    if (config.mainUi_inter) {
        // The flag turns true only after the player has stayed kHomeStayTime on the home.
        // Disposable holds the timer and OnDestroy disposes it, so leaving earlier keeps the flag
        // false.
        GlobalData::isEnterCurrentLevelPlayInter = false;
        Disposable = platform::Engine::Current().timers().After(
            kHomeStayTime, *this, [] { GlobalData::isEnterCurrentLevelPlayInter = true; });
    }
    if (MapListView) {
        // The field of the same name hides the class here, hence the leading colons; the field is
        // the object the list is placed under.
        if (auto* list = ::MapListView::Create(*MapListView)) {
            list->InitMapListView(mMapPageCount);
            levelList_ = list;
        }
    }
    const Services& shop = Slot::Get();
    // A service that isn't set counts as no offer, and ShowPack then hides the button.
    promotion = shop.GetCurrentPromotion ? shop.GetCurrentPromotion() : std::nullopt;
    limit = shop.GetCurrentLimtim ? shop.GetCurrentLimtim() : std::nullopt;
    if (shop.GetLimtimTime && Text_PackTime) Text_PackTime->SetText(shop.GetLimtimTime());
    // The template hides both buttons; the home shows what is on offer.
    ShowPack();
    BGManager::Instance().EnterGameChangeBg(false);
    SetShown(trs_Task_Group, config.missionCtrl);
    if (config.missionCtrl && trs_Task_Group)
        ComponentEx::GetOrAddComponent<TaskView>(trs_Task_Group.Get())->InitView(TaskOpenType::Map);
    DebugUtils::Log("Home", "current level " + std::to_string(level));
    // Hidden first, because CheckShowGoldLevel returns without touching the button when the gold
    // level isn't available.
    SetShown(Btn_Gold_level, false);
    SetShown(Btn_feedback, config.feedback);
    CheckDailyChallengeGuideAndReward();
    if (!IsEnterRace) CheckShowGoldLevel();
    RefreshBtnChallengeState();
}

void MapListViewMgr::CheckDailyChallengeGuideAndReward() {
    if (!GlobalData::IsOpenChallenge()) return;
    DailyChallengeManager& challenge = DailyChallengeManager::Instance();
    // The reward flag below is read from the store: a new day must have cleared it first.
    challenge.CheckNewDay();
    if (!DataManager::IsShowChallengeGuide()) return;
    if (challenge.IsAutoChanllenge) challenge.OpenChallenge();
    // Not bound to the home: a pending reward is drawn even when the home is left at once.
    GlobalHandler::Instance().DelayTime(kRewardDelay, [] {
        // Read when the delay ends and not when it is set, so the flag's value at that moment
        // decides.
        if (!DataManager::IsReceiveChallengeReward()) return;
        DailyChallengeManager& manager = DailyChallengeManager::Instance();
        manager.ChallengeReward();
        manager.ShowDailyRwardPanel();
    });
}

// Shows the gold level button once it is unlocked and no guide or automatic challenge is in the
// way. The start dialog opens by itself only if today's gold level hasn't been played and
// isStartGame is set; it gets 0 here and 1 from the button.
void MapListViewMgr::CheckShowGoldLevel() {
    GoldLevelManager& gold = GoldLevelManager::Instance();
    if (!gold.IsUnlockGoldLevel() || !IsOpenActive()) return;
    SetShown(Btn_Gold_level, true);
    GlobalData::EnterSkinGuide = false;
    const bool played = gold.TodayGoldLevelChallenged();
    SetShown(img_Gold_dh, played);
    if (!played && GlobalData::isStartGame)
        DialogMgr::Instance().ShowDialog(DialogName::DialogGoldLevelStart, {0});
}

// Picks one of four looks: hidden while the challenge is closed, with the countdown when
// IsCustomsClearance holds, without a lock above level 21, and dimmed with a lock up to level 21.
// The images are set opaque first, so a repeated call leaves nothing dimmed from before.
void MapListViewMgr::RefreshBtnChallengeState() {
    DailyChallengeManager& challenge = DailyChallengeManager::Instance();
    const bool open = challenge.IsOpenChallenge();
    SetShown(Btn_DailyChallenge, open);
    if (!open) return;
    challenge.StartCountDown(Text_countDown.Get(), *this);
    SetShown(Text_challengeContent, true);
    for (const auto* image : {&Img_Challenge, &Img_challengeBottomBg})
        if (*image) (*image)->SetColor(kOpaque);
    // Tested before the level, so the countdown shows without a lock even at level 21 or below.
    if (challenge.IsCustomsClearance()) {
        SetShown(challengeLockRoot, false);
        SetShown(Text_countDown, true);
        return;
    }
    SetShown(Text_countDown, false);
    const int level = CurrentLevel();
    if (level > kChallengeFreeAbove) {
        SetShown(challengeLockRoot, false);
        return;
    }
    SetShown(challengeLockRoot, true);
    SetShown(Text_challengeContent, false);
    for (const auto* image : {&Img_Challenge, &Img_challengeBottomBg})
        if (*image) (*image)->SetColor(kDimmed);
    // The number is how many levels are still to go: at level 20 it is 21 + 1 - 20 = 2, and at
    // level 21 it is 1.
    if (Txt_lockInfo) Txt_lockInfo->SetText(kTextChallengeLock, {kChallengeFreeAbove + 1 - level});
}

bool MapListViewMgr::IsOpenActive() {
    return !GlobalData::EnterSkinGuide && !GlobalData::EnterChallengeGuide &&
           !DailyChallengeManager::Instance().IsAutoChanllenge;
}

platform::Transform* MapListViewMgr::GetChanllengeButton() const {
    return Btn_DailyChallenge ? &Btn_DailyChallenge->transform() : nullptr;
}

void MapListViewMgr::ChangeStartBtn(bool isDifficult) {
    SetShown(Difficult, isDifficult);
}

// The object's name picks the action; names without a branch get only the base class's handling,
// which runs first.
void MapListViewMgr::OnClick(platform::Transform& target) {
    PanelMapBase::OnClick(target);
    const std::string& name = target.gameObject().name();
    DialogMgr& dialogs = DialogMgr::Instance();
    if (name == "Btn_feedback") {
        dialogs.ShowDialog(DialogName::DialogFeedback, {});
    } else if (name == "Btn_DayRv") {
        // Goes out as a message and comes back through the handler set in OnStart, which calls
        // StartDailyRv.
        MsgDispatcher::SendMsg(nullptr, MsgName::MSG_DAILY_REWARD_CLICK, {});
    } else if (name == "Btn_DailyChallenge") {
        DotManager::Instance().sendEvent("daily_battle", DottingType::Tga);
        DailyChallengeManager::Instance().OpenChallenge();
    } else if (name == "Btn_Gold_level") {
        if (GoldLevelManager::Instance().TodayGoldLevelChallenged()) {
            dialogs.ShowDialog(DialogName::DialogTips, {});
            MsgDispatcher::SendMsg(nullptr, MsgName::MAP_SIMPLE_TIPS, {kTextGoldPlayed});
        } else {
            dialogs.ShowDialog(DialogName::DialogGoldLevelStart, {1});
        }
    } else if (name == "Btn_Play") {
        AudioManager::Instance().PlaySounds("ui.button");
        PlayEvent();
    }
}

// Opens the start dialog for the current level, from the play button or CLICK_MAP_PLAY. The shot
// count comes from GetLevelInfo, not from the table row a list card uses, and stays 0 if there is
// no such info. Stars and score are passed as 0, whatever was saved.
void MapListViewMgr::PlayEvent() {
    const int level = CurrentLevel();
    MapListCard card;
    card.levelNetInfo = {level, 0, 0};
    int mapped = level;
    if (const std::optional<LevelJsonInfo> info = MapData::Instance().GetLevelInfo(level, mapped, true))
        card.NumBubbles = info->NB;
    GameSceneController::OpenGameStartView(std::make_shared<MapListCard>(card), level);
}

void MapListViewMgr::UpdateTimer(const std::string& text) {
    if (Text_PackTime) Text_PackTime->SetText(text);
}

void MapListViewMgr::LimitClose() {
    SetShown(pack2, false);
}

void MapListViewMgr::PaySuccess() {
    SetShown(pack1, false);
}

void MapListViewMgr::ShowPack() {
    SetShown(pack1, promotion.has_value());
    SetShown(pack2, limit.has_value());
    if (!limit || !Text_Red2) return;
    // If the table has no row for the offer, the text stays as it was.
    if (const PurchasesConfig* row = PurchasesConfig::Get(limit->configId))
        Text_Red2->SetText(kTextPackBonus, {row->Self});
}
