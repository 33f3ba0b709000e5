/*
 * Loads three variants of the level table on first use and finds a level's row in the variant
 * chosen by type. The chosen type is shared state that stays set after a lookup.
 */
#include "data/LevelConfig.h"

#include <array>
#include <utility>

#include "data/ConfigText.h"

namespace {

constexpr const char* kConfigName = "LevelConfig";
constexpr std::array<const char*, 3> kSuffixes = {"", "-D", "-E"};

struct State {
    LevelConfig::Source source;
    int typeConfig = 0;
    // Base, D and E, in the order of kSuffixes.
    std::optional<std::array<LevelConfig::Table, 3>> tables;
};

State& Stored() {
    static State state;
    return state;
}

// The level bundle is asked first, unless local resources are forced; a name it lacks falls
// through to the built-in text.
std::optional<std::string> FileText(const std::string& name) {
    const LevelConfig::Source& source = Stored().source;
    const bool forceLocal = source.IsLoadLocalRes && source.IsLoadLocalRes();
    if (!forceLocal && source.LevelBundleText) {
        std::optional<std::string> text = source.LevelBundleText(name);
        if (text) return text;
    }
    return ConfigText::Read("Data/" + name);
}

std::size_t VariantIndex(int typeConfig) {
    // Type 5 reads the "-E" table, type 4 the "-D" table, and other types the base table.
    if (typeConfig == 5) return 2;
    if (typeConfig == 4) return 1;
    return 0;
}

}  // namespace

void LevelConfig::SetSource(Source source) {
    // Tables already loaded stay as they are; a new source counts from the next Init.
    Stored().source = std::move(source);
}

const LevelConfig::Table& LevelConfig::Config() {
    if (!Stored().tables) Init();
    return (*Stored().tables)[VariantIndex(Stored().typeConfig)];
}

void LevelConfig::Init() {
    std::array<Table, 3> tables;
    for (std::size_t i = 0; i < kSuffixes.size(); ++i) {
        const std::string name = std::string(kConfigName) + kSuffixes[i];
        tables[i] = Table::Read(name, FileText(name));
    }
    // Stored only when all three are read. A repeated Init replaces the tables, so row pointers
    // from Get must not be kept across it.
    Stored().tables = std::move(tables);
}

const LevelConfig* LevelConfig::Get(int level, int sType) {
    // Set before the search, because Config picks the table by it; later Config calls keep using
    // this type.
    Stored().typeConfig = sType;
    for (const LevelConfig& row : Datas()) {
        if (row.level == level) return &row;
    }
    return nullptr;
}
