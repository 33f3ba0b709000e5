#include "board/MapData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "board/BubbleId.h"
#include "board/GlobalData.h"
#include "board/LevelValidator.h"
#include "data/player/DataManager.h"
#include "data/tables/AesSimple.h"
#include "data/tables/ConstConfigInfoConfig.h"
#include "data/tables/FractionConfig.h"
#include "data/tables/LevelinformationConfig.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/LogExcerpt.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ServiceSlot.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/Files.h"
#include "platform/data/Resources.h"
#include "platform/loop/Engine.h"

namespace {

constexpr int kDefaultShots = 50;
constexpr const char* kEditorFolder = "LevelEditor/LevelInfos/Jsons";

using Slot = ServiceSlot<MapData::Services>;

template <class Result, class Fn, class... Args>
Result Ask(const Fn& fn, Result fallback, Args&&... args) {
    // An empty function gives the fallback. The fallback argument is worked out before the call,
    // even when the service is set.
    return fn ? fn(std::forward<Args>(args)...) : fallback;
}

std::string Letter() {
    return Ask<std::string>(Slot::Get().StrategyLetter, "A");
}

// "A" to "E" are 1 to 5, any other letter 0.
int StrategyIndex(const std::string& letter) {
    static const std::string kLetters[] = {"A", "B", "C", "D", "E"};
    const auto found = std::find(std::begin(kLetters), std::end(kLetters), letter);
    return found == std::end(kLetters) ? 0 : static_cast<int>(found - std::begin(kLetters)) + 1;
}

bool ReadsEditorFolder() {
    if (Ask(Slot::Get().IsLoadLevel, false)) return true;
    return Slot::Get().IsLoadLocalRes ? Slot::Get().IsLoadLocalRes() : DataManager::IsLoadLocalRes();
}

platform::AssetBundle* LevelBundle() {
    return Slot::Get().LevelBundle ? Slot::Get().LevelBundle() : DataManager::LevelBundle().get();
}

// The editor folder's file for `name`; none without a data folder.
std::optional<std::filesystem::path> EditorFile(const std::string& name) {
    const std::filesystem::path dataDir = platform::PersistentDataPath();
    if (dataDir.empty()) return std::nullopt;
    return dataDir / kEditorFolder / (name + ".json");
}

platform::Random& RandomSource() {
    if (platform::Engine::HasCurrent()) return platform::Engine::Current().random();
    static platform::Random fallback;
    return fallback;
}

// A remainder that leaves the dividend as it is for a zero divisor (C++ leaves that undefined).
int Remainder(int dividend, int divisor) {
    if (divisor == 0) return dividend;
    return static_cast<int>(static_cast<long long>(dividend) % divisor);
}

// Truncation toward zero that stays inside int for any float.
int Truncate(double value) {
    // Clamping leaves NaN as NaN, and converting that to int is undefined, so it becomes 0 first.
    if (std::isnan(value)) return 0;
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, kLow, kHigh));
}

int Saturate(long long value) {
    constexpr long long kLow = std::numeric_limits<int>::min();
    constexpr long long kHigh = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, kLow, kHigh));
}

// A level field scaled past the int range: saturated like the tile ids, and logged as the broken
// data it is.
int SaturateField(long long value, const LevelJsonInfo& info, const std::string& what) {
    const int saturated = Saturate(value);
    if (saturated != value)
        platform::Log::Error("map data error! level " + std::to_string(info.L) + ": " + what + " " +
                             std::to_string(value) + " is past the int range; " + std::to_string(saturated) +
                             " is used");
    return saturated;
}

std::string Cell(const LevelJsonInfo& info, int row, int column) {
    return "level " + std::to_string(info.L) + " row " + std::to_string(row) + " column " +
           std::to_string(column);
}

}  // namespace

void MapData::SetServices(Services services) {
    Slot::Set(std::move(services));
}

const MapData::Services& MapData::CurrentServices() {
    return Slot::Get();
}

bool MapData::LoadDataNew(int level, int& realLevel) {
    std::optional<LevelJsonInfo> info = GetLevelInfo(level, realLevel, false);
    if (!info) return false;
    currentInfo = std::move(*info);

    const Services& services = Slot::Get();
    const bool daily = Ask(services.IsDailyChallenge, false);
    const bool gold = Ask(services.GoldLevelId, std::optional<int>()).has_value();
    // A daily challenge keeps the file's NB. For other levels the service may replace it, which
    // has to happen before the shots are set below; a result of 0 still means 50.
    if (!daily) currentInfo.NB = Ask(services.GetStepCount, currentInfo.NB, level, realLevel, currentInfo.NB);
    MapSizeY = currentInfo.R;

    GlobalData& global = GlobalData::Instance();
    global.SetRemainBubbleShoot(currentInfo.NB == 0 ? kDefaultShots : currentInfo.NB);
    global.AddBubbleLevel = 0;

    GlobalData::CoinReward = Ask(services.GameSetting, Tuning{}).CoinReward;
    // Cleared before the message goes out, so a handler that reads the charges finds none left
    // from the last level.
    GlobalData::levelState.charges = {};
    MsgDispatcher::SendMsg(this, MsgName::MSG_GAME_PROP, {});

    // Comes after the tuning reward is stored, since a positive CR replaces it: 3 gives 30.
    if (currentInfo.CR > 0)
        GlobalData::CoinReward = SaturateField(currentInfo.CR * 10LL, currentInfo, "coin reward");
    GlobalData::IsDifficultyLevel = currentInfo.IsD;

    GlobalData::levelProbability = Ask(services.GetProbability, currentInfo.Pro, Letter(), currentInfo.Pro);
    GlobalData::proBubbleNumUsed = 0;

    // Runs before DecodeTiles, so that any change the service makes to the tiles reaches
    // BubbleData.
    if (!daily && !gold && services.SetLevelTile) services.SetLevelTile(currentInfo);
    BubbleData = DecodeTiles(currentInfo);

    std::optional<StarScores> stars;
    // Needs the decoded bubble count, so it follows DecodeTiles. It goes by the level asked for,
    // while StarsFromFraction goes by the L in the file and serves gold levels, a score switch
    // that is off and missing constant rows.
    if (Ask(services.ScoreSwitch, true) && !gold)
        stars = StarsFromConstants(level, static_cast<int>(BubbleData.size()));
    const StarScores targets = stars ? *stars : StarsFromFraction(currentInfo.L);
    GlobalData::StarTargets = targets.StarTargets;
    GlobalData::maxiNum = targets.maxiNum;

    // Emptied even when the new level has no presets, or the last level's colours would stay. File
    // colour 0 becomes colour id 1.
    BubbleTileInfos.clear();
    if (currentInfo.FixedTiles) {
        for (const int colour : *currentInfo.FixedTiles)
            BubbleTileInfos.push_back(SaturateField(colour + 1LL, currentInfo, "preset colour"));
    }
    return true;
}

std::optional<LevelJsonInfo> MapData::GetLevelInfo(int level, int& realLevel, bool real) {
    const Services& services = Slot::Get();
    std::string name;
    // With the loop skipped the level is used as given. Otherwise a gold level's id comes first, a
    // daily challenge keeps its number, and the rest go through the strategy letter and the level
    // table.
    if (!Ask(services.SkipLevelLoop, DataManager::skipLevelLoop)) {
        if (const std::optional<int> gold = Ask(services.GoldLevelId, std::optional<int>())) {
            level = *gold;
        } else if (!Ask(services.IsDailyChallenge, false)) {
            const int mapped = GetLevel(level, name);
            // A negative number, which GetLevel makes when IsLevelProgram says yes, bypasses the
            // table and names a file of its own, such as "-12".
            if (mapped < 0) {
                level = mapped;
            } else {
                // With real or isDirectReply the row of the level itself is taken; otherwise the
                // number is first cycled into the table's range. Without a row the level stays as
                // it is.
                const LevelConfig* row = real || isDirectReply
                                             ? LevelConfig::Get(level, StrategyIndex(Letter()))
                                             : GetRealityLevelInfo(level);
                if (row) level = row->level;
            }
        }
    }
    realLevel = level;

    // A missing, empty or unreadable file alike falls back: the strategy's file to the plain number,
    // then to the stand-in, so the player can go on.
    const std::string plain = std::to_string(level);
    std::optional<LevelJsonInfo> info;
    // name was built from the number before the table could change it. A missing file is not
    // logged here, because the plain number is still to be tried.
    if (!name.empty() && name != plain) info = ReadLevelFile(name, false);
    if (!info) info = ReadLevelFile(plain, true);
    if (info) return info;
    const std::string standIn = std::to_string(GetLevel());
    platform::Log::Warning("MapData: level " + std::to_string(level) + " plays the stand-in level " +
                           standIn);
    info = ReadLevelFile(standIn, true);
    if (!info)
        platform::Log::Error("MapData: level " + std::to_string(level) +
                             " cannot be loaded: the stand-in level file '" + standIn +
                             "' is missing or unreadable");
    return info;
}

std::optional<LevelJsonInfo> MapData::ReadLevelFile(const std::string& name, bool logMissing) const {
    const std::optional<std::string> text = GetJson(name);
    // A text that cannot be read is logged by ReadLevelText whatever logMissing says; the flag
    // covers only absent and empty files.
    if (text && !text->empty()) return ReadLevelText(name, *text);
    if (logMissing) platform::Log::Warning("MapData: no level file '" + name + "'");
    return std::nullopt;
}

std::optional<LevelJsonInfo> MapData::ReadLevelText(const std::string& file, const std::string& scrambled) {
    LevelJsonInfo info;
    std::string error;
    if (!platform::FromJsonText(AesSimple::jiemi(scrambled, LevelTextShift), info, &error)) {
        platform::Log::Error("MapData: level file '" + LogExcerpt(file, 40) +
                             "' cannot be read: " + LogExcerpt(error, 200));
        return std::nullopt;
    }
    const std::vector<LevelProblem> problems = LevelValidator::Check(info);
    if (!problems.empty()) {
        std::string line = LevelValidator::Describe(LogExcerpt(file, 40), problems.front());
        if (problems.size() > 1) line += " (and " + std::to_string(problems.size() - 1) + " more problems)";
        platform::Log::Error("MapData: level file '" + LogExcerpt(file, 40) +
                             "' is not a valid level: " + LogExcerpt(line));
        return std::nullopt;
    }
    return info;
}

const LevelConfig* MapData::GetRealityLevelInfo(int level) const {
    const int strategy = StrategyIndex(Letter());
    LevelConfig::Get(level, strategy);  // selects the variant whose rows the clamp counts
    const Tuning tuning = Ask(Slot::Get().GameSetting, Tuning{});
    const int rows = static_cast<int>(LevelConfig::Datas().size());
    return LevelConfig::Get(CycledLevel(level, tuning.CycleLevel, tuning.CycleStart, rows), strategy);
}

int MapData::GetLevel(int level, std::string& name) const {
    const std::string letter = Letter();
    const std::string number = std::to_string(level);
    name.clear();
    // For level 12 the names tried are "12-E", "12-D" and "12", the last without a check because
    // GetLevelInfo handles a missing file.
    if (letter == "E") {
        name = number + "-E";
        if (IsExitLevel(name)) return level;
        name = number + "-D";
        DebugUtils::LogWarn({std::string("Warn"), name + " 不存在   加载" + number});
        if (IsExitLevel(name)) return level;
        name = number;
        DebugUtils::LogWarn({std::string("Warn"), "  " + name + " 不存在   加载" + number});
        return level;
    }
    if (letter == "D") {
        name = number + "-D";
        if (!IsExitLevel(name)) name = number;
        return level;
    }
    return Ask(Slot::Get().IsLevelProgram, false, level) ? -level : level;
}

int MapData::GetLevel() {
    return FallbackLevels[RandomSource().Range(0, static_cast<int>(FallbackLevels.size()))];
}

bool MapData::IsExitLevel(const std::string& name) const {
    if (ReadsEditorFolder()) {
        const std::optional<std::filesystem::path> file = EditorFile(name);
        return file && platform::FileExists(*file);
    }
    platform::AssetBundle* const bundle = LevelBundle();
    // Without a bundle no variant counts as present, and GetLevel settles on the plain number,
    // which GetJson can still take from Resources.
    if (!bundle) return false;
    const auto asset = bundle->LoadText(name);
    return asset && !asset->text.empty();
}

std::optional<std::string> MapData::GetJson(const std::string& name) const {
    if (ReadsEditorFolder()) {
        const std::optional<std::filesystem::path> file = EditorFile(name);
        return file ? platform::ReadFileBytes(*file) : std::nullopt;
    }
    platform::AssetBundle* const bundle = LevelBundle();
    const auto asset = bundle ? bundle->LoadText(name) : platform::Resources().LoadText(name);
    if (!asset) return std::nullopt;
    return asset->text;
}

// Positive levels up to cycleLevel stay themselves; later ones repeat cycleStart + 1 to
// cycleLevel. With cycleLevel 100 and cycleStart 20, level 101 gives 21, level 180 has remainder 0
// and so gives 100, and 181 gives 21 again. With both at 0, Remainder hands a positive level back
// unchanged.
int MapData::CycledLevel(int level, int cycleLevel, int cycleStart, int rowCount) {
    int a = Remainder(level, cycleLevel);
    if (a == 0) a = cycleLevel;
    if (level > cycleLevel) {
        a = cycleStart + Remainder(level - cycleLevel, cycleLevel - cycleStart);
        if (a == cycleStart) a = cycleLevel;
    }
    // Rows count from 1, so 90 in a table of 60 rows becomes 60.
    if (a - 1 >= rowCount) a = rowCount;
    return a;
}

CellRecord MapData::DecodeTile(const TileJsonInfo& tile, int column, int row) {
    // Wide arithmetic: a broken file must not overflow, only come out as an id without a kind.
    long long colour = 0;
    int second = 0;
    if (tile.T >= 0) {
        // Each part adds two digits to the colour id: T 2 alone is 3, with C 7 it is 307, with
        // only C2 3 it is 309, and with only PT 2 it is 313.
        colour = tile.C <= 0 ? tile.T + 1LL : (tile.T + 1LL) * 100 + tile.C;
        // Behind a first cover C2 stays out of the id: T 2, C 4 and C2 1 give id 304 and second
        // cover 1.
        if (tile.C2 >= 1 && tile.C2 <= 5) {
            if (tile.C <= 0)
                colour = colour * 100 + tile.C2 + 6;
            else
                second = tile.C2;
        }
        if (tile.PT >= 1) colour = colour * 100 + tile.PT + 11;
    }
    long long id = colour;
    // Replaces the colour id instead of adding to it: BF 3 gives 33 whatever T holds, and B 6
    // gives 17 while BF is negative. With nothing set the id stays 0.
    if (tile.BF >= 0)
        id = tile.BF + 30LL;
    else if (tile.B >= 0)
        id = tile.B + 11LL;
    return {column, -row, Saturate(id), second};
}

std::vector<CellRecord> MapData::DecodeTiles(const LevelJsonInfo& info) {
    std::vector<CellRecord> records;
    if (!info.Tiles) return records;
    for (int r = 0; r < static_cast<int>(info.Tiles->size()); ++r) {
        const LevelJsonInfo::Row& row = (*info.Tiles)[r];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            if (!row[c]) continue;
            if (row[c]->T > 5) {
                DebugUtils::LogError({std::string("Error"), std::string("map data error!")});
                platform::Log::Error("MapData: " + Cell(info, r, c) + ": colour " +
                                     std::to_string(row[c]->T) +
                                     " is past the six colours; decoded all the same");
            }
            const CellRecord record = DecodeTile(*row[c], c, r);
            // Id 0 means the tile made no bubble; it is skipped without a log line, unlike an id
            // that has no kind.
            if (record.id == 0) continue;
            if (!BubbleId::HasKind(record.id)) {
                platform::Log::Error("MapData: " + Cell(info, r, c) + ": bubble id " +
                                     std::to_string(record.id) + " has no kind; the cell stays empty");
                continue;
            }
            records.push_back(record);
        }
    }
    return records;
}

StarScores MapData::StarsFromFraction(int levelId) {
    const FractionConfig* row = FractionConfig::Get(levelId);
    if (!row) row = FractionConfig::Get(1);
    if (!row) {
        platform::Log::Error("MapData: FractionConfig has no row " + std::to_string(levelId) + " nor row 1");
        return {};
    }
    // The third star sits at 80% of the bar: a star3 of 8000 gives a maxiNum of 10000.
    return {{row->star1, row->star2, row->star3}, Truncate(row->star3 / 0.8)};
}

std::optional<StarScores> MapData::StarsFromConstants(int level, int bubbleCount) {
    std::array<float, 5> p{};
    for (int id = 1; id <= 5; ++id) {
        const ConstConfigInfoConfig* row = ConstConfigInfoConfig::Get(id);
        if (!row) {
            platform::Log::Error("MapData: ConstConfigInfoConfig has no row " + std::to_string(id) +
                                 "; the star targets come from FractionConfig");
            return std::nullopt;
        }
        p[id - 1] = row->Parameter;
    }
    const LevelinformationConfig* information = LevelinformationConfig::Get(level);
    const float factor = information ? information->Integral_factor : 1.0f;
    StarScores stars;
    // With p[0] 100, p[1] 500, 60 bubbles and factor 1 the bar is 6500, and a p[2] of 0.5 puts the
    // first star at 3250. The stars are shares of the truncated maxiNum, so it has to be set
    // first.
    stars.maxiNum = Truncate(factor * (p[0] * static_cast<float>(bubbleCount) + p[1]));
    for (int i = 0; i < 3; ++i) stars.StarTargets[i] = Truncate(p[2 + i] * static_cast<float>(stars.maxiNum));
    return stars;
}
