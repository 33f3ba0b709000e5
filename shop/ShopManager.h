#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/SingletonGetMono.h"
#include "screens/AdServices.h"

struct PropsConfig;

namespace platform {
class Living;
}

// A chest's kind: which reward table fills it.
enum class ShopBoxKind { Normal = 1, Medium = 2, Adv = 3 };

// One chest of the shop: a drawn row of its kind's reward table. Shared with the views and dialogs
// that show it.
struct ShopBoxDataItem {
    ShopBoxDataItem() = default;
    ShopBoxDataItem(int configId, int state, ShopBoxKind type)
        : ConfigId(configId), State(state), ShopBoxType(type) {}

    int ConfigId = -1;  // Id of the drawn row; -1 when the draw found none
    int State = 0;      // 1 ready, 0 not ready
    ShopBoxKind ShopBoxType = ShopBoxKind::Normal;
    int Price = 0;
    float CountDownTime = 0;  // seconds left of the lucky box's countdown
    int RewardNum = 0;
    bool IsRvShow = false;  // its reward also shows the rewarded-video progress toast
};

// Chests shown together (the crazy group). Its state is its first chest's.
struct ShopBoxGroup {
    std::vector<ShopBoxDataItem> boxLst;

    int State() const { return boxLst.empty() ? 0 : boxLst.front().State; }
    bool IsRvShow() const { return !boxLst.empty() && boxLst.front().IsRvShow; }
    void Clear() { boxLst.clear(); }
};

// The shop's chests and its random rewarded-video reward: the lucky box (free once a day, then after
// a countdown by video), the 500- and 1500-gold chests, and the crazy group claimable after ten
// videos. Contents are drawn when a chest is made (every start, and when a claim's dialog closes).
// Main thread only.
class ShopManager : public SingletonGetMono<ShopManager> {
  public:
    using ShopBoxType = ShopBoxKind;
    using RewardCallback = AdServices::RewardCallback;
    static constexpr int MaxCrazyBoxLimit = 10;
    static constexpr int luckyBox2Price = 500;
    static constexpr int luckyBox3Price = 1500;
    static constexpr int kTextNoGold = 1255;
    static constexpr double kProgressToastSeconds = 2.0;

    // A rolled rewarded-video amount, and what the roll changes once that video's reward is earned
    // (an unshown video changes nothing).
    struct RvRoll {
        int amount = 0;
        int resetShowIndexBy = 0;         // a coin roll at RvIndex: the video count it saw
        std::optional<int> diamondCount;  // a diamond roll: the day's roll count to store
    };

    // Drops the chests and draws them anew; once at the end of loading.
    static void Init();
    void RefreshShopData();

    // The chests, each made on first use.
    ShopBoxGroup& GetCrazyBoxData();
    ShopBoxDataItem& GetLuckBox1Data();
    ShopBoxDataItem& GetLuckBox2Data();
    ShopBoxDataItem& GetLuckBox3Data();

    // A row Id of the kind's table drawn by quality weight among unlocked rewards; -1 when none.
    static int GetRandomBoxIdByWeight(ShopBoxType type);
    static int GetRandomNormalBoxIdByWeight() { return GetRandomBoxIdByWeight(ShopBoxType::Normal); }
    static int GetRandomMidBoxIdByWeight() { return GetRandomBoxIdByWeight(ShopBoxType::Medium); }
    static int GetRandomAdvBoxIdByWeight() { return GetRandomBoxIdByWeight(ShopBoxType::Adv); }
    // The draw by the stored "key_shop_crazybox_type" (1..3), else 0.
    static int GetRandomCrazyBoxIdByWeight();
    // A pick in which each id weighs its own value; 1 when the list weighs nothing.
    static int GetGoodId(const std::vector<int>& goodlst);
    // The index of the first weight whose running sum exceeds r; none when no sum does.
    static std::optional<size_t> PickByRunningSum(const std::vector<int>& weights, int r);
    // `rewardnum` of the kind's row `id`; 0 when there is none.
    static int GetBoxConfigNumById(int id, ShopBoxType type);
    // The item row of what the kind's row `id` gives; null when either is missing.
    static const PropsConfig* GetPropsConfigById(int id, ShopBoxType type);
    // Grants the content of the kind's row `id`; `send` goes on to the currency change. `success` runs
    // after the grant (also of an item that grants nothing), not when the row or its prop is missing.
    static void ReceiveRward(int id, ShopBoxType type, bool send, const std::function<void()>& success);

    // The lucky box's button: today's free claim, else a rewarded video whose reward `cb` handles.
    void GetLuckyBoxRaward1(RewardCallback cb);
    // The lucky box granted after a video (or a daily-reward entry) and shown.
    void GetLuckyBoxRaward1ForRv(bool existAd);
    // Buy the 500- or 1500-gold chest. Gold is taken only for a chest whose content can be granted.
    void GetLuckyBoxRaward2();
    void GetLuckyBoxRaward3();
    // Cross-promotion's reward: the 500-gold chest's content for free. False when nothing was granted
    // (no chest drawn, or its row or prop missing).
    bool GetMoreGameRaward();
    // Claims the crazy group once ten videos are counted.
    void GetCrazyBoxReward();

    // The random rewarded-video reward of the stored type: coins, diamonds or the lucky box.
    void GetRvReward(RewardCallback cb);
    // A rewarded video of that placement and amount; `cb` hears the earned reward.
    static void ShowRv(RewardLocation rewardLocation, int amount, RewardCallback callback);
    // The amounts of the coin and diamond videos (see RvRoll), and their effect on an earned reward.
    static RvRoll RollCoin();
    static RvRoll RollDiamond();
    static void ApplyRoll(const RvRoll& roll);
    // A rewarded video of the roll's amount; an earned reward applies the roll, then reaches `callback`.
    static void ShowRolledRv(RewardLocation rewardLocation, const RvRoll& roll, RewardCallback callback);
    // Pays an earned reward of the shop's videos: 6 the lucky box, 4 coins, 5 diamonds.
    void HandleRvReward(const Reward& reward);
    // The reward handling for a view's videos: always pays, then runs `refresh` only while the view
    // lives.
    static RewardCallback RvRewardFor(const platform::Living& view, std::function<void()> refresh);

    void RefreshRewardType();
    void UpdateRvReward(const std::vector<std::any>& args);
    // The rewarded-video progress toast; with autoHide it goes after two seconds.
    void RVProcessShowTopUI(bool autoHide);
    std::string Progress() const;
    static int GetCrazyRwardProcess();
    static bool IsCanGetCrazyRward() { return GetCrazyRwardProcess() > 9; }
    bool IsRedCrazyBox() const { return _curCrazyRawards && _curCrazyRawards->State() == 1; }
    static int RvRewardType();
    static void SetRvRewardType(int type);

    // Announces the shop tab's red point when the 500-gold chest is ready (at the home's start).
    void DisptcherMapMessage();
    // The lucky box's next cooldown in seconds; each call steps further down the list.
    int GetLuckBoxCountDownTime();
    // One tick of the lucky box's countdown; run every frame.
    void LuckFreeCountDown();
    // Debug: the lucky box ready and free again.
    void ResetBox1Data();

    static bool isDiamonConsume(int id) { return id == 1006; }
    static bool isGoldConsume(int id) { return id == 1005; }
    static bool isPropConsume(int id) { return id > 1000 && id <= 1004; }

  protected:
    void Update() override { LuckFreeCountDown(); }

  private:
    static std::shared_ptr<ShopBoxDataItem> MakeBox(ShopBoxType type, int price, int state);
    // Opens DialogShopReward with [type (0 the crazy group, 1 one chest), the chests (a
    // shared_ptr<ShopBoxGroup> or shared_ptr<ShopBoxDataItem>), Progress(), the progress, onClose];
    // `onClose` runs when it closes, at once when it cannot open.
    void ShowReward(int type, std::any chests, std::function<void()> onClose);
    void RenewLuckyBox1();
    void BuyGoldBox(std::shared_ptr<ShopBoxDataItem>& box, const char* missingLog, bool payFirst,
                    const char* event);

    std::shared_ptr<ShopBoxGroup> _curCrazyRawards;
    std::shared_ptr<ShopBoxDataItem> _curLuckyBox1Raward;
    std::shared_ptr<ShopBoxDataItem> _curLuckyBox2Raward;
    std::shared_ptr<ShopBoxDataItem> _curLuckyBox3Raward;
    int _boxCdIndex = 0;
    double _luckyFreeRealyTime = 0;
};
