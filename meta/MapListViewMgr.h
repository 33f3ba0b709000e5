#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/player/Promotion.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/VoidDelegate.h"
#include "meta/PanelMapBase.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Ref.h"

class LocalizationText;

namespace platform {
class Image;
class SceneObject;
class Text;
}  // namespace platform

// The home controller, a component in the home panel's template: the current level and its play
// button, the side buttons (daily challenge, gold level, feedback, race, daily reward), the pack
// buttons, the task strip, and the pop-ups the home shows by itself on entry. Each visit builds a new
// one; its handlers and timers go with it. Main thread only.
class MapListView;

class MapListViewMgr : public platform::Copyable<MapListViewMgr, PanelMapBase>, public IMsgReceiver {
  public:
    // What the home asks of the shop above it (the packs, the shop's red point, the daily reward),
    // installed by the shop at start-up. An empty member answers as nothing pending.
    struct Services {
        // ShopManager::DisptcherMapMessage: the shop announces its tab red point; nothing.
        std::function<void()> DisptcherMapMessage;
        // The persistent PromotionManager; null (the home then has no packs).
        std::function<platform::Component*()> PromotionManager;
        // PromotionManager::GetCurrentPromotion: the daily pack on offer (loading the pack model
        // first, which may start the 18-hour pack); none.
        std::function<std::optional<Promotion>()> GetCurrentPromotion;
        // PromotionManager::GetCurrentLimtim: the running limited pack; none.
        std::function<std::optional<Promotion>()> GetCurrentLimtim;
        // PromotionManager::GetLimtimTime: the limited pack's countdown text; "".
        std::function<std::string()> GetLimtimTime;
        // Adds the home's callbacks to the promotion manager's lists (UpdateTimer, LimitClose,
        // PromotionPay), each bound to the home; nothing.
        std::function<void(MapListViewMgr& home)> AddPromotionCallbacks;
        // Takes them off again when the home goes; nothing.
        std::function<void(MapListViewMgr& home)> RemovePromotionCallbacks;
        // InitDaily: sets up the daily rewarded-video button; nothing (the button keeps its template
        // state).
        std::function<void(MapListViewMgr& home)> InitDaily;
        // "MSG_SHOP_RV_REWARD__SUCCESS" [type, id]: the daily reward button's icon; nothing.
        std::function<void(MapListViewMgr& home, int type, int id)> ShowDailyIcon;
        // "DAILY_REWARD_CLICK": starts the daily rewarded video; nothing.
        std::function<void(MapListViewMgr& home)> StartDailyRv;
    };
    static void SetServices(Services services);
    static const Services& CurrentServices();

    static constexpr float kRewardDelay = 0.3f;      // the pending challenge reward after entry
    static constexpr double kHomeStayTime = 60;      // seconds on the home before its interstitial
    static constexpr int kTextChallengeLock = 1310;  // [levels left]
    static constexpr int kTextGoldPlayed = 1178;
    static constexpr int kTextPackBonus = 1113;  // [the limited pack's bonus percent]

    // The live home controller, set when it wakes.
    static inline platform::Ref<MapListViewMgr> Ins;

    void OnClick(platform::Transform& target) override;

    platform::Transform* GetChanllengeButton() const;
    void ChangeStartBtn(bool isDifficult);
    // No tutorial and no challenge re-entry is under way: the home may show its own offers.
    static bool IsOpenActive();
    // Opens the level start dialog for the current level.
    void PlayEvent();
    void PlayGameEvent() { PlayEvent(); }

    // Promotion callbacks: the limited pack's countdown text, its close, a daily pack bought.
    void UpdateTimer(const std::string& text);
    void LimitClose();
    void PaySuccess();
    // The pack buttons show what is on offer: pack1 the daily pack, pack2 the limited pack with its
    // bonus in Text_Red2. The callbacks above hide them when an offer ends.
    void ShowPack();
    bool IsPromotionNull() const { return !promotion.has_value(); }
    bool IsLimitNull() const { return !limit.has_value(); }

    // The race's hooks. No screen runs CheckShowRace (the race has no entry on the home); the tests do.
    // Shows the race button exactly while the race is open; then restores the race, counts down into
    // Text_Race and checks the racers now and every minute (second in race-debug mode).
    void CheckShowRace();
    // Every racer's progress and who is through, then the player's place; with isShow a first race
    // is marked seen once the home is free for pop-ups.
    void CheckRaceLevel(bool isShow);
    void ShowRaceStart(bool /*isRefreshPassTime*/, std::function<void()> /*action*/) {}
    // The player's place among the racers into Text_Rank.
    void RefreshRank();

    // Whether the promotion callbacks were added (its start ran).
    bool started() const { return started_; }

    // Bound elements (see the template "Panel/PanelMapGame").
    platform::Ref<platform::SceneObject> MapListView;  // the level list's holder
    platform::Ref<LocalizationText> Text_Current_Level, Txt_lockInfo, Text_Red2, Text_challengeContent;
    platform::Ref<platform::SceneObject> Difficult, Btn_Play, Btn_DayRv, Btn_DailyChallenge;
    platform::Ref<platform::Image> DailyIcon, Img_Challenge, Img_challengeBottomBg;
    platform::Ref<platform::Text> Text_countDown, Text_Race, Text_Rank, Text_PackTime;
    platform::Ref<platform::SceneObject> challengeLockRoot, Btn_Gold_level, img_Gold_dh, Btn_feedback,
        Btn_Racing;
    platform::Ref<platform::SceneObject> trs_Task_Group, pack1, pack2;

    platform::Ref<platform::Component> _promotionManager;  // taken at start
    std::optional<Promotion> promotion;                    // the daily pack on offer
    std::optional<Promotion> limit;                        // the running limited pack
    platform::TimerHandle Disposable;                      // the home-stay timer
    bool IsEnterRace = false;
    int mMapPageCount = 24;
    platform::Ref<::MapListView> levelList_;

  protected:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    using Params = VoidDelegate::Params;

    void Bind();
    void Register(std::string_view name, std::function<void(const Params&)> handler);
    void Init();
    void CheckDailyChallengeGuideAndReward();
    void CheckShowGoldLevel();
    void RefreshBtnChallengeState();

    std::vector<std::string> registered_;
    bool started_ = false;
};
