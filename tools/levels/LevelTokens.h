#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/LevelJsonInfo.h"

// The words of a level source grid, one per cell:
//
//   .        empty cell
//   g y r p b l   plain bubble: green, yellow, red, purple, (dark) blue, light blue
//   r/g      two-colour bubble (red with a green second colour)
//   r+ch     covered bubble: +ch chain, +dc double chain, +sl slime, +wa water, +ic ice;
//            on a two-colour bubble only +ch and +dc (its second cover): r/g+dc
//   r@pl     possession on a plain bubble: @pl plane, @my mystery, @sp spider
//   Sr       sniper of a colour (Sg Sy Sr Sp Sb Sl)
//   MT DI BH metal, diamond, black hole       G1 G5 BO   gold worth 1, gold worth 5, bomb
//   Dr       dye of a colour (Dg ... Dl)
//   PF CC LI puffer fish, colour changer, lightning   MI MA   mirror, machine
namespace LevelTokens {

// The tile a word stands for; none for an empty cell. Sets `error` and gives none for an unknown word.
std::optional<TileJsonInfo> Parse(std::string_view word, std::string& error);
// The word of a tile (the inverse of Parse); "?" for a tile no word stands for.
std::string Word(const std::optional<TileJsonInfo>& tile);
// The colour index 0-5 of a colour letter; none for another word.
std::optional<int> Colour(std::string_view letter);
std::string ColourLetter(int colour);

}  // namespace LevelTokens
