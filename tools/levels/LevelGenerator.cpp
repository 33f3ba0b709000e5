/*
 * Builds a level grid from a recipe: a mask of occupied cells is shaped, trimmed to what hangs
 * from the top row, painted in colour patches, and some of the painted bubbles are then turned
 * into special kinds. One Source, seeded from the recipe, is passed through every random step, so
 * the same recipe gives the same level. Adding, dropping or reordering a draw changes everything
 * drawn after it, and so the levels of existing seeds. Generate checks the recipe first, because
 * the helpers rely on its ranges.
 */
#include "tools/levels/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <functional>

#include "board/LevelEditorTypes.h"

namespace {

// Rows alternate between 11 and 10 cells, starting with 11 at row 0; odd rows sit half a cell to
// the right.
constexpr int kEvenRowCells = 11;
constexpr int kOddRowCells = 10;
constexpr int kColourCount = 6;

// splitmix64: small, fast and the same everywhere.
class Source {
  public:
    explicit Source(std::uint64_t seed) : state_(seed) {}

    // The state moves on by a fixed step and only the returned copy is mixed. The unsigned
    // arithmetic wraps by definition, so the sequence is the same on every platform.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n); 0 for n <= 0.
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // True with the chance percent / 100.
    bool Chance(int percent) { return Below(100) < percent; }

    template <class T>
    void Shuffle(std::vector<T>& items) {
        // Fisher-Yates from the back: each position swaps with itself or an earlier one. It takes
        // one draw fewer than there are items, and none for an empty or single-item list.
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[Below(static_cast<int>(i))]);
    }

  private:
    std::uint64_t state_;
};

using Cell = std::array<int, 2>;  // row, column
using Occupancy = std::vector<std::vector<bool>>;
using Grid = std::vector<LevelJsonInfo::Row>;

int Width(int row) {
    return row % 2 == 0 ? kEvenRowCells : kOddRowCells;
}

// The six touching cells, including ones off the board, so callers must filter with Inside. The
// half-cell offset decides the columns above and below: cell 5 of an even row touches 4 and 5
// there, cell 5 of an odd row touches 5 and 6.
std::vector<Cell> Neighbours(int row, int column) {
    const int left = row % 2 == 0 ? column - 1 : column;
    return {{row, column - 1},   {row, column + 1}, {row - 1, left},
            {row - 1, left + 1}, {row + 1, left},   {row + 1, left + 1}};
}

bool Inside(const Occupancy& cells, const Cell& cell) {
    return cell[0] >= 0 && cell[0] < static_cast<int>(cells.size()) && cell[1] >= 0 &&
           cell[1] < static_cast<int>(cells[cell[0]].size());
}

Occupancy Blank(int rows, bool filled) {
    Occupancy cells(rows);
    for (int r = 0; r < rows; ++r) cells[r].assign(Width(r), filled);
    return cells;
}

// Keeps only the cells that hang from the top row.
void KeepHanging(Occupancy& cells) {
    // A breadth-first walk from the occupied cells of row 0; whatever it does not reach stays
    // false and so drops out of the mask.
    Occupancy reached = Blank(static_cast<int>(cells.size()), false);
    std::deque<Cell> open;
    for (int c = 0; !cells.empty() && c < Width(0); ++c) {
        if (cells[0][c]) {
            reached[0][c] = true;
            open.push_back({0, c});
        }
    }
    while (!open.empty()) {
        const Cell cell = open.front();
        open.pop_front();
        for (const Cell& next : Neighbours(cell[0], cell[1])) {
            // Inside has to come first, since the other two tests index with the neighbour's
            // coordinates. Cells are marked when queued, so none is queued twice.
            if (!Inside(cells, next) || !cells[next[0]][next[1]] || reached[next[0]][next[1]]) continue;
            reached[next[0]][next[1]] = true;
            open.push_back(next);
        }
    }
    cells = std::move(reached);
}

// The upper half is solid and gaps grow likelier downwards. With 10 rows, row 5 has a gap chance
// of 15 + 60 * 1 / 6 = 25 percent and row 9 one of 15 + 60 * 5 / 6 = 65.
Occupancy Ragged(int rows, Source& source) {
    Occupancy cells = Blank(rows, true);
    const int start = rows / 2;
    for (int r = start; r < rows; ++r) {
        const int gapPercent = 15 + 60 * (r - start + 1) / (rows - start + 1);
        for (int c = 0; c < Width(r); ++c) cells[r][c] = !source.Chance(gapPercent);
    }
    return cells;
}

Occupancy Pillars(int rows, Source& source) {
    Occupancy cells = Blank(rows, false);
    std::array<int, 4> depth{};
    // A depth is the first row a pillar no longer fills, from half the rows up to all of them: 5
    // to 10 for 10 rows.
    for (int& d : depth) d = rows / 2 + source.Below(rows - rows / 2 + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < Width(r); ++c) {
            // Columns are grouped in threes and the even groups stand, so the pillars cover
            // columns 0-2 and 6-8. The two full rows on top join them.
            const int pillar = c / 3;
            cells[r][c] = r < 2 || (pillar % 2 == 0 && r < depth[pillar]);
        }
    }
    return cells;
}

Occupancy Vee(int rows) {
    Occupancy cells = Blank(rows, false);
    for (int r = 0; r < rows; ++r) {
        // The half width shrinks from 5.5, which takes in all of row 0, towards 1.5. For row 9 of
        // 10 it is 1.9, and with the odd row's half-cell offset columns 3 to 6 remain.
        const double halfWidth = 5.5 - 4.0 * r / rows;
        for (int c = 0; c < Width(r); ++c) {
            const double x = c + (r % 2 == 0 ? 0.0 : 0.5);
            cells[r][c] = std::abs(x - 5.0) <= halfWidth;
        }
    }
    return cells;
}

Occupancy Holes(int rows, Source& source) {
    Occupancy cells = Blank(rows, true);
    // Row 0 is left whole so that the rows below have something to hang from.
    for (int r = 1; r < rows; ++r) {
        for (int c = 0; c < Width(r); ++c) cells[r][c] = !source.Chance(15);
    }
    return cells;
}

std::optional<Occupancy> Shape(const LevelRecipe& recipe, Source& source) {
    Occupancy cells;
    if (recipe.shape == "full")
        cells = Blank(recipe.rows, true);
    else if (recipe.shape == "ragged")
        cells = Ragged(recipe.rows, source);
    else if (recipe.shape == "pillars")
        cells = Pillars(recipe.rows, source);
    else if (recipe.shape == "vee")
        cells = Vee(recipe.rows);
    else if (recipe.shape == "holes")
        cells = Holes(recipe.rows, source);
    else
        return std::nullopt;
    // Random gaps can cut bubbles off from the top, so every shape is trimmed before it is
    // painted.
    KeepHanging(cells);
    return cells;
}

// All six colours are shuffled before the cut, so the number of draws does not depend on count.
// The count must be 1 to 6, as a larger one would pad the list with colour 0.
std::vector<int> Palette(int count, Source& source) {
    std::vector<int> colours(kColourCount);
    for (int i = 0; i < kColourCount; ++i) colours[i] = i;
    source.Shuffle(colours);
    colours.resize(count);
    return colours;
}

// The palette must hold a colour besides the given one, or the pick would index an empty list.
// Paint checks the palette size first, and Generate refuses two-colour kinds with a single colour.
int Other(int colour, const std::vector<int>& palette, Source& source) {
    std::vector<int> others;
    for (const int c : palette) {
        if (c != colour) others.push_back(c);
    }
    return others[source.Below(static_cast<int>(others.size()))];
}

// Paints patches of one colour, so that groups can be popped from the start.
Grid Paint(const Occupancy& cells, const std::vector<int>& palette, int cluster, Source& source) {
    Grid grid(cells.size());
    for (std::size_t r = 0; r < cells.size(); ++r) grid[r].resize(cells[r].size());
    int previous = -1;
    for (int r = 0; r < static_cast<int>(cells.size()); ++r) {
        for (int c = 0; c < static_cast<int>(cells[r].size()); ++c) {
            // The scan starts a patch at each occupied cell that earlier patches left unpainted,
            // so no bubble stays without a colour.
            if (!cells[r][c] || grid[r][c]) continue;
            // A new patch never takes the colour of the one before, so patches stay apart.
            const int colour = previous >= 0 && palette.size() > 1
                                   ? Other(previous, palette, source)
                                   : palette[source.Below(static_cast<int>(palette.size()))];
            previous = colour;
            // Patch sizes run evenly from 1 to 2 * cluster - 1 and so average cluster: 1 to 5 for
            // a cluster of 3. A patch ends sooner if it runs out of free neighbours.
            int left = 1 + source.Below(2 * cluster - 1);
            std::deque<Cell> open{{r, c}};
            while (!open.empty() && left > 0) {
                const Cell cell = open.front();
                open.pop_front();
                auto& slot = grid[cell[0]][cell[1]];
                // Several painted cells can queue the same neighbour; the repeats are skipped
                // without using up the patch's size.
                if (slot) continue;
                slot = TileJsonInfo{colour, 0, 0, 0, -1, -1};
                --left;
                std::vector<Cell> next = Neighbours(cell[0], cell[1]);
                // Random neighbour order gives patches irregular outlines rather than the same
                // growth each time.
                source.Shuffle(next);
                for (const Cell& n : next) {
                    if (Inside(cells, n) && cells[n[0]][n[1]] && !grid[n[0]][n[1]]) open.push_back(n);
                }
            }
        }
    }
    return grid;
}

bool IsPlain(const std::optional<TileJsonInfo>& tile) {
    return tile && tile->T >= 0 && tile->C == 0 && tile->C2 == 0 && tile->PT == 0 && tile->B < 0 &&
           tile->BF < 0;
}

// Turns a plain bubble into the kind named by `word`.
void Apply(const std::string& word, TileJsonInfo& tile, const std::vector<int>& palette, Source& source) {
    // Covers and possessions keep the bubble's colour, while blockers and benefics replace the
    // whole tile and set its colour to -1.
    const auto cover = [&](CoverType type) { tile.C = static_cast<int>(type); };
    const auto possession = [&](PossessionType type) { tile.PT = static_cast<int>(type); };
    const auto blocker = [&](int value) { tile = {-1, 0, 0, 0, value, -1}; };
    const auto benefic = [&](int value) { tile = {-1, 0, 0, 0, -1, value}; };
    // Building the table draws nothing; only the chosen action runs, and only the two-colour kinds
    // use the source.
    const std::map<std::string, std::function<void()>> kinds = {
        {"twocolour", [&] { tile.C = Other(tile.T, palette, source) + 1; }},
        {"twochain",
         [&] {
             // Stored one higher because 0 in C means no cover: second colour 0 becomes 1.
             tile.C = Other(tile.T, palette, source) + 1;
             tile.C2 = static_cast<int>(CoverType2::chain);
         }},
        {"chain", [&] { cover(CoverType::chain); }},
        {"double", [&] { cover(CoverType::doublechain); }},
        {"slime", [&] { cover(CoverType::slime); }},
        {"water", [&] { cover(CoverType::water); }},
        {"ice", [&] { cover(CoverType::ice); }},
        {"plane", [&] { possession(PossessionType::plane); }},
        {"mystery", [&] { possession(PossessionType::mystery); }},
        {"spider", [&] { possession(PossessionType::spider); }},
        {"sniper", [&] { blocker(tile.T); }},
        {"metal", [&] { blocker(static_cast<int>(BlockerBubbleType::metal)); }},
        {"diamond", [&] { blocker(static_cast<int>(BlockerBubbleType::diamond)); }},
        {"hole", [&] { blocker(static_cast<int>(BlockerBubbleType::blackhole)); }},
        {"gold1", [&] { blocker(static_cast<int>(BlockerBubbleType::Gold1)); }},
        {"gold5", [&] { blocker(static_cast<int>(BlockerBubbleType::Gold5)); }},
        {"bomb", [&] { blocker(static_cast<int>(BlockerBubbleType::Bomb)); }},
        {"dye", [&] { benefic(tile.T + 1); }},
        {"fish", [&] { benefic(static_cast<int>(BenificType::airDrumFish)); }},
        {"changer", [&] { benefic(static_cast<int>(BenificType::changeColor)); }},
        {"lightning", [&] { benefic(static_cast<int>(BenificType::flash)); }},
        {"mirror", [&] { benefic(static_cast<int>(BenificType::mirror)); }},
        {"machine", [&] { benefic(static_cast<int>(BenificType::machine)); }},
    };
    // Throws for a word not in the table, so each entry of KindWords needs one here.
    kinds.at(word)();
}

// Returning nullopt_t lets a caller set the error and return an empty optional of its own type in
// one statement.
std::nullopt_t Fail(std::string& error, std::string why) {
    error = std::move(why);
    return std::nullopt;
}

}  // namespace

// The order matters as well as the content: Generate places the kinds in this order, so moving a
// word changes the levels of existing seeds.
const std::vector<std::string>& LevelGenerator::KindWords() {
    static const std::vector<std::string> words = {
        "twocolour", "twochain", "chain",  "double",  "slime",     "water",  "ice",    "plane",
        "mystery",   "spider",   "sniper", "metal",   "diamond",   "hole",   "gold1",  "gold5",
        "bomb",      "dye",      "fish",   "changer", "lightning", "mirror", "machine"};
    return words;
}

// Each name needs its branch in Shape, which is where an unknown one is detected.
const std::vector<std::string>& LevelGenerator::Shapes() {
    static const std::vector<std::string> shapes = {"full", "ragged", "pillars", "vee", "holes"};
    return shapes;
}

std::optional<std::vector<LevelJsonInfo::Row>> LevelGenerator::Generate(const LevelRecipe& recipe,
                                                                        std::string& error) {
    if (recipe.rows < 1) return Fail(error, "rows must be at least 1");
    if (recipe.colours < 1 || recipe.colours > kColourCount) return Fail(error, "colours must be 1-6");
    if (recipe.cluster < 1) return Fail(error, "cluster must be at least 1");
    // Every listed word must be known, even one with a count of 0.
    for (const auto& [word, count] : recipe.specials) {
        if (std::find(KindWords().begin(), KindWords().end(), word) == KindWords().end())
            return Fail(error, "unknown kind '" + word + "'");
        if (count < 0) return Fail(error, "the count of '" + word + "' is negative");
        if ((word == "twocolour" || word == "twochain") && count > 0 && recipe.colours < 2)
            return Fail(error, "two-colour bubbles need at least 2 colours");
    }

    Source source(recipe.seed);
    const std::vector<int> palette = Palette(recipe.colours, source);
    const std::optional<Occupancy> cells = Shape(recipe, source);
    if (!cells) return Fail(error, "unknown shape '" + recipe.shape + "'");
    Grid grid = Paint(*cells, palette, recipe.cluster, source);

    std::vector<Cell> candidates;
    // The top row is kept free of special bubbles unless it is the only row.
    const int firstRow = recipe.rows > 1 ? 1 : 0;
    for (int r = firstRow; r < recipe.rows; ++r) {
        for (int c = 0; c < static_cast<int>(grid[r].size()); ++c) {
            if (IsPlain(grid[r][c])) candidates.push_back({r, c});
        }
    }
    source.Shuffle(candidates);
    // Runs on across all kinds, so no bubble is changed twice. For chain 2 and bomb 1, the chains
    // take candidates 0 and 1 and the bomb takes 2.
    std::size_t next = 0;
    for (const std::string& word : KindWords()) {
        const auto found = recipe.specials.find(word);
        const int count = found == recipe.specials.end() ? 0 : found->second;
        for (int i = 0; i < count; ++i, ++next) {
            // Running out fails the whole level instead of placing fewer specials than the recipe
            // asks for.
            if (next >= candidates.size())
                return Fail(error, "too few plain bubbles below the top row for the special bubbles");
            Apply(word, *grid[candidates[next][0]][candidates[next][1]], palette, source);
        }
    }
    return grid;
}
