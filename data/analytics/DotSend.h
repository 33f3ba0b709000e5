#pragma once

#include <vector>

// The builder of the level-progress events. Its ad-event builders belong to the ad layer.
class DotSend {
  public:
    DotSend() = delete;

    // Levels whose first win goes to the attribution service alone, and to all three services.
    static inline const std::vector<int> afLevels = {60, 70, 80, 85, 90, 95, 100, 105, 110, 115, 120};
    static inline const std::vector<int> allLevels = {5, 10, 12, 15, 18, 20, 25, 30, 35, 40, 50};

    // Called as a won level is saved, with the current level before it advances: "level_<n>" once per
    // installation for the listed levels and every 50th from 150 to 1500, the user property
    // "latest_total_level", and the relayed level event.
    static void LevelSave(int currentLevel);
};
