#pragma once

#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

// One computer-driven rival: its pace and name.
struct AiPassLevelsItem {
    int speed = 0;
    int level = 0;
    std::string name;
    int allTime = 0;

    PLATFORM_JSON_FIELDS(speed, level, name, allTime)
};

// How many levels a racer must pass, by player level.
struct PassLevelItem {
    int playerLevel = 0;
    int level = 0;

    PLATFORM_JSON_FIELDS(playerLevel, level)
};

// The race settings of the remote configuration.
struct RaceClass {
    int Level = 0;                                     // the race opens above this level
    bool Control = false;                              // the race is on
    std::vector<std::vector<std::string>> RewardRank;  // rewards per finishing rank
    std::vector<AiPassLevelsItem> AiPassLevels;
    std::vector<PassLevelItem> PassLevel;

    PLATFORM_JSON_FIELDS(Level, Control, RewardRank, AiPassLevels, PassLevel)
};
