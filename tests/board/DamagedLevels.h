/*
 * Builds a list of damaged level texts from one sound level, each with a name and the answer
 * expected of a loader. A record is made by Sound, turned into text by Json and shifted into its
 * stored form by Scrambled. Edited takes the same path but changes the record first, so its
 * results are well-formed text with a faulty level inside, while the cruder cases cut, flip or
 * replace the text itself. The list is built anew on each call and comes out the same for the same
 * number, so a failing case can be repeated by its name.
 */
#pragma once

// Level files damaged in every way a file on disk can be, for the loader's and the level tool's
// tests: each is the scrambled text of one file, made from a sound level.
#include <cstdint>
#include <string>
#include <vector>

#include "board/LevelJsonInfo.h"
#include "board/MapData.h"
#include "data/tables/AesSimple.h"
#include "platform/json/JsonRecord.h"

namespace damaged_levels {

// The kind is a bare pointer, filled with string literals here, so a Damage can be copied and
// kept; a name put together at run time would dangle.
struct Damage {
    const char* kind;
    std::string scrambled;  // the file's content
    bool refused;           // false: the file's own level still loads
};

// Relies on jiemi being undone by the opposite shift: text made with -shift is read back with
// shift.
inline std::string Scrambled(const std::string& json, int shift = MapData::LevelTextShift) {
    return AesSimple::jiemi(json, -shift);
}

// Three full rows of red bubbles, 32 to clear in 10 shots.
inline LevelJsonInfo Sound(int number) {
    LevelJsonInfo info;
    info.L = number;
    // Has to agree with the number of rows pushed below; the "row count unlike R" case breaks just
    // this.
    info.R = 3;
    info.NB = 10;
    std::vector<LevelJsonInfo::Row> rows;
    // Rows alternate between 11 and 10 cells, which gives 11 + 10 + 11 = 32 tiles.
    for (int r = 0; r < 3; ++r) rows.emplace_back(r % 2 == 0 ? 11 : 10, TileJsonInfo{2, 0, 0, 0, -1, -1});
    info.Tiles = rows;
    return info;
}

inline std::string Json(const LevelJsonInfo& info) {
    return platform::ToJsonText(info);
}

// The edit works on the record by reference before it is written out. It may dereference Tiles and
// any tile in it, since Sound fills them all.
template <class Edit>
std::string Edited(int number, Edit edit) {
    LevelJsonInfo info = Sound(number);
    edit(info);
    return Scrambled(Json(info));
}

inline std::vector<Damage> All(int number) {
    const std::string sound = Json(Sound(number));
    std::vector<Damage> damages;
    // Half the text is enough to lose at least the closing brace, so the JSON is never complete.
    damages.push_back({"truncated", Scrambled(sound.substr(0, sound.size() / 2)), true});
    std::string flipped = sound;
    // Starts at index 0, so the opening brace is always hit: 0x7B ^ 0x24 gives 0x5F, an
    // underscore, and the text no longer begins as an object.
    for (std::size_t i = 0; i < flipped.size(); i += 29) flipped[i] ^= 0x24;
    damages.push_back({"bit flips", Scrambled(flipped), true});
    damages.push_back({"wrong shift", Scrambled(sound, MapData::LevelTextShift + 1), true});
    std::string random(512, '\0');
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same 512 bytes on
    // every run. They are stored as they are, without Scrambled.
    uint32_t seed = 12345;
    for (char& c : random) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    damages.push_back({"random bytes", random, true});
    // Brackets are balanced, so depth is the only strain: a parser that recurses for each array
    // would run out of stack unless it stops at a limit.
    damages.push_back({"nesting 200000 deep",
                       Scrambled(R"({"Tiles": )" + std::string(200000, '[') + std::string(200000, ']') + "}"),
                       true});
    damages.push_back({"wrong types", Scrambled(R"({"NB": "ten", "Tiles": {"row": 1}})"), true});
    damages.push_back({"control bytes", Scrambled(std::string("{\"NB\": 1\x01\x7f\xff\xfe\x1b[2J}")), true});
    damages.push_back({"empty object", Scrambled("{}"), true});
    damages.push_back({"no Tiles", Edited(number, [](LevelJsonInfo& l) { l.Tiles.reset(); }), true});
    damages.push_back({"negative shots", Edited(number, [](LevelJsonInfo& l) { l.NB = -3; }), true});
    damages.push_back({"too few shots", Edited(number, [](LevelJsonInfo& l) { l.NB = 1; }), true});
    // Each row keeps sound tiles and only its width is wrong, so a check of single tiles alone
    // would let this through.
    damages.push_back({"rows 1000 cells wide",
                       Edited(number,
                              [](LevelJsonInfo& l) {
                                  for (auto& row : *l.Tiles)
                                      row.resize(1000, TileJsonInfo{2, 0, 0, 0, -1, -1});
                              }),
                       true});
    damages.push_back(
        {"10000 rows",
         Edited(number,
                [](LevelJsonInfo& l) {
                    // R is raised along with the rows, so this case does not rest on the mismatch
                    // tested by "row count unlike R".
                    l.Tiles->resize(10000, LevelJsonInfo::Row(11, TileJsonInfo{2, 0, 0, 0, -1, -1}));
                    l.R = 10000;
                    l.NB = 0;
                }),
         true});
    damages.push_back(
        {"short row", Edited(number, [](LevelJsonInfo& l) { (*l.Tiles)[1].pop_back(); }), true});
    damages.push_back({"row count unlike R", Edited(number, [](LevelJsonInfo& l) { l.R = 4; }), true});
    damages.push_back(
        {"unknown colour", Edited(number, [](LevelJsonInfo& l) { (*l.Tiles)[0][3]->T = 9; }), true});
    damages.push_back(
        {"unknown blocker",
         Edited(number, [](LevelJsonInfo& l) { (*l.Tiles)[0][3] = TileJsonInfo{-1, 0, 0, 0, 12, -1}; }),
         true});
    damages.push_back(
        {"kindless tile", Edited(number, [](LevelJsonInfo& l) { (*l.Tiles)[0][3] = TileJsonInfo{}; }), true});
    damages.push_back({"unknown preset colour",
                       Edited(number,
                              [](LevelJsonInfo& l) {
                                  l.FixedTiles = std::vector<int>{0, 7};
                              }),
                       true});
    damages.push_back({"loose bubble",
                       Edited(number,
                              [](LevelJsonInfo& l) {
                                  // Empties the 10 cells of the middle row but keeps its width, so
                                  // the row below hangs on nothing while the shape stays right.
                                  for (auto& tile : (*l.Tiles)[1]) tile.reset();
                              }),
                       true});
    damages.push_back({"nothing to clear",
                       Edited(number,
                              [](LevelJsonInfo& l) {
                                  for (auto& row : *l.Tiles)
                                      for (auto& tile : row) tile = TileJsonInfo{-1, 0, 0, 0, 6, -1};
                              }),
                       true});
    // Damage the level survives: the file's own level plays.
    damages.push_back({"the most shots", Edited(number, [](LevelJsonInfo& l) { l.NB = 2147483647; }), false});
    // The new text brings its own opening brace, so substr(1) drops the one of the sound level and
    // the rest follows on after the comma.
    damages.push_back({"unknown keys", Scrambled(R"({"Zz": [1, {"q": null}], )" + sound.substr(1)), false});
    return damages;
}

}  // namespace damaged_levels
