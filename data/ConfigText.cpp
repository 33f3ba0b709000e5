/*
 * Reads configuration texts through a replaceable reader, falling back to the JSON files in the
 * source tree.
 */
#include "data/ConfigText.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

ConfigText::Reader& OverrideReader() {
    // Created on first use, so it is ready even for a call made during static initialisation.
    static ConfigText::Reader reader;
    return reader;
}

std::optional<std::string> ReadBuiltInResource(const std::string& path) {
    // "Data/PropsConfig" becomes assets/Resources/Data/PropsConfig.json; callers leave the
    // extension out.
    const std::filesystem::path file =
        std::filesystem::path(BUBBLES_SOURCE_DIR) / "assets" / "Resources" / (path + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::optional<std::string> ConfigText::Read(const std::string& path) {
    const Reader& reader = OverrideReader();
    return reader ? reader(path) : ReadBuiltInResource(path);
}

void ConfigText::SetReader(Reader reader) {
    OverrideReader() = std::move(reader);
}
