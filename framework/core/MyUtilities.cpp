/*
 * Holds small shared helpers: a double-click guard, a country lookup over replaceable sources, and
 * an animation-end callback.
 */
#include "framework/core/MyUtilities.h"

#include <cmath>
#include <utility>

#include "framework/core/CheckAnimationStateOver.h"
#include "framework/core/TimeUtils.h"
#include "platform/android/AndroidDevice.h"
#include "platform/loop/Engine.h"
#include "platform/render/Animator.h"
#include "platform/scene/SceneObject.h"

namespace {

MyUtilities::CountrySources& Sources() {
    // Built on first use, so a layer may register its source at any point of start-up.
    static MyUtilities::CountrySources sources;
    return sources;
}

std::string Ask(const std::function<std::string()>& source) {
    // Calling an unset std::function would throw, so it answers with an empty code instead.
    return source ? source() : std::string();
}

// The clock of the guard: the engine's (virtual in a headless run, so scripted presses keep to it),
// the device's only where no engine runs.
int64_t ClickClockMs() {
    if (platform::Engine::HasCurrent())
        return std::llround(platform::Engine::Current().time().realtimeSinceStartup() * 1000);
    return TimeUtils::GetCurrentTimeUnix();
}

}  // namespace

bool MyUtilities::IsFastClick() {
    const int64_t now = ClickClockMs();
    // With the last accepted click at 1000, a press at 1399 is ignored and one at 1400 accepted.
    // Ignored presses don't move the stored time, so rapid tapping can't extend the block.
    if (mLastClickTime < now && now - mLastClickTime < MIN_CLICK_DELAY_TIME) return true;
    mLastClickTime = now;
    return false;
}

const MyUtilities::CountrySources& MyUtilities::countrySources() {
    return Sources();
}

MyUtilities::CountrySources& MyUtilities::CountrySourceMembers() {
    return Sources();
}

void MyUtilities::SetCountrySources(CountrySources sources) {
    Sources() = std::move(sources);
}

std::string MyUtilities::GetCountryCode() {
    // An empty answer passes the question on. Nothing is cached, so a login code that arrives
    // later wins from then on.
    if (std::string login = Ask(Sources().LoginCountry); !login.empty()) return login;
    if (std::string max = Ask(Sources().MaxCountry); !max.empty()) return max;
    return platform::AndroidDevice::Current().settings().region;
}

void MyUtilities::checkAnimationStop(platform::Animator& animator, std::function<void()> action) {
    animator.gameObject().GetOrAddComponent<CheckAnimationStateOver>()->action(animator, std::move(action));
}
