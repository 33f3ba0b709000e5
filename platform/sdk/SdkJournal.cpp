/*
 * Appends JSON entries to a file and reads them back, opening the file anew for each call. A mutex
 * in each journal keeps its own writes and reads apart; the static Read takes no lock.
 */
#include "platform/sdk/SdkJournal.h"

#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/Files.h"

namespace platform {

void SdkJournal::Write(const Json& entry) {
    const std::string line = DumpJson(entry) + "\n";
    const std::lock_guard lock(mutex_);
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out << line;
    // Flushing brings out a failed open or write while it can still be logged.
    if (out.flush()) return;
    if (!reportedFailure_) Log::Error("SDK journal " + file_.string() + " cannot be written");
    reportedFailure_ = true;
}

void SdkJournal::WriteCall(std::string_view call, double time, const Json& extra) {
    Json entry{{"call", call}, {"t", time}};
    // A field of extra named "call" or "t" replaces the one set above.
    entry.update(extra);
    Write(entry);
}

std::vector<Json> SdkJournal::Read() const {
    const std::lock_guard lock(mutex_);
    return Read(file_);
}

std::vector<Json> SdkJournal::Read(const std::filesystem::path& file) {
    std::vector<Json> entries;
    const auto bytes = ReadFileBytes(file);
    if (!bytes) return entries;
    std::istringstream lines(*bytes);
    for (std::string line; std::getline(lines, line);) {
        std::optional<Json> entry = ParseJson(line);
        // Lines that do not parse are skipped, so one broken line does not lose the rest.
        if (entry && entry->is_object()) entries.push_back(std::move(*entry));
    }
    return entries;
}

}  // namespace platform
