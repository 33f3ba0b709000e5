#pragma once

#include <functional>

#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"

namespace platform {
class Text;
}

// The race's invitation: the time left in the window and a start button into the race.
// Arguments: [bool isInitPassTime, std::function<void()> CallBack (may be absent)].
class DialogRaceStart : public DialogBase {
  public:
    DialogRaceStart();
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;

    platform::Ref<platform::Text> Text_Countdown;

  private:
    void ShowCountdown();

    bool isInitPassTime_ = false;
    std::function<void()> callBack_;
    bool ticking_ = false;
};
