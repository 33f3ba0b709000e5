#include "framework/core/MyUtilities.h"

#include "framework/core/TimeUtils.h"

bool MyUtilities::IsFastClick() {
    const int64_t now = TimeUtils::GetCurrentTimeUnix();
    if (mLastClickTime < now && now - mLastClickTime < MIN_CLICK_DELAY_TIME) return true;
    mLastClickTime = now;
    return false;
}
