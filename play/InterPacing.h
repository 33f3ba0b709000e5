#pragma once

#include "data/backend/CommConfigBean.h"

// Whether a level start shows its interstitial. Nothing while a skip is pending (`allowed` false).
// Under the level-time rule (leveltime_Inter 1) only when the last level ran long
// (`longLevelFlag`); otherwise, unless pacing goes by time, by the count of level starts
// `playIndex`: never at 1, always with showInterIndex -1, at 0 only with showInterIndex 0, else at
// each multiple of it. Pure: the caller clears the flags a shown ad uses up.
inline bool StartLevelShowsInter(const CommConfigBean& config, bool allowed, bool longLevelFlag,
                                 int playIndex) {
    if (!allowed) return false;
    if (config.leveltime_Inter == 1) return longLevelFlag;
    if (config.inter_Timing || playIndex == 1) return false;
    const int k = config.showInterIndex;
    return k == -1 || (k == 0 ? playIndex == 0 : playIndex % k == 0);
}
