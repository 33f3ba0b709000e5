#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/SkinConfig.h"
#include "framework/ui/DialogBase.h"
#include "meta/CurrencyFlight.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Ref.h"

class DayItem;

namespace platform {
class Slider;
class Text;
}  // namespace platform

// The day's four video rewards: grants the row of the stored day index as it opens (coins or
// diamonds fly to their total; a chest opens its own dialog once this one has shown), draws the
// cells and counts down to midnight, when the day starts again. No arguments.
class DialogDayReward : public DialogBase {
  public:
    static constexpr double kTickSeconds = 60;
    static constexpr const char* kGoldLocation = "日常奖励";

    DialogDayReward();

    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogDayReward"); }
    void OnInit(std::vector<std::any> args) override;
    void OnShowed() override;
    void OnClick(platform::Transform& target) override;

    // "5h07m" for the time left until midnight.
    static std::string CountdownText(int64_t seconds);

    platform::Ref<platform::Slider> Slider;
    platform::Ref<platform::SceneObject> Item, Content;
    platform::Ref<platform::Text> Text_Time, Text_Gold, Text_Diamond;
    platform::Ref<platform::SceneObject> trs_flys, trs_fly_Gold, trs_fly_Diamond, trs_eff_Gold,
        trs_eff_Diamond, Img_Gold, Img_Diamond;

    // The row this opening granted; none when the day index lies outside the table.
    std::optional<DailyRewardItem> dailyRewardItem;

  protected:
    void OnDestroy() override;

  private:
    void BuildCells();
    void StartCountdown();
    void Tick();
    void Grant();

    std::vector<platform::Ref<DayItem>> cells_;
    int64_t end_ = 0;  // tomorrow's midnight, in the clock's seconds
    platform::TimerHandle tick_;
};
