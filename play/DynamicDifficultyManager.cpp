/*
 * Rates a play from its stars and shots left, and adjusts the weight and the tile colours of a
 * level by how the previous one went. DynamicDifficult compares two numbers and keeps a state;
 * GetProbability reads that state, moves two running coefficients and may choose a rewrite mode;
 * SetLevelTile carries that mode out on the level's tiles. GetProbability clears the mode on
 * entry, so it has to run before SetLevelTile for the same level. State and mode live in the
 * object, while the coefficients and the compared numbers live in GlobalData.
 */
#include "play/DynamicDifficultyManager.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string>

#include "board/GlobalData.h"
#include "board/IGamePlayCtr.h"
#include "board/LevelJsonInfo.h"
#include "board/MapData.h"
#include "data/player/DataManager.h"
#include "data/tables/DifficultLevelConfig_D.h"
#include "data/tables/DifficultLevelConfig_E.h"
#include "data/tables/DifficultyRuleConfig.h"
#include "data/tables/GuideConfig.h"
#include "framework/core/DebugUtils.h"
#include "platform/loop/Engine.h"

namespace {

constexpr int kFirstAdjustedLevel = 20;  // levels below keep their designed weight
constexpr int kDefaultShots = 50;        // a level file's NB 0
constexpr int kColours = 6;

const std::string& Letter() {
    return DataManager::CommConfig().generatetype;
}

// A replay counts as a first play only under the debug switch.
bool CountsAsFirstPlay() {
    return GlobalData::IsFirstPlayLevel() || DataManager::skipFirstLevel;
}

void Log(const std::string& line) {
    DebugUtils::Log("info", line);
}

// The proportion rounded to two decimals, half to even, within 0..1.
float RoundedProportion(float p) {
    // nearbyint follows the current rounding mode, so the mode is set for this one call and then
    // put back for other code. 0.125 becomes 12.5, then 12, then 0.12, while 0.375 becomes 37.5,
    // then 38, then 0.38.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const float rounded = std::nearbyint(p * 100.0f) / 100.0f;
    std::fesetround(saved);
    return std::clamp(rounded, 0.0f, 1.0f);
}

// Lists the colours in the order they are first met, skipping absent tiles and negative colours.
// That order later settles ties for the most frequent colour.
DynamicDifficultyManager::ColourCounts CountColours(const LevelJsonInfo& info) {
    DynamicDifficultyManager::ColourCounts counts;
    if (!info.Tiles) return counts;
    for (const auto& row : *info.Tiles) {
        for (const auto& tile : row) {
            if (!tile || tile->T < 0) continue;
            auto entry =
                std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == tile->T; });
            if (entry == counts.end()) {
                counts.push_back({tile->T, 1});
            } else {
                ++entry->second;
            }
        }
    }
    return counts;
}

int Sum(const DynamicDifficultyManager::ColourCounts& counts) {
    return std::accumulate(counts.begin(), counts.end(), 0,
                           [](int s, const auto& c) { return s + c.second; });
}

}  // namespace

void DynamicDifficultyManager::InitDynamicDifficulty() {
    if (!DataManager::IsCurDayLogin()) return;
    GlobalData::coefficientA = 0;
    GlobalData::coefficientB = 0;
}

int DynamicDifficultyManager::CalculateGameDifficulty(int stars, int shotsLeft) const {
    const auto& rules = DifficultyRuleConfig::Datas();
    if (rules.empty()) {
        DebugUtils::LogError({std::string("The difficulty rules are empty: no rating")});
        return 0;
    }
    const int fileShots = MapData::Instance().currentInfo.NB;
    const int T = fileShots == 0 ? kDefaultShots : fileShots;
    const int X = GlobalData::Instance().AddBubbleLevel;
    const int r = shotsLeft;
    // With T = 50 and r = 10: X = 0 gives p = 0.2; X = 15 gives 5 / 50 = 0.1 and counts as added;
    // X = 5 also gives 0.1 but does not count as added, as X is below r.
    const int v = X <= 0 ? r : std::abs(X - r);
    const float p = RoundedProportion(static_cast<float>(v) / static_cast<float>(T));
    const bool added = X > 0 && X >= r;

    std::vector<const DifficultyRuleConfig*> considered;
    for (const auto& row : rules) {
        // The rows for added shots are taken whatever the stars; the others must match the star
        // count exactly.
        if (added ? row.IsAdd == 1 : row.IsAdd == 0 && row.StarLevel == stars) considered.push_back(&row);
    }
    const DifficultyRuleConfig* chosen = nullptr;
    for (const DifficultyRuleConfig* row : considered) {
        // Both ends are inclusive, so a proportion on a border shared by two rows goes to the
        // earlier row.
        if (row->MinProportion <= p && p <= row->MaxMaProportion) {
            chosen = row;
            break;
        }
    }
    if (!chosen) {
        // Outside every range: the nearest end, read through its position in the table.
        const auto atPosition = [&](const DifficultyRuleConfig* row) {
            // Ids are read as positions counted from 1, and the clamp keeps an id beyond the table
            // from indexing outside it.
            const int index = std::clamp(row->Id - 1, 0, static_cast<int>(rules.size()) - 1);
            return &rules[static_cast<size_t>(index)];
        };
        const DifficultyRuleConfig* highest = nullptr;
        const DifficultyRuleConfig* lowest = nullptr;
        for (const DifficultyRuleConfig* row : considered) {
            if (!highest || row->MaxMaProportion > highest->MaxMaProportion) highest = row;
            if (!lowest || row->MinProportion < lowest->MinProportion) lowest = row;
        }
        // With no row considered the upper end is 0, which p always reaches, so the first rule of
        // the table is used. A p that falls in a gap between two ranges ends at the first rule
        // too.
        const float upper = highest ? highest->MaxMaProportion : 0.0f;
        if (p >= upper) {
            chosen = highest ? atPosition(highest) : &rules.front();
        } else if (lowest && p < lowest->MinProportion) {
            chosen = atPosition(lowest);
        } else {
            chosen = &rules.front();
        }
    }
    Log("Difficulty rating " + chosen->Name + " p=" + std::to_string(p) + " T=" + std::to_string(T) +
        " X=" + std::to_string(X) + " r=" + std::to_string(r) + " stars=" + std::to_string(stars) +
        " id=" + std::to_string(chosen->Id));
    return chosen->Id;
}

// Every letter other than E reads the D table.
int DynamicDifficultyManager::GetPreDifficultID(int level) {
    return Letter() == "E" ? DifficultLevelConfig_E::DesignedDifficulty(level)
                           : DifficultLevelConfig_D::DesignedDifficulty(level);
}

// When a condition fails, the state and the stored numbers of an earlier call stay in force, since
// nothing is reset here.
void DynamicDifficultyManager::DynamicDifficult(int M, int N) {
    const IGamePlayCtr* play = IGamePlayCtr::Current();
    if ((play && play->IsDailyChallenge) || GlobalData::CurrentLevel < kFirstAdjustedLevel ||
        Letter() != "E" || !CountsAsFirstPlay())
        return;
    // A designed value below 1 counts as 1, so N = 0 with M = 1 gives the Normal state.
    const int designed = N > 1 ? N : 1;
    GlobalData::preLevelProbability = M;
    GlobalData::preLevelCfgProbability = designed;
    if (M < designed) {
        curDifficultyState = DifficultyState::Simple;
    } else if (M > designed) {
        curDifficultyState = DifficultyState::Difficulty;
    } else {
        curDifficultyState = DifficultyState::Normal;
        levelDynamicMode = 0;
    }
}

int DynamicDifficultyManager::GetProbability(int D) {
    levelDynamicMode = 0;
    const int M = GlobalData::preLevelProbability;
    const int N = GlobalData::preLevelCfgProbability;
    const int P = DataManager::TestPreDifficuty > 0
                      ? DataManager::TestPreDifficuty
                      : DifficultLevelConfig_E::DesignedDifficulty(GlobalData::CurrentLevel);
    // Low levels return the designed value itself, neither clamped nor based on D.
    if (GlobalData::CurrentLevel < kFirstAdjustedLevel) return P;
    const int weight = std::clamp(D, 1, 5);
    if (!CountsAsFirstPlay() || GuideConfig::IsExitGuideById(GlobalData::CurrentLevel, "E") || M <= 0)
        return weight;

    int& A = GlobalData::coefficientA;
    int& B = GlobalData::coefficientB;
    int result = weight;
    switch (curDifficultyState) {
        case DifficultyState::Simple:
            // With a weight of 3 on each call and A starting at 0, the results are 4, then 5, then
            // 5 again. Only the third call sets mode 1, because 5 - 3 = 2 is then less than A = 3:
            // the tiles are rewritten once the weight has no room left to rise. A weight of 5 sets
            // the mode at once.
            if (P <= M) {
                ++A;
                --B;
                if (weight == 5 || 5 - weight < A) {
                    result = 5;
                    levelDynamicMode = 1;
                } else {
                    result = weight + A;
                }
            }
            break;
        case DifficultyState::Difficulty:
            // The mirror of the case above, except that P is compared with N instead of M. With a
            // weight of 3 and B starting at 0 the results are 2, 1 and 1, and the third call sets
            // mode 2.
            if (P >= N) {
                --A;
                ++B;
                if (weight < 2 || weight - B < 1) {
                    result = 1;
                    levelDynamicMode = 2;
                } else {
                    result = weight - B;
                }
            }
            break;
        case DifficultyState::Normal:
            break;
    }
    // The coefficient that was counted down stops at zero, so a long run in one direction leaves
    // no debt for the other direction to work off first.
    A = std::max(0, A);
    B = std::max(0, B);
    Log("Difficulty weight A=" + std::to_string(A) + " B=" + std::to_string(B) +
        " weight=" + std::to_string(result));
    return result;
}

// Sets the mode directly, clamped to 0..2; a later GetProbability call resets it.
void DynamicDifficultyManager::SetLevelProbability(int mode) {
    levelDynamicMode = static_cast<unsigned>(std::clamp(mode, 0, 2));
}

// Mode 2 turns tiles of the other colours into the most frequent one, and mode 1 brings in a
// colour the level lacks. Either way the quotas cap how many tiles each colour may lose, and
// ModifyBubbleColor picks the tiles.
void DynamicDifficultyManager::SetLevelTile(LevelJsonInfo& info) const {
    if (levelDynamicMode == 0) return;
    Log("Difficulty rewrite, mode " + std::to_string(levelDynamicMode));
    const ColourCounts counts = CountColours(info);
    const int S = Sum(counts);
    ColourCounts quotas;
    int target = -1;
    if (levelDynamicMode == 2) {
        // One colour only has no other colour to turn.
        if (counts.size() < 2) return;
        const auto most = std::max_element(counts.begin(), counts.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        target = most->first;
        // For counts of 20, 10 and 4, wanted is 10 and the share is 10 / 2 = 5. The second colour
        // gives 5 tiles and the third only 2, as no colour gives more than half of its tiles,
        // rounded up.
        const int wanted = static_cast<int>(std::ceil(static_cast<float>(most->second) * 0.5f));
        const float share = std::ceil(static_cast<float>(wanted) / static_cast<float>(counts.size() - 1));
        for (const auto& [colour, count] : counts) {
            if (colour == target) continue;
            const float half = static_cast<float>(count) * 0.5f;
            quotas.push_back({colour, static_cast<int>(half < share ? std::ceil(half) : share)});
        }
        Log("Concentrate on " + std::to_string(target) + " count=" + std::to_string(most->second) +
            " wanted=" + std::to_string(wanted) + " others=" + std::to_string(S - most->second) +
            " share=" + std::to_string(share) + " n=" + std::to_string(Sum(quotas)));
    } else {
        if (counts.size() >= kColours) {
            Log("The level already has six colours");
            return;
        }
        // Takes the lowest absent number of 0..5; with fewer than six colours present there is
        // always one.
        for (int c = 0; c < kColours && target < 0; ++c) {
            if (std::none_of(counts.begin(), counts.end(), [c](const auto& e) { return e.first == c; }))
                target = c;
        }
        // Without any counted tile the average below would divide by zero.
        if (counts.empty()) return;
        const int average = S / static_cast<int>(counts.size());
        for (const auto& [colour, count] : counts) {
            // Each colour gives in proportion to its count, and together they give about one
            // average colour's worth. Counts of 30 and 10 have an average of 20 and give 15 and 5;
            // truncation can make the total slightly smaller.
            const float share =
                static_cast<float>(count) / static_cast<float>(S) * static_cast<float>(average);
            quotas.push_back({colour, static_cast<int>(share)});
        }
        Log("Add colour " + std::to_string(target) + " of " + std::to_string(counts.size()) +
            " present, S=" + std::to_string(S) + " average=" + std::to_string(average));
    }
    // Summed ahead of the call, because the quotas are moved away in its argument list.
    const int number = Sum(quotas);
    ModifyBubbleColor(target, number, info, std::move(quotas));
}

// Visits the rows in random order and the tiles of each row in random order, using up one row
// before the next. Changes therefore gather in the rows drawn first instead of spreading evenly
// over the level.
void DynamicDifficultyManager::ModifyBubbleColor(int colour, int number, LevelJsonInfo& info,
                                                 ColourCounts quotas) {
    if (!info.Tiles) return;
    platform::Random& random = platform::Engine::Current().random();
    std::vector<size_t> rows(info.Tiles->size());
    std::iota(rows.begin(), rows.end(), 0);
    random.Shuffle(rows);
    for (size_t r : rows) {
        auto& row = (*info.Tiles)[r];
        std::vector<size_t> tiles(row.size());
        std::iota(tiles.begin(), tiles.end(), 0);
        random.Shuffle(tiles);
        for (size_t t : tiles) {
            if (number <= 0) return;
            auto& tile = row[t];
            if (!tile || tile->T < 0) continue;
            auto quota =
                std::find_if(quotas.begin(), quotas.end(), [&](const auto& q) { return q.first == tile->T; });
            // Tiles already of the target colour have no quota entry, so they are passed over
            // without using up the number.
            if (quota == quotas.end() || quota->second <= 0) continue;
            --quota->second;
            --number;
            tile->T = colour;
        }
    }
}

// Resets only the object's own state; the coefficients and stored numbers in GlobalData carry on.
void DynamicDifficultyManager::Clear() {
    levelDynamicMode = 0;
    curDifficultyState = DifficultyState::Normal;
}
