#pragma once

#include <array>
#include <functional>
#include <string>

#include "framework/core/SingletonMono.h"
#include "platform/routine/Timers.h"

// The one-second ticker of the run, which the loading screen starts: it watches the network (the
// offline dialog and "disconnect_network" once per loss), counts today's seconds of play with the
// minute marks to attribution, and runs the network-waiting countdown of the offline dialog.
class TimeManager : public SingletonMono<TimeManager> {
  public:
    using Action = std::function<void()>;

    static constexpr const char* kTodayOnlineKeyPrefix = "TodayOnlineKey_";
    // The count stops below this: 41 minutes.
    static constexpr int kMaxOnlineSeconds = 2460;
    static constexpr std::array<int, 5> _dotMin = {8, 15, 20, 30, 40};

    // Loads today's count and starts the ticker for the rest of the run; a second call does nothing.
    void StartTime();
    // Looks at the network once a second, `seconds` times: on its return runs `success`, after the
    // last look without it runs `failure`. A new countdown stops the running one. Callers bind their
    // actions to what they touch.
    void Countdown(int seconds, Action success, Action failure);
    // One second of the ticker.
    void Tick();

    // Today's key, fixed when the manager was made (a run past midnight keeps counting into it).
    const std::string& todayOnlineKey() const { return _todayOnlineKey; }
    int todayOnlineTime() const { return _todayOnlineTime; }
    bool isTicking() const { return ticker_.IsActive(); }

  protected:
    void OnAwake() override;

  private:
    std::string _todayOnlineKey;
    int _todayOnlineTime = 0;
    platform::TimerHandle ticker_;
    platform::TimerHandle disposable;  // the running countdown
};
