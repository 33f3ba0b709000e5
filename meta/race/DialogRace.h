#pragma once

#include <functional>
#include <vector>

#include "framework/ui/DialogBase.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Ref.h"

class LocalizationText;
class RaceItem;

namespace platform {
class Text;
}

// The race itself: one row per racer moving toward the goal, the three leaders badged, the goal and
// the time left. Every minute (every second in race-debug mode) the rows move on; once three racers
// are through the race starts again. Arguments: [bool isInitPassTime (the rivals' clock starts now),
// std::function<void()> CallBack (may be absent)].
class DialogRace : public DialogBase {
  public:
    static constexpr int kTextTips = 1303;  // [levels to pass]
    static constexpr size_t kRacersThroughToRestart = 3;

    DialogRace();
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;

    // Places: the leaders' rows get ranks 0, 1 and 2.
    void RefreshRank();
    // Every row again, then the places.
    void RefreshRows();
    // Three racers through: a new race with the rivals' clock starting now.
    void CheckPass();
    // The refresh tick.
    void StartOpen();

    // The rows, by racer key.
    const std::vector<platform::Ref<RaceItem>>& rows() const { return rows_; }

    platform::Ref<platform::Text> Text_Countdown;
    platform::Ref<LocalizationText> Text_Tips;
    platform::Ref<platform::SceneObject> RankSlider, Ranks;

  protected:
    void OnDestroy() override;

  private:
    void BuildRows();
    void ShowCountdown();

    std::function<void()> callBack_;
    std::vector<platform::Ref<RaceItem>> rows_;
    platform::TimerHandle refreshTick_, countdownTick_;
    bool registered_ = false;
};
