/*
 * Looks up rows of a strategy's weight table and entries of the colour table. The three weight
 * look-ups share one band search, so quantity, drop and safe weights follow the same rule.
 * Returned pointers lead into the caller's vector and hold only while its storage stays in place.
 */
#include "play/forecast/ForecastWeights.h"

#include <algorithm>

namespace {

// The band holding num, or the fallback row for num outside every band; null for weight 0.
const WeightBand* BandOf(int num, const std::vector<WeightBand>& rows) {
    if (rows.empty()) return nullptr;
    const auto found =
        std::ranges::find_if(rows, [num](const WeightBand& r) { return r.Min <= num && num <= r.Max; });
    if (found != rows.end()) return &*found;
    // Outside every band the table's order decides: with bands 1 to 3 and 4 to 6, 9 takes the last
    // row, -2 the first and 0 none.
    if (num > 0) return &rows.back();
    if (num < 0) return &rows.front();
    return nullptr;
}

}  // namespace

Probability* FindColor(ColorTable& table, int color) {
    const auto found = std::ranges::find(table, color, &ColorTable::value_type::first);
    return found == table.end() ? nullptr : &found->second;
}

std::vector<WeightBand> GetCurrentIncreaseProbablityList(const std::vector<WeightBand>& rows, int difficult) {
    std::vector<WeightBand> out;
    std::ranges::copy_if(rows, std::back_inserter(out),
                         [difficult](const WeightBand& r) { return r.Difficult == difficult; });
    return out;
}

const WeightBand* GetCurrentIncreaseProBablityById(const std::vector<WeightBand>& rows, int id) {
    const auto found = std::ranges::find(rows, id, &WeightBand::Id);
    return found == rows.end() ? nullptr : &*found;
}

int GetQuantityWeightByNum(int num, const std::vector<WeightBand>& rows, int& id) {
    if (rows.empty()) {
        id = 1;
        return 0;
    }
    const WeightBand* band = BandOf(num, rows);
    // Only num 0 can lack a band here, since an empty table has already returned; id then keeps
    // the caller's value.
    if (!band) return 0;
    id = band->Id;
    return band->QuantityWeight;
}

int GetDropWeitghtByNum(int num, const std::vector<WeightBand>& rows) {
    const WeightBand* band = BandOf(num, rows);
    return band ? band->DropWeight : 0;
}

int GetSafeWeitghtByNum(int num, const std::vector<WeightBand>& rows) {
    const WeightBand* band = BandOf(num, rows);
    return band ? band->SafeWeight : 0;
}
