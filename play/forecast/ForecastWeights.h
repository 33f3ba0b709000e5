#pragma once

#include <utility>
#include <vector>

// The weights of the forecast's colour table and the band lookups of the weight tables.

// One row of a strategy's weight table (IncreaseProbabilityConfig for D, its advanced form for E;
// D's rows carry no safe weight).
struct WeightBand {
    int Id = 0;
    int QuantityWeight = 0;
    int DropWeight = 0;
    int SafeWeight = 0;
    int Min = 0;
    int Max = 0;
    int Difficult = 0;
};

// One colour of the colour table.
struct Probability {
    int BasePro = 0;
    int QuantityPro = 0;
    int DropPro = 0;
    int SafePro = 0;
    int Count = 0;    // bubbles of the colour in the groups next to landing cells
    int SafeNum = 0;  // safe bubbles of the colour
    int increaseId = 0;
    bool isDrop = false;
    int dropNum = 0;  // the largest fall of the colour's falling groups

    int AmountWeight() const {
        return Count > 0 || SafePro > 0 ? BasePro + QuantityPro + DropPro + SafePro : 0;
    }
    // A colour only of safe bubbles.
    bool IsSafe() const { return SafeNum > 0 && Count == 0; }
};

// Colour id -> weights, in the order the colours were entered.
using ColorTable = std::vector<std::pair<int, Probability>>;
Probability* FindColor(ColorTable& table, int color);

// The rows of the difficulty weight `difficult`, in table order.
std::vector<WeightBand> GetCurrentIncreaseProbablityList(const std::vector<WeightBand>& rows, int difficult);
// The row of the table (of any difficulty) with the id, null when there is none.
const WeightBand* GetCurrentIncreaseProBablityById(const std::vector<WeightBand>& rows, int id);
// The weight of the first band holding num; without one, the last band's for num > 0, 0 for num 0
// and the first band's for num < 0. The quantity lookup also gives the band's id in `id` (1 without
// rows; unchanged for num 0 without a band).
int GetQuantityWeightByNum(int num, const std::vector<WeightBand>& rows, int& id);
int GetDropWeitghtByNum(int num, const std::vector<WeightBand>& rows);
int GetSafeWeitghtByNum(int num, const std::vector<WeightBand>& rows);
