#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "framework/core/SingletonGetMono.h"

// A chest's kind: which reward table fills it.
enum class ShopBoxKind { Normal = 1, Medium = 2, Adv = 3 };

// One chest of the shop: a drawn row of its kind's reward table.
struct ShopBoxDataItem {
    int ConfigId = -1;  // Id of the drawn row; -1 when the draw found none
    int State = 0;      // 1 ready, 0 not ready
    ShopBoxKind ShopBoxType = ShopBoxKind::Normal;
    int Price = 0;
    float CountDownTime = 0;
    int RewardNum = 0;
    bool IsRvShow = false;
};

// The shop's chests. So far it keeps the 500-gold chest, which cross-promotion gives away; the lucky
// box, the 1500-gold chest, the crazy group and the rewarded-video rewards come with the shop's
// screens. A chest's content is drawn when the chest is made: at every start, and after a claim.
class ShopManager : public SingletonGetMono<ShopManager> {
  public:
    using ShopBoxType = ShopBoxKind;
    static constexpr int luckyBox2Price = 500;

    // Drops the chests and draws them anew; once at the end of loading.
    static void Init();
    void RefreshShopData();

    // The 500-gold chest, drawn on first use.
    const ShopBoxDataItem& GetLuckBox2Data();
    // A row Id of the kind's table drawn by quality weight among unlocked rewards; -1 when none.
    static int GetRandomBoxIdByWeight(ShopBoxType type);
    static int GetRandomMidBoxIdByWeight() { return GetRandomBoxIdByWeight(ShopBoxType::Medium); }
    // A pick in which each id weighs its own value; 1 when the list weighs nothing.
    static int GetGoodId(const std::vector<int>& goodlst);
    // `rewardnum` of the kind's row `id`; 0 when there is none.
    static int GetBoxConfigNumById(int id, ShopBoxType type);
    // Grants the content of the kind's row `id`; `send` goes on to the currency change. `success` runs
    // after the grant (also of an item that grants nothing), not when the row or its prop is missing.
    static void ReceiveRward(int id, ShopBoxType type, bool send, const std::function<void()>& success);
    // Cross-promotion's reward: the 500-gold chest's content for free, then a fresh chest. False when
    // nothing was granted (no chest drawn, or its row or prop missing).
    bool GetMoreGameRaward();

    void RVProcessShowTopUI(int) {}

  private:
    std::optional<ShopBoxDataItem> _curLuckyBox2Raward;
};
