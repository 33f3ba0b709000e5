#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/tables/ConfigTable.h"
#include "platform/data/AssetBundle.h"

// Each level's shot count, hard-level mark and reduced shot count, in three files by colour strategy:
// "LevelConfig" (every strategy but D and E), "LevelConfig-D" and "LevelConfig-E". Each file holds a
// row for every level from 1 to its row count. Main thread only.
struct LevelConfig {
    int level = 0;
    int step = 0;
    int difficult = 0;
    int strategyType = 0;
    int reduceStep = 0;
    int difference = 0;

    PLATFORM_JSON_FIELDS(level, step, difficult, strategyType, reduceStep, difference)

    using Table = ConfigTableFile<LevelConfig>;

    // Where the files come from besides the built-in resources "Data/<name>". The player-state store
    // fills it; until then, and for an empty member, the built-in resources are read.
    struct Source {
        // The preference that forces the built-in resources; asked before the bundle is opened.
        std::function<bool()> IsLoadLocalRes;
        // The level asset bundle, whose text assets are named "LevelConfig", "LevelConfig-D" and
        // "LevelConfig-E"; null when there is none.
        std::function<platform::AssetBundle*()> LevelBundle;
    };
    static void SetSource(Source source);

    // The variant selected by the last `Get` (E for 5, D for 4, the base file otherwise); the first
    // access loads all three files.
    static const Table& Config();
    static const std::vector<LevelConfig>& Datas() { return Config().datas; }
    static const std::string& Version() { return Config().version; }

    // Reads all three files again. A file missing from the bundle is read from the built-in resources;
    // one missing in both, or malformed, logs an error naming it and gives an empty variant.
    static void Init();

    // Selects the variant of strategy type `sType` (1-5 for "A"-"E", 0 for any other) and returns its
    // first row whose `level` equals `level`; null when none does.
    static const LevelConfig* Get(int level, int sType);
    // The highest level of the current table; 0 when it has no rows.
    static int LastLevel();
};
