/*
 * Turns the text of level sources into SourceLevel records, then fills in the values that depend
 * on the whole level. A Parser walks the text line by line with at most one open block, which it
 * hands over when the next 'level' line or the end of the text closes it. Mistakes are gathered as
 * messages with file and line, so one run can report many. ReadFolder does this for a folder and
 * compares names across its files. Complete has to run afterwards, because a parsed level may hold
 * only a recipe and its L, R, C and Fs are not yet worked out.
 */
#include "tools/levels/LevelSource.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "platform/data/Files.h"
#include "tools/levels/LevelTokens.h"

namespace {

constexpr int kColumns = 11;
constexpr int kDefaultWeight = 1;

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(line)};
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// The whole text must be one number: from_chars stops at the first foreign character, so '12x'
// leaves end short of the text's end and gives none. An empty text, a leading '+' and an
// overflowing value give none too.
std::optional<long long> Integer(std::string_view text) {
    long long value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> Int(std::string_view text) {
    const std::optional<long long> value = Integer(text);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

// A key that Line handles has to be listed here too, or inside a grid its line would be read as a
// row of cells.
bool IsKey(const std::string& word) {
    static const std::set<std::string> kKeys = {"level",    "shots",  "coins", "hard",    "weight",
                                                "strategy", "preset", "grid",  "generate"};
    return kKeys.contains(word);
}

// Holds the state of one pass over one text. Run moves the result out, so a Parser serves for a
// single run.
class Parser {
  public:
    explicit Parser(std::string fileName) : file_(std::move(fileName)) {}

    LevelSourceSet Run(std::string_view text) {
        std::size_t start = 0;
        // With <=, an empty text or the piece after a final newline still counts as one blank
        // line. When no newline is left, find gives npos, min turns it into the text's end, and
        // start = end + 1 then stops the loop.
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            ++line_;
            Line(text.substr(start, end - start));
            start = end + 1;
        }
        Finish();
        return std::move(result_);
    }

  private:
    void Error(const std::string& what) {
        std::string where = file_ + ":" + std::to_string(line_) + ": ";
        if (level_) where += "level " + level_->name + ": ";
        result_.errors.push_back(where + what);
    }

    void Line(std::string_view raw) {
        const std::size_t hash = raw.find('#');
        // Without a '#', hash is npos and the whole line is kept. A line with only a comment gives
        // no words, so it ends a grid just as a blank one does.
        const std::vector<std::string> words = Words(raw.substr(0, hash));
        // A grid ends at a blank line or at the next key (no cell word is a key).
        if (inGrid_ && !words.empty() && !IsKey(words[0])) return GridRow(words);
        inGrid_ = false;
        if (words.empty()) return;
        const std::string& key = words[0];
        const std::vector<std::string> args(words.begin() + 1, words.end());
        if (key == "level") return Start(args);
        // Has to come before the handlers below, which use level_ without a test. After a refused
        // 'level' line no block is open, so the lines under it are reported here.
        if (!level_) return Error("'" + key + "' outside a level block");
        if (key == "grid") return StartGrid(args);
        if (key == "generate") return Recipe(args);
        if (key == "preset") return Preset(args);
        if (key == "hard") return Hard(args);
        static const std::map<std::string, int LevelJsonInfo::*> kNumbers = {
            {"shots", &LevelJsonInfo::NB},
            {"coins", &LevelJsonInfo::CR},
            {"weight", &LevelJsonInfo::Pro},
            {"strategy", &LevelJsonInfo::St}};
        const auto number = kNumbers.find(key);
        if (number == kNumbers.end()) return Error("unknown key '" + key + "'");
        const std::optional<int> value = args.size() == 1 ? Int(args[0]) : std::nullopt;
        if (!value) return Error("'" + key + "' takes one whole number");
        level_->info.*(number->second) = *value;
    }

    // Closes the former block before looking at its own arguments, so a bad name neither loses
    // that block nor lets the lines that follow fall into it.
    void Start(const std::vector<std::string>& args) {
        Finish();
        if (args.size() != 1 || !LevelSource::Number(args[0])) {
            Error("'level' takes a level file name: N, N-D, N-E or -N");
            return;
        }
        level_ = SourceLevel{};
        errorsAtStart_ = result_.errors.size();
        level_->name = args[0];
        level_->origin = file_ + ":" + std::to_string(line_);
        level_->info.Pro = kDefaultWeight;
    }

    // Does nothing without an open block, so it can run at the first 'level' line and at the end
    // of the text. The test for a missing grid precedes the comparison with errorsAtStart_,
    // because its error must also keep the level out of the result.
    void Finish() {
        if (!level_) return;
        if (!level_->info.Tiles && !level_->recipe) Error("the level has neither a grid nor a recipe");
        // A block with a mistake is reported, never half read.
        if (result_.errors.size() == errorsAtStart_) result_.levels.push_back(std::move(*level_));
        level_.reset();
        inGrid_ = false;
    }

    void StartGrid(const std::vector<std::string>& args) {
        if (!args.empty()) return Error("'grid' takes nothing; the rows follow on their own lines");
        if (level_->info.Tiles || level_->recipe) return Error("the level already has a grid or a recipe");
        level_->info.Tiles.emplace();
        inGrid_ = true;
    }

    void GridRow(const std::vector<std::string>& words) {
        auto& tiles = *level_->info.Tiles;
        const int row = static_cast<int>(tiles.size());
        LevelJsonInfo::Row& cells = tiles.emplace_back();
        for (std::size_t column = 0; column < words.size(); ++column) {
            std::string why;
            std::optional<TileJsonInfo> tile = LevelTokens::Parse(words[column], why);
            // Parse gives none both for '.' and for an unknown word; only a filled why tells them
            // apart. The cell is stored either way, so the row keeps one entry per word.
            if (!why.empty())
                Error("row " + std::to_string(row) + ", column " + std::to_string(column) + ": " + why);
            cells.push_back(tile);
        }
    }

    void Preset(const std::vector<std::string>& args) {
        std::vector<int>& preset = level_->info.FixedTiles.emplace();
        for (const std::string& letter : args) {
            const std::optional<int> colour = LevelTokens::Colour(letter);
            if (!colour) return Error("preset colour '" + letter + "' is not one of g y r p b l");
            preset.push_back(*colour);
        }
    }

    void Hard(const std::vector<std::string>& args) {
        if (args.size() != 1 || (args[0] != "yes" && args[0] != "no")) return Error("'hard' takes yes or no");
        level_->info.IsD = args[0] == "yes";
    }

    void Recipe(const std::vector<std::string>& args) {
        if (level_->info.Tiles || level_->recipe) return Error("the level already has a grid or a recipe");
        LevelRecipe recipe;
        for (const std::string& arg : args) {
            const std::size_t equals = arg.find('=');
            if (equals == std::string::npos) return Error("recipe part '" + arg + "' is not key=value");
            const std::string key = arg.substr(0, equals);
            const std::string value = arg.substr(equals + 1);
            if (key == "shape") {
                recipe.shape = value;
                continue;
            }
            const std::optional<long long> number = Integer(value);
            if (!number || *number < 0 || *number > std::numeric_limits<int>::max())
                return Error("recipe value '" + arg + "' is not a whole number");
            // A key not named here is kept as a special's kind word with its count, so 'chain=3'
            // sets specials["chain"] to 3. Whether the generator knows the word is not tested
            // here.
            if (key == "seed")
                recipe.seed = static_cast<std::uint64_t>(*number);
            else if (key == "rows")
                recipe.rows = static_cast<int>(*number);
            else if (key == "colours")
                recipe.colours = static_cast<int>(*number);
            else if (key == "cluster")
                recipe.cluster = static_cast<int>(*number);
            else
                recipe.specials[key] = static_cast<int>(*number);
        }
        level_->recipe = std::move(recipe);
    }

    std::string file_;
    int line_ = 0;
    std::optional<SourceLevel> level_;
    bool inGrid_ = false;
    std::size_t errorsAtStart_ = 0;
    LevelSourceSet result_;
};

}  // namespace

LevelSourceSet LevelSource::Parse(std::string_view text, const std::string& fileName) {
    return Parser(fileName).Run(text);
}

LevelSourceSet LevelSource::ReadFolder(const std::filesystem::path& folder) {
    LevelSourceSet all;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".lvl") files.push_back(entry.path());
    }
    if (error) all.errors.push_back(folder.string() + ": " + error.message());
    // A directory lists its files in no fixed order. Sorting settles the order of the levels and
    // which of two duplicates counts as the first.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::string> seen;
    for (const auto& file : files) {
        const std::optional<std::string> text = platform::ReadFileBytes(file);
        if (!text) {
            all.errors.push_back(file.string() + ": cannot be read");
            continue;
        }
        LevelSourceSet one = Parse(*text, file.filename().string());
        all.errors.insert(all.errors.end(), one.errors.begin(), one.errors.end());
        for (SourceLevel& level : one.levels) {
            // emplace leaves an existing entry alone, so for a repeated name at still points to
            // the first origin, which the message quotes.
            const auto [at, fresh] = seen.emplace(level.name, level.origin);
            if (!fresh)
                all.errors.push_back(level.origin + ": level " + level.name + " is already at " + at->second);
            all.levels.push_back(std::move(level));
        }
    }
    return all;
}

// The recipe is run first because R is counted from the finished grid. If the generator gives
// none, level stays as it was.
bool LevelSource::Complete(SourceLevel& level, std::string& error) {
    if (level.recipe) {
        std::optional<std::vector<LevelJsonInfo::Row>> grid = LevelGenerator::Generate(*level.recipe, error);
        if (!grid) return false;
        level.info.Tiles = std::move(*grid);
    }
    level.info.L = Number(level.name).value_or(0);
    level.info.R = level.info.Tiles ? static_cast<int>(level.info.Tiles->size()) : 0;
    level.info.C = kColumns;
    level.info.Fs = level.info.FixedTiles ? static_cast<int>(level.info.FixedTiles->size()) : 0;
    return true;
}

// Takes off the suffix, then the sign, and wants plain digits in what is left. '12-D' gives 12 and
// '-12' gives -12, while '-12-D', '-D', '0' and '012' give none.
std::optional<int> LevelSource::Number(std::string_view name) {
    std::string_view digits = name;
    const bool variant = digits.ends_with("-D") || digits.ends_with("-E");
    if (variant) digits.remove_suffix(2);
    // A remote level program's file is the bare negative number.
    const bool negative = digits.starts_with('-');
    if (negative && variant) return std::nullopt;
    if (negative) digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const std::optional<int> number = Int(digits);
    if (!number) return std::nullopt;
    return negative ? -*number : *number;
}
