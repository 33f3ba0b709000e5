/*
 * Holds what the tween components share: reading a style from JSON, copying settings, the
 * automatic start and the delayed play request. Play only schedules; the virtual PlayForwardDelay
 * or PlayReverseDelay does the work once the delay is over.
 */
#include "framework/ui/UITweener.h"

#include <array>
#include <string>
#include <string_view>

bool ReadScalar(const platform::Json& json, TweenStyle& out, platform::detail::ReadFailure& failure) {
    // Index equals enum value, so "PingPong" and 3 both give PingPong.
    static constexpr std::array<std::string_view, 4> kNames{"Once", "Loop", "Repeatedly", "PingPong"};
    if (json.is_number_integer()) {
        const auto value = json.get<long long>();
        if (value >= 0 && value < static_cast<long long>(kNames.size())) {
            out = static_cast<TweenStyle>(value);
            return true;
        }
    } else if (json.is_string()) {
        for (size_t i = 0; i < kNames.size(); ++i) {
            if (kNames[i] != json.get_ref<const std::string&>()) continue;
            out = static_cast<TweenStyle>(i);
            return true;
        }
    }
    // Numbers out of range, unknown names and other JSON types all end here, with `out` untouched.
    return platform::detail::FailType(json, "one of Once Loop Repeatedly PingPong", failure);
}

UITweener::UITweener(const UITweener& other)
    : Component(other),
      isEditorDisabled(other.isEditorDisabled),
      style(other.style),
      ease(other.ease),
      delay(other.delay),
      duration(other.duration),
      IsStartRun(other.IsStartRun) {}

void UITweener::Awake() {
    if (!onFinished) onFinished = [] {};
    OnAwake();
}

void UITweener::Start() {
    if (IsStartRun) PlayForward();
}

void UITweener::Play(bool isForward) {
    // Only the direction and the delay are fixed now; style, ends and duration are read when the
    // call fires.
    Invoke(
        [this, isForward] {
            if (isForward) {
                PlayForwardDelay();
            } else {
                PlayReverseDelay();
            }
        },
        delay);
}

platform::Ease UITweener::curve() const {
    constexpr int kLastStandard = static_cast<int>(platform::Ease::InOutBounce);
    // The number is cast directly, so it must follow the numbering of platform::Ease; 6 passes,
    // while 0 or 32 gives the default.
    return ease >= 1 && ease <= kLastStandard ? static_cast<platform::Ease>(ease) : platform::kDefaultEase;
}
