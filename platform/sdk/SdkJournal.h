#pragma once

#include <filesystem>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

namespace platform {

// What a stand-in SDK was asked to do, one JSON object per line appended to a file in the data folder,
// so tests and people can read it after the run. Any thread.
class SdkJournal {
  public:
    explicit SdkJournal(std::filesystem::path file) : file_(std::move(file)) {}

    // Appends `entry`; a file that cannot be written is logged once and the entry dropped.
    void Write(const Json& entry);
    // Appends the line of one call: {"call", "t": the game time} and the fields of `extra`.
    void WriteCall(std::string_view call, double time, const Json& extra);
    // Every line of the file that holds a JSON object, in order; none when there is no file.
    std::vector<Json> Read() const;
    const std::filesystem::path& file() const { return file_; }

    static std::vector<Json> Read(const std::filesystem::path& file);

  private:
    std::filesystem::path file_;
    mutable std::mutex mutex_;
    bool reportedFailure_ = false;
};

}  // namespace platform
