/*
 * Translates between the words of a drawn grid and tile values, in both directions and from the
 * same tables. Parse tries the upper-case kinds first and then the coloured bubbles, whose words
 * start with a lower-case letter, so the two never compete for a word. Word goes the other way and
 * picks the form by testing BF, then B, and otherwise writes a coloured bubble. The offsets added
 * in one direction are taken off in the other, so a change to one side needs the matching change
 * in the other.
 */
#include "tools/levels/LevelTokens.h"

#include <array>
#include <utility>

#include "board/LevelEditorTypes.h"

namespace LevelTokens {
namespace {

// A letter's place here is its colour index: g is 0, r is 2, l is 5. The indices go into the
// tiles, so reordering the letters would give existing sources other colours.
constexpr std::string_view kColours = "gyrpbl";

struct Named {
    std::string_view word;
    int value;
};

// Covers that follow '+', as first cover values (CoverType).
constexpr std::array<Named, 5> kCovers = {{{"ch", static_cast<int>(CoverType::chain)},
                                           {"dc", static_cast<int>(CoverType::doublechain)},
                                           {"sl", static_cast<int>(CoverType::slime)},
                                           {"wa", static_cast<int>(CoverType::water)},
                                           {"ic", static_cast<int>(CoverType::ice)}}};
constexpr std::array<Named, 3> kPossessions = {{{"pl", static_cast<int>(PossessionType::plane)},
                                                {"my", static_cast<int>(PossessionType::mystery)},
                                                {"sp", static_cast<int>(PossessionType::spider)}}};
constexpr std::array<Named, 6> kBlockers = {{{"MT", static_cast<int>(BlockerBubbleType::metal)},
                                             {"DI", static_cast<int>(BlockerBubbleType::diamond)},
                                             {"BH", static_cast<int>(BlockerBubbleType::blackhole)},
                                             {"G1", static_cast<int>(BlockerBubbleType::Gold1)},
                                             {"G5", static_cast<int>(BlockerBubbleType::Gold5)},
                                             {"BO", static_cast<int>(BlockerBubbleType::Bomb)}}};
constexpr std::array<Named, 5> kBenefics = {{{"PF", static_cast<int>(BenificType::airDrumFish)},
                                             {"CC", static_cast<int>(BenificType::changeColor)},
                                             {"LI", static_cast<int>(BenificType::flash)},
                                             {"MI", static_cast<int>(BenificType::mirror)},
                                             {"MA", static_cast<int>(BenificType::machine)}}};

template <std::size_t N>
std::optional<int> Find(const std::array<Named, N>& names, std::string_view word) {
    for (const Named& named : names) {
        if (named.word == word) return named.value;
    }
    return std::nullopt;
}

template <std::size_t N>
std::string_view NameOf(const std::array<Named, N>& names, int value) {
    for (const Named& named : names) {
        if (named.value == value) return named.word;
    }
    return {};
}

TileJsonInfo Special(int blocker, int benefic) {
    return {-1, 0, 0, 0, blocker, benefic};
}

// Words that start with an upper-case letter: blockers and benefic kinds.
std::optional<TileJsonInfo> ParseSpecial(std::string_view word) {
    // Colour letters are lower-case, so 'DI' fails the colour lookup and goes on to the tables. A
    // sniper stores the plain index and a dye the index plus one: 'Sr' gives blocker 2, 'Dr' gives
    // benefic 3.
    if (word.size() == 2 && (word[0] == 'S' || word[0] == 'D')) {
        if (const std::optional<int> colour = Colour(word.substr(1))) {
            return word[0] == 'S' ? Special(*colour, -1) : Special(-1, *colour + 1);
        }
    }
    if (const std::optional<int> blocker = Find(kBlockers, word)) return Special(*blocker, -1);
    if (const std::optional<int> benefic = Find(kBenefics, word)) return Special(-1, *benefic);
    return std::nullopt;
}

// colour ["/" colour] ["+" cover] ["@" possession]
std::optional<TileJsonInfo> ParseColoured(std::string_view word) {
    // The word is eaten from the left, one optional part at a time in a fixed order, and accepted
    // only if nothing remains. 'r@pl+ch' fails because '+ch' is left over, and 'r+c' because a
    // cover part needs three characters.
    const std::optional<int> colour = Colour(word.substr(0, 1));
    if (!colour) return std::nullopt;
    TileJsonInfo tile{*colour, 0, 0, 0, -1, -1};
    word.remove_prefix(1);
    if (word.size() >= 2 && word[0] == '/') {
        const std::optional<int> second = Colour(word.substr(1, 1));
        if (!second) return std::nullopt;
        tile.C = *second + 1;
        word.remove_prefix(2);
    }
    if (word.size() >= 3 && word[0] == '+') {
        const std::optional<int> cover = Find(kCovers, word.substr(1, 2));
        if (!cover) return std::nullopt;
        // C holds either the second colour plus one or a cover, so zero means it is still free.
        // 'r/g' has set it to 1, as g is index 0; a cover after that goes to C2, renumbered to
        // count from CoverType2::chain.
        if (tile.C == 0)
            tile.C = *cover;
        else
            tile.C2 = *cover - static_cast<int>(CoverType::chain) + static_cast<int>(CoverType2::chain);
        word.remove_prefix(3);
    }
    if (word.size() >= 3 && word[0] == '@') {
        const std::optional<int> possession = Find(kPossessions, word.substr(1, 2));
        if (!possession) return std::nullopt;
        tile.PT = *possession;
        word.remove_prefix(3);
    }
    if (!word.empty()) return std::nullopt;
    return tile;
}

}  // namespace

std::optional<int> Colour(std::string_view letter) {
    if (letter.size() != 1) return std::nullopt;
    const std::size_t at = kColours.find(letter[0]);
    if (at == std::string_view::npos) return std::nullopt;
    return static_cast<int>(at);
}

std::string ColourLetter(int colour) {
    if (colour < 0 || colour >= static_cast<int>(kColours.size())) return "?";
    return std::string(1, kColours[colour]);
}

// error is written only for an unknown word and not cleared otherwise, so the caller has to pass
// an empty string to tell '.' from a mistake.
std::optional<TileJsonInfo> Parse(std::string_view word, std::string& error) {
    if (word == ".") return std::nullopt;
    std::optional<TileJsonInfo> tile = ParseSpecial(word);
    if (!tile) tile = ParseColoured(word);
    if (!tile) error = "unknown cell '" + std::string(word) + "'";
    return tile;
}

std::string Word(const std::optional<TileJsonInfo>& tile) {
    if (!tile) return ".";
    if (tile->BF >= 0) {
        if (tile->BF >= 1 && tile->BF <= 6) return "D" + ColourLetter(tile->BF - 1);
        const std::string_view name = NameOf(kBenefics, tile->BF);
        return name.empty() ? "?" : std::string(name);
    }
    if (tile->B >= 0) {
        if (tile->B <= 5) return "S" + ColourLetter(tile->B);
        const std::string_view name = NameOf(kBlockers, tile->B);
        return name.empty() ? "?" : std::string(name);
    }
    std::string word = ColourLetter(tile->T);
    const bool twoColour = tile->C >= 1 && tile->C <= 6;
    if (twoColour) word += "/" + ColourLetter(tile->C - 1);
    // A second cover counts from chain like a first cover does (CoverType2 value + 6).
    const int second = tile->C2 > 0 ? tile->C2 + static_cast<int>(CoverType::chain) - 1 : 0;
    // C is itself the cover unless it is zero or holds a colour; then the cover, if there is one,
    // comes from C2. With T = 2, C = 1 and C2 = 0 the result is 'r/g' without a '+' part.
    const int cover = twoColour || tile->C == 0 ? second : tile->C;
    if (cover > 0) word += "+" + std::string(NameOf(kCovers, cover));
    if (tile->PT > 0) word += "@" + std::string(NameOf(kPossessions, tile->PT));
    return word;
}

}  // namespace LevelTokens
