#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "framework/text/LocalizationText.h"
#include "framework/ui/PanelBase.h"
#include "meta/CurrencyFlight.h"
#include "meta/DotElem.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"

struct Reward;

// The retired home: three pages side by side (0 the shop, 1 the game page with the level list, 2 the
// skins) switched by a bottom tab bar, a top bar with the gold and diamond balances, the first steps
// of the daily-challenge and skin tutorials, and the grant of rewarded videos watched for coins,
// diamonds and the daily reward, with coins or diamonds flying to their balance. No panel switch of
// the game leads here. Arguments: [isStartGame], optional. Main thread only.
class PanelMap : public PanelBase {
  public:
    static constexpr int mPanelPageCount = 3;
    static constexpr int kGamePage = 1;
    static constexpr int kSkinPage = 2;

    // What the panel asks of the skin screen, which lives above the home map. Empty: nothing.
    struct Services {
        // The skin tutorial's third step on the skin screen of `skinPage`, pointing at `gameTab`.
        std::function<void(platform::SceneObject& skinPage, platform::SceneObject& gameTab)> ShowSkinGuide3;
    };
    static void SetServices(Services services);

    // What SetReward grants.
    enum class RewardKind { Gold = 0, Diamond = 1 };

    PanelMap();

    void OnInit(std::vector<std::any> args) override;
    void OnInitSkin() override;
    void OnClick(platform::Transform& target) override;

    void ChangeGold(int balance);
    void ChangeDiamond(int balance);
    void ChangeMapTab(int page);
    void ShowRedPoint(int tab, bool show);
    void RewardAd(const Reward& reward);
    void SetReward(int kind, int amount, const std::string& reason);
    void OnDotClicked(int index);
    // Shows the skin level tip for tab 2 while skins are locked, hiding it 1.5 s later.
    bool IsShowSkinTip(int index);
    void UpdateAllDots();

    // Bound elements (see the template "Panel/PanelMap").
    platform::Ref<platform::RecyclingList> PanelListView;
    platform::Ref<platform::SceneObject> BottomTab, SelectTab;
    platform::Ref<platform::Text> Text_Gold, Text_Diamond;
    platform::Ref<platform::SceneObject> img_Add_Gold, UnLock_Skin_Tip;
    platform::Ref<LocalizationText> Text_UnLock_Skin_Tip;
    platform::Ref<platform::SceneObject> trs_flys, trs_fly_Gold, trs_fly_Diamond, trs_eff_Gold,
        trs_eff_Diamond;
    platform::Ref<platform::SceneObject> Img_Gold, Img_Diamond;

    const std::vector<DotElem>& dots() const { return mDotElemList; }

  protected:
    void OnDestroy() override;

  private:
    void InitData();
    void InitDots();
    void InitPanelView();
    void OnEndDrag(platform::Vec2 velocity);
    platform::RecyclingListItem* OnGetItemByIndex(platform::RecyclingList& list, int index);
    void CheckDailyChallengeGuide();
    void CheckShowSkinGuide();
    int NearestPage() const;

    std::vector<DotElem> mDotElemList;
    platform::TimerHandle disposable;  // the pending tutorial
    platform::TimerHandle tipTimer_;
};
