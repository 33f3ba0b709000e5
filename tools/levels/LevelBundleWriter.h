#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/LevelJsonInfo.h"

// Writes the level files of the level asset bundle: "<name>.bytes", the level's JSON with every
// character raised by the loader's shift. The tool owns the folder's ".bytes" files: one whose level
// is no longer in the sources is removed.
class LevelBundleWriter {
  public:
    struct Entry {
        std::string name;
        LevelJsonInfo info;
    };

    struct Outcome {
        std::vector<std::string> written;  // new or changed files
        std::vector<std::string> removed;  // files of levels no longer in the sources
        std::vector<std::string> errors;
    };

    // The scrambled form of a text: each UTF-16 unit raised by `shift`, which AesSimple::jiemi undoes.
    // None for a text that would not come back whole (a unit landing on a surrogate).
    static std::optional<std::string> Scramble(std::string_view text, std::int32_t shift);
    // The stored file content of a level.
    static std::optional<std::string> FileText(const LevelJsonInfo& info);

    // Brings the folder in line with the entries, writing only what differs. With `checkOnly` nothing is
    // touched and the outcome lists what would change.
    static Outcome Write(const std::vector<Entry>& entries, const std::filesystem::path& folder,
                         bool checkOnly);
};
