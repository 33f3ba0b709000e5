#include "meta/LevelSelectController.h"

#include <algorithm>
#include <string>

#include "framework/core/ProfileMgr.h"

void LevelSelectController::ShowPlayDialog(int level) {
    queuedLevel = std::min(level, kMaxLevel);
    queuedStar = ProfileMgr::GetInt("LevelStar-" + std::to_string(queuedLevel));
    queuedScore = ProfileMgr::GetInt("LevelHighScore-" + std::to_string(queuedLevel));
    isShowPlayDialog = true;
}
