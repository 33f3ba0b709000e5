#include "data/analytics/DotSend.h"

#include <algorithm>
#include <string>

#include "data/analytics/DotManager.h"

namespace {

bool Holds(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

}  // namespace

void DotSend::LevelSave(int currentLevel) {
    DotManager& dot = DotManager::Instance();
    const std::string name = "level_" + std::to_string(currentLevel);
    const bool everyFifty = currentLevel >= 150 && currentLevel <= 1500 && currentLevel % 50 == 0;
    if (everyFifty || Holds(afLevels, currentLevel)) dot.sendEventOnce(name, DottingType::Af);
    if (Holds(allLevels, currentLevel)) dot.sendEventOnce(name, DottingType::None);
    dot.UserSet("latest_total_level", currentLevel);
    dot.sendAfEvent(AfEventType::level, currentLevel);
}
