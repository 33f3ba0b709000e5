#pragma once

#include <filesystem>

#include "platform/json/Json.h"

namespace platform {

// What a stand-in SDK remembers across runs on one device (its ids, what its server already holds),
// kept as one JSON object in a file of the data folder.
class SdkStateFile {
  public:
    explicit SdkStateFile(std::filesystem::path file) : file_(std::move(file)) {}

    // The kept object; an empty one when there is none yet, or (logged) when the file is damaged.
    Json Load() const;
    // Replaces the kept object through a temporary file, so a crash leaves the old or the new one.
    void Save(const Json& state) const;

  private:
    std::filesystem::path file_;
};

}  // namespace platform
