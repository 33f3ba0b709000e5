#pragma once

#include <any>
#include <functional>
#include <string_view>
#include <vector>

#include "data/backend/LevelUpdate.h"
#include "framework/core/VoidDelegate.h"
#include "framework/ui/DialogBase.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

class LocalizationText;

namespace platform {
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace platform

// The level-complete dialog, opened by the level flow once a won level is saved. Set up, it pays the
// level's coins (saved at once, so closing early loses nothing), reports the pass to the daily tasks,
// ends a gold level and lays out the win-page ad with its 3 s button lock; shown, it plays the stars,
// the new-best badge and the coins flying to the counter. Next, restart and close each act once.
// Arguments: [LevelUpdate, difficulty, previous difficulty, daily challenge, all daily stages cleared,
// daily stage won or -1]. Main thread only.
class DialogWin : public DialogBase {
  public:
    // What the dialog asks of the daily tasks and the gold levels, installed by them at start-up. An
    // empty member answers as a fresh install does: tasks off, no gold level.
    struct Services {
        // TaskManager::UpdateTask (TaskKind::Pass, 1, -1): one more level passed. Nothing.
        std::function<void()> ReportLevelPassed;
        // While the remote mission switch is on: TaskManager::WinUpdateTaskPro, then a task strip under
        // `holder` initialised as TaskView::InitView(TaskOpenType::Win). Nothing.
        std::function<void(platform::SceneObject& holder)> ShowTaskStrip;
        // GoldLevelManager::CurrentGoldCount: the coins collected in the gold level. 0.
        std::function<int()> CurrentGoldCount;
        // GoldLevelManager::EndGoldLevel (completed). Nothing.
        std::function<void(bool completed)> EndGoldLevel;
        // GoldLevelManager::GoldlevelAfterCount += 1 after an ordinary win. Nothing.
        std::function<void()> CountOrdinaryWin;
    };
    static void SetServices(Services services);
    // What is installed now, for a layer that fills in its own members.
    static const Services& CurrentServices();

    // What closing does: Close goes home, ReStart replays; Next and None leave it to whoever set them.
    enum class CloseType { None = 0, Next = 1, ReStart = 2, Close = 3 };
    static std::string_view ToString(CloseType type);

    static constexpr int kMaxFlyingCoins = 10;
    static constexpr int kAdLockSeconds = 3;

    DialogWin();

    void OnInit(std::vector<std::any> args) override;
    void OnShowing() override;
    void OnShowed() override;
    void OnClick(platform::Transform& target) override;
    void Close() override;

    LevelUpdate _levelUpdate;
    int difficult = 0;
    int preDifficult = 0;
    bool isDailyChalleng = false;
    bool isCustomsClearanceDaily = false;
    int challengeLastLevel = -1;
    bool _isShowAd = false;
    bool isSkip = false;
    bool isGoldlevel = false;
    CloseType closeType = CloseType::Close;
    // Seconds left of the ad lock; 0 when unlocked.
    int adLockLeft = 0;

    // Bound elements (see the template "Dialog/DialogWin").
    platform::Ref<LocalizationText> Text_Title, Txt_Next;
    platform::Ref<platform::Text> Text_Score_Num, Text_Score_Num_Ad, Text_Gold, Text_Coin1, Text_Coin_Ad,
        Txt_Next_Time;
    platform::Ref<platform::SceneObject> Img_New_Score, Img_Star, Img_Gold, Img_Coin, Img_Coin_duihao,
        Img_Coin_Ad;
    platform::Ref<platform::SceneObject> img_GoldLevelIcon, trs_GoldLevel, trs_flys, trs_fly_gold,
        trs_flysTask, trs_fly_gold_task, img_TaskRew_Icon, trs_eff_huishou, Task_Abbreviation;
    platform::Ref<platform::SceneObject> Btn_Next, Btn_Close, Btn_ReStart;
    platform::Ref<platform::RectTransform> AdGroup;
    platform::Ref<platform::SceneObject> img_bg1, img_bg2, trs_NumGroup, trs_Ad_NumGroup, trs_AdMask,
        img_ad_NotFill;

  protected:
    void OnDestroy() override;

  private:
    void ReadArgs();
    void LayOutAd();
    void AdLockTick();
    void PayCoins();
    std::vector<platform::SceneObject*> Stars() const;
    void PlayStars();
    void ShowStar(platform::SceneObject& star);
    void PlayNewScore();
    void FlyGold(int coins);
    // Copies of `coin` fly from `group` to the coin counter, which then counts up to the balance.
    void FlyCoins(platform::SceneObject* group, platform::SceneObject* coin, int coins);
    void CountGold();
    void ReplayGoldLevel();
    void StopSequences();

    platform::TimerHandle adLock_;
    // The star sequence, the badge and the coin flights: stopped when the dialog closes.
    std::vector<platform::TimerHandle> sequences_;
    std::vector<platform::Tween> tweens_;
    platform::Tween goldCount_;
};
