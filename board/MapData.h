#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelJsonInfo.h"
#include "data/tables/LevelConfig.h"
#include "framework/core/IMsgSender.h"
#include "framework/core/Singleton.h"
#include "platform/data/AssetBundle.h"

// One bubble of a loaded level, from which the board builds it (`CreateBubbleAt`(column, y, id,
// cover2)): y is minus the row index, cover2 the second cover 1-5 of a two-colour bubble, else 0.
struct CellRecord {
    int column = 0;
    int y = 0;
    int id = 0;
    int cover2 = 0;

    friend bool operator==(const CellRecord&, const CellRecord&) = default;
};

// The star score targets of a level and its maximum score.
struct StarScores {
    std::array<int, 3> StarTargets{};
    int maxiNum = 0;

    friend bool operator==(const StarScores&, const StarScores&) = default;
};

// Turns a level number into the data the board is built from: which level file stands for the number
// (strategy variants, remote level programs, level cycling, gold levels), where it is read from (the
// editor folder, the level bundle or the built-in resources), and the prepared level: shots, coin
// reward, cell records, star targets and preset shooter colours. The board uses a new MapData per
// level; the home map and dialogs read level files through Instance(). Main thread only.
class MapData : public Singleton<MapData>, public IMsgSender {
  public:
    // Every shipped level file is stored with each UTF-16 unit raised by this amount.
    static constexpr int32_t LevelTextShift = 5;
    // The random stand-ins for a level whose files are all missing.
    static constexpr std::array<int, 3> FallbackLevels = {500, 520, 620};

    // The tuning values the loader reads (GameSetting).
    struct Tuning {
        int CycleLevel = 12;
        int CycleStart = 12;
        int CoinReward = 3;
    };

    // What the loader needs of the rest of the game, installed at start-up by BoardServices::Install
    // (the tuning, the remote configuration and the player state); the members of the level play and
    // the home map stay empty until those exist. An empty member answers with the default given.
    struct Services {
        // The colour-strategy letter of the remote configuration (`generatetype`); "A".
        std::function<std::string()> StrategyLetter;
        // Whether the remote level program is on and lists the level (`levelset`); false.
        std::function<bool(int level)> IsLevelProgram;
        // The remote configuration's score switch (`score`); true.
        std::function<bool()> ScoreSwitch;
        // A daily-challenge level is being played; false.
        std::function<bool()> IsDailyChallenge;
        // The gold level being played (`goldLevelId` while `isChallengedGoldLeve`); none.
        std::function<std::optional<int>()> GoldLevelId;
        // The debug switch that uses level numbers unchanged; DataManager::skipLevelLoop.
        std::function<bool()> SkipLevelLoop;
        // The tuning record's values; the Tuning defaults.
        std::function<Tuning()> GameSetting;
        // The dynamic shot count (`GetStepCount`(level, loaded, shots, true)); the file's shots.
        std::function<int(int level, int loaded, int shots)> GetStepCount;
        // The colour difficulty's rewrite of an ordinary level's tiles (`SetLevelTile`); nothing.
        std::function<void(LevelJsonInfo& info)> SetLevelTile;
        // The strategy's level probability (`StrategyFactory::GetProbability`); the file's weight.
        std::function<int(const std::string& letter, int pro)> GetProbability;
        // Level-editor mode (`isLoadLevel`; false) and the local-resources preference
        // (DataManager::IsLoadLocalRes): either reads the level files from the data folder's
        // "LevelEditor/LevelInfos/Jsons/".
        std::function<bool()> IsLoadLevel;
        std::function<bool()> IsLoadLocalRes;
        // The level asset bundle, null when none is loaded; DataManager::LevelBundle.
        std::function<platform::AssetBundle*()> LevelBundle;
    };
    static void SetServices(Services services);
    // What is installed now, for a layer that fills in its own members.
    static const Services& CurrentServices();

    LevelJsonInfo currentInfo;
    int MapSizeY = 0;
    std::vector<CellRecord> BubbleData;
    // The preset shooter colours (colour ids 1-6), in file order.
    std::vector<int> BubbleTileInfos;
    // Direct replay from the debug options: the level number is used unchanged.
    bool isDirectReply = false;

    // Loads and prepares `level`; `realLevel` is the level actually loaded. The level's start values go
    // to GlobalData in this order: the shots (announced as "RefreshHUD") with the bought shots back to
    // 0; the tuning's coin reward and the four free charges back to 0, announced as "MSG_GAME_PROP"; the
    // file's coin reward and hard-level mark; the level probability with proBubbleNumUsed back to 0;
    // after the tiles, the star targets and maxiNum. False, with a log line naming the file, when no
    // level file could be read (GlobalData is then untouched); the caller goes back to the map.
    bool LoadDataNew(int level, int& realLevel);

    // Resolves and parses the level file standing for `level` without preparing anything; with `real`
    // the number is looked up in the level table without cycling. A file that is missing, empty,
    // unreadable or breaks the level rules (LevelValidator::Check) is logged by name and the stand-in
    // level (GetLevel()) is read in its place; none when that fails too.
    std::optional<LevelJsonInfo> GetLevelInfo(int level, int& realLevel, bool real);
    // The level file `name` as a level; none when it is missing or empty (logged with `logMissing`),
    // or unreadable (logged).
    std::optional<LevelJsonInfo> ReadLevelFile(const std::string& name, bool logMissing) const;
    // The scrambled text of the level file `file` as a level; none, logged, when it does not parse or
    // breaks the level rules.
    static std::optional<LevelJsonInfo> ReadLevelText(const std::string& file, const std::string& scrambled);

    // The level-table row (of the current strategy's variant) standing for `level` after cycling.
    const LevelConfig* GetRealityLevelInfo(int level) const;

    // The strategy-specific file name of `level` in `name` ("12-E", "12-D", "12" or empty). Returns
    // -level for a level of the remote level program, else level.
    int GetLevel(int level, std::string& name) const;
    // One of the fallback levels, with equal chance.
    static int GetLevel();

    // Whether the level file `name` exists and is not empty (never, without a level bundle, outside the
    // editor folder).
    bool IsExitLevel(const std::string& name) const;
    // The level file `name` as stored (scrambled); none when it cannot be read.
    std::optional<std::string> GetJson(const std::string& name) const;

    // The level-table number standing for `level`: levels above CycleLevel repeat CycleStart+1 ..
    // CycleLevel, and the result is clamped to `rowCount`. A zero divisor leaves the dividend as it is.
    static int CycledLevel(int level, int cycleLevel, int cycleStart, int rowCount);

    // The cell record of the tile at `row`, `column`, by the tile rule; an id of 0 means no bubble. The
    // id may name no kind (a possession on a covered tile, BF 0, ...).
    static CellRecord DecodeTile(const TileJsonInfo& tile, int column, int row);
    // The records of every tile in file order. A colour above 5 is logged ("map data error!" under the
    // tag "Error") and decoded all the same; a tile whose id names no kind is logged and left empty.
    static std::vector<CellRecord> DecodeTiles(const LevelJsonInfo& info);

    // Star targets from the star table: the row of `levelId`, else row 1.
    static StarScores StarsFromFraction(int levelId);
    // Star targets computed from the bubble count, the level's score factor and the constant rows 1-5;
    // none (logged) when a constant row is missing.
    static std::optional<StarScores> StarsFromConstants(int level, int bubbleCount);
};
