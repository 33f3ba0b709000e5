#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// A small file of named booleans, one "name=1" or "name=0" line each: read once at construction,
// written out whole by Flush. A missing file reads as empty; a malformed one is logged and read as empty.
class BoolFileStore {
  public:
    explicit BoolFileStore(std::filesystem::path file);

    bool Get(std::string_view key, bool defaultValue) const;
    // Keys are names: not empty, without '=' or line breaks; others are refused with a log line.
    void Set(std::string_view key, bool value);
    // Replaces the file with the current values; false, with a log line, when it cannot be written.
    bool Flush() const;

  private:
    std::filesystem::path file_;
    std::map<std::string, bool, std::less<>> values_;
};

}  // namespace platform
