/*
 * Runs the levels command line: it reads the whole source folder, completes and checks each level,
 * and then prints one level or writes or compares the bundle. Run leads through ParseArgs and
 * Compile to either Show or the bundle writer followed by Report. Compile is the gate: an error it
 * returns stops the run before the writer is called. The exit code is 2 for bad arguments, 1 for a
 * problem or a difference, and 0 otherwise.
 */
#include "tools/levels/LevelTool.h"

#include <algorithm>
#include <iomanip>
#include <optional>

#include "board/LevelValidator.h"
#include "data/backend/Config.h"
#include "platform/core/SourceDir.h"
#include "platform/data/AssetPaths.h"
#include "tools/levels/LevelTokens.h"

namespace {

// Printed as it stands, so line breaks and indentation here are what the user sees. It repeats
// defaults and cell words that the parser and LevelTokens define, so it has to change along with
// them. A closing parenthesis directly before a double quote would end the raw string.
constexpr const char* kHelp = R"(levels: writes the game's level files from their readable sources.

Usage:
  levels build [--src DIR] [--out DIR]   check every level, then write the files that changed and
                                         remove those of levels no longer in the sources
  levels check [--src DIR] [--out DIR]   check every level; exit 1 when a file differs from its source
  levels show NAME [--src DIR]           print the grid of a level (generated ones too) as source words
  levels --help

DIR defaults: --src is tools/levels/src of the source tree; --out is the level asset bundle,
assets/StreamingAssets/AssetBundles/<channel>/levels, with the channel of Resources/SysConfig.
A level file is "<name>.bytes": the level's JSON with every character raised by the loader's shift.

Sources are the "*.lvl" files of --src, blocks of lines ('#' starts a comment):

  level 12              starts a block; the name is the file name: N, N-D, N-E (the variants of
                        strategies D and E) or -N (a remote level program)
  shots 22              NB, shots the level gives; 0 means 50
  coins 3               CR, coin reward / 10 (default 3)
  hard yes              IsD, a hard level (default no)
  weight 2              Pro, base difficulty weight (default 1)
  strategy 0            St (default 0)
  preset r r g          FixedTiles, preset shooter colours
  grid                  the rows follow, top row first, up to a blank line or the next key;
    r r g g . ...       even rows (0, 2, ...) hold 11 cells, odd rows 10, each cell one word:

    .                   empty
    g y r p b l         green, yellow, red, purple, (dark) blue, light blue
    r/g                 two-colour bubble: red with a green second colour
    r+ch                covered: +ch chain, +dc double chain, +sl slime, +wa water, +ic ice;
                        a two-colour bubble takes +ch or +dc as its second cover (r/g+ch)
    r@pl                possession: @pl plane, @my mystery, @sp spider (on plain bubbles)
    Sr                  sniper of a colour (Sg Sy Sr Sp Sb Sl)
    MT DI BH            metal, diamond, black hole
    G1 G5 BO            gold worth 1, gold worth 5, bomb
    Dr                  dye of a colour (Dg Dy Dr Dp Db Dl)
    PF CC LI MI MA      puffer fish, colour changer, lightning, mirror, machine

  generate seed=4 rows=6 colours=3 shape=ragged cluster=3 chain=3 metal=1
                        or the generator draws the grid: the same recipe always gives the same
                        grid. shape: full, ragged, pillars, vee, holes. colours: how many of the six.
                        cluster: mean patch size of one colour (default 3). Then special bubbles by
                        kind and count, placed on plain bubbles below the top row: twocolour,
                        twochain, chain, double, slime, water, ice, plane, mystery, spider, sniper,
                        metal, diamond, hole, gold1, gold5, bomb, dye, fish, changer, lightning,
                        mirror, machine.

Every level must keep the level rules: R is the row count; rows hold 11 and 10 cells; each tile is an
allowed combination; preset colours are 0-5; every bubble hangs from the top row; some bubble must be
cleared to win, and at most 4 of them per shot; the level has a FractionConfig row or the
ConstConfigInfoConfig rows 1-5. A level that breaks one is refused, naming its level, row and column,
and nothing is written.
)";

struct Options {
    std::string command;
    std::string name;
    std::filesystem::path src = std::filesystem::path(BUBBLES_SOURCE_DIR) / "tools" / "levels" / "src";
    // Unset means the bundle folder of the current channel, which BundleFolder works out.
    std::optional<std::filesystem::path> out;
};

// Flags may stand before or after the command. A flag takes the next argument as its value
// whatever it looks like, and ++i keeps that value from being read again as a word.
std::optional<Options> ParseArgs(const std::vector<std::string>& args, std::ostream& err) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--src" && hasValue) {
            options.src = args[++i];
        } else if (arg == "--out" && hasValue) {
            options.out = args[++i];
        } else if (options.command.empty() && !arg.starts_with("-")) {
            options.command = arg;
        } else if (options.command == "show" && options.name.empty()) {
            // A leading dash is not tested here, so 'show -12' can name a remote level program;
            // the same '-12' before the command is refused.
            options.name = arg;
        } else {
            err << "levels: unexpected argument '" << arg << "' (see levels --help)\n";
            return std::nullopt;
        }
    }
    // The loop takes any first word without a dash as the command, so unknown ones are caught
    // here, together with a show that lacks its name.
    const bool known = options.command == "build" || options.command == "check" ||
                       (options.command == "show" && !options.name.empty());
    if (!known) {
        err << "levels: no command (see levels --help)\n";
        return std::nullopt;
    }
    return options;
}

std::filesystem::path BundleFolder(const Options& options) {
    if (options.out) return *options.out;
    return platform::StreamingAssetsPath() / "AssetBundles" / Config::Current().channel / "levels";
}

// Needs info.Tiles to be set. Parsed levels that come through Compile have it, since the parser
// drops a block with neither grid nor recipe and Complete turns a recipe into a grid.
void PrintGrid(const LevelJsonInfo& info, std::ostream& out) {
    constexpr int kCell = 7;
    for (std::size_t r = 0; r < info.Tiles->size(); ++r) {
        // Odd rows start 7 / 2 + 1 = 4 spaces in, about half a cell, so they sit between the cells
        // of the row above. setw pads but does not cut: 'r/g+ch' leaves one space, and a word of
        // seven characters or more would touch the next.
        out << std::string(r % 2 == 0 ? 0 : kCell / 2 + 1, ' ');
        for (const auto& tile : (*info.Tiles)[r])
            out << std::left << std::setw(kCell) << LevelTokens::Word(tile);
        out << "\n";
    }
}

int Show(const LevelTool::Compiled& compiled, const std::string& name, std::ostream& out, std::ostream& err) {
    // The name must match exactly, so '12' and '12-D' are different entries.
    const auto found =
        std::find_if(compiled.entries.begin(), compiled.entries.end(),
                     [&](const LevelBundleWriter::Entry& entry) { return entry.name == name; });
    if (found == compiled.entries.end()) {
        err << "levels: no level " << name << "\n";
        return 1;
    }
    const LevelJsonInfo& info = found->info;
    out << "level " << name << ": " << info.R << " rows, " << info.NB << " shots, coins " << info.CR
        << (info.IsD ? ", hard" : "") << ", weight " << info.Pro << "\n";
    PrintGrid(info, out);
    return 0;
}

// In a check, written and removed are printed as differences and make the result 1. In a build
// they are the work done, and only their counts are shown. Errors from the writer are printed and
// give 1 in both modes.
int Report(const LevelBundleWriter::Outcome& outcome, bool checkOnly, std::size_t levels, std::ostream& out,
           std::ostream& err) {
    for (const std::string& error : outcome.errors) err << "levels: " << error << "\n";
    if (checkOnly) {
        for (const std::string& file : outcome.written)
            err << "levels: differs from its source: " << file << "\n";
        for (const std::string& file : outcome.removed) err << "levels: has no source: " << file << "\n";
    }
    if (!outcome.errors.empty()) return 1;
    if (checkOnly && (!outcome.written.empty() || !outcome.removed.empty())) return 1;
    out << "levels: " << levels << " levels";
    if (checkOnly)
        out << " match their sources\n";
    else
        out << ", " << outcome.written.size() << " files written, " << outcome.removed.size() << " removed\n";
    return 0;
}

}  // namespace

LevelTool::Compiled LevelTool::Compile(LevelSourceSet sources) {
    Compiled compiled;
    compiled.errors = std::move(sources.errors);
    for (SourceLevel& level : sources.levels) {
        std::string error;
        // The validator needs the finished grid, so a level whose recipe fails is reported and
        // skipped, while the others are still checked.
        if (!LevelSource::Complete(level, error)) {
            compiled.errors.push_back(level.origin + ": level " + level.name + ": " + error);
            continue;
        }
        const std::vector<LevelProblem> problems = LevelValidator::CheckForRelease(level.info);
        for (const LevelProblem& problem : problems)
            compiled.errors.push_back(level.origin + ": " + LevelValidator::Describe(level.name, problem));
        // Only a level without problems becomes an entry. The info is moved last, after the
        // validator has read it.
        if (problems.empty()) compiled.entries.push_back({level.name, std::move(level.info)});
    }
    return compiled;
}

int LevelTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Looked for ahead of ParseArgs, so --help works wherever it stands, even beside arguments
    // that would be refused.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        out << kHelp;
        return 0;
    }
    const std::optional<Options> options = ParseArgs(args, err);
    if (!options) return 2;

    const Compiled compiled = Compile(LevelSource::ReadFolder(options->src));
    // Stops show as well, even when the error is in another level. A build removes the files of
    // levels that are not in the sources, so going on with a list that lacks a broken level could
    // cost that level its existing file.
    if (!compiled.errors.empty()) {
        for (const std::string& error : compiled.errors) err << error << "\n";
        err << "levels: refused: " << compiled.errors.size() << " problems, nothing written\n";
        return 1;
    }
    if (options->command == "show") return Show(compiled, options->name, out, err);
    const bool checkOnly = options->command == "check";
    const auto outcome = LevelBundleWriter::Write(compiled.entries, BundleFolder(*options), checkOnly);
    return Report(outcome, checkOnly, compiled.entries.size(), out, err);
}
