#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/routine/Timers.h"

namespace platform {
class Animator;
}

class MyUtilities {
  public:
    static constexpr int MIN_CLICK_DELAY_TIME = 400;  // milliseconds
    // The milliseconds of the last accepted click, shared by every view.
    static inline int64_t mLastClickTime = 0;

    // True (ignore the click) within 400 ms after the last accepted click; otherwise the click is
    // accepted and its time kept. The time is the engine's clock (the device's where no engine runs),
    // so a new engine's clock, which starts again at 0, goes back: a clock that went back, or the same
    // millisecond, counts as accepted.
    static bool IsFastClick();
    static void Dispose(const platform::TimerHandle& disposable) { disposable.Dispose(); }

    // Where the country codes come from: the layers that hold them set their own member through
    // CountrySourceMembers() at start-up. A source not registered has no code.
    struct CountrySources {
        std::function<std::string()> LoginCountry;  // the login reply's country
        std::function<std::string()> MaxCountry;    // the MAX SDK configuration's, while MAX is started
    };
    static const CountrySources& countrySources();
    static CountrySources& CountrySourceMembers();
    // Replaces every source at once (tests).
    static void SetCountrySources(CountrySources sources);
    // The login reply's country, else the ad SDK's, else the device region.
    static std::string GetCountryCode();

    // Runs `action` once the animator's current animation has played through (CheckAnimationStateOver
    // on the animator's object, which keeps the length it measured first).
    static void checkAnimationStop(platform::Animator& animator, std::function<void()> action);
};
