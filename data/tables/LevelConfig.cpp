/*
 * Loads three variants of the level table together and serves the one chosen last. Get stores the
 * strategy type, and Config maps it to a variant for Datas, Version and LastLevel, so what these
 * return depends on the latest Get. Init takes each file from the level bundle or, failing that,
 * from the built-in resources.
 */
#include "data/tables/LevelConfig.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "platform/data/Resources.h"

namespace {

constexpr const char* kConfigName = "LevelConfig";
// The order must match VariantIndex, whose result indexes the array Init fills from this list.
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

platform::AssetBundle* LevelBundle() {
    const LevelConfig::Source& source = Stored().source;
    if (source.IsLoadLocalRes && source.IsLoadLocalRes()) return nullptr;
    return source.LevelBundle ? source.LevelBundle() : nullptr;
}

// The bundle's asset of that name, else the built-in resource "Data/<name>": a bundle may carry its own
// level tables, and one without them uses the built-in ones.
std::shared_ptr<const platform::TextAsset> FileText(platform::AssetBundle* bundle, const std::string& name) {
    if (bundle) {
        if (auto asset = bundle->LoadText(name, platform::AssetBundle::Missing::Quiet)) return asset;
    }
    return platform::Resources().LoadText("Data/" + name);
}

std::size_t VariantIndex(int typeConfig) {
    if (typeConfig == 5) return 2;
    if (typeConfig == 4) return 1;
    return 0;
}

}  // namespace

void LevelConfig::SetSource(Source source) {
    // Tables already loaded keep their old content until Init runs again.
    Stored().source = std::move(source);
}

const LevelConfig::Table& LevelConfig::Config() {
    if (!Stored().tables) Init();
    return (*Stored().tables)[VariantIndex(Stored().typeConfig)];
}

void LevelConfig::Init() {
    platform::AssetBundle* const bundle = LevelBundle();
    std::array<Table, 3> tables;
    for (std::size_t i = 0; i < kSuffixes.size(); ++i) {
        const std::string name = std::string(kConfigName) + kSuffixes[i];
        // The temporary shared pointer lives to the end of this statement, so the asset outlasts
        // Read.
        tables[i] = Table::Read(name, FileText(bundle, name).get());
    }
    Stored().tables = std::move(tables);
}

const LevelConfig* LevelConfig::Get(int level, int sType) {
    // Set before Datas is called, which picks the variant by this value; it stays set for later
    // calls.
    Stored().typeConfig = sType;
    for (const LevelConfig& row : Datas()) {
        if (row.level == level) return &row;
    }
    return nullptr;
}

int LevelConfig::LastLevel() {
    int last = 0;
    for (const LevelConfig& row : Datas()) last = std::max(last, row.level);
    return last;
}
