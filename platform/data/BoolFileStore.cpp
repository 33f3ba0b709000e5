/*
 * Holds named booleans in a map between one read of a text file and explicit writes back to it.
 * The constructor takes the result of Parse whole or not at all, Get and Set touch only the map,
 * and Flush writes it out. Changes that are not flushed are lost with the object. Set and Parse
 * apply the same key rule, so a written line can be read back.
 */
#include "platform/data/BoolFileStore.h"

#include <fstream>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {
namespace {

bool IsValidKey(std::string_view key) {
    return !key.empty() && key.find_first_of("=\r\n") == std::string_view::npos;
}

std::optional<std::map<std::string, bool, std::less<>>> Parse(std::ifstream& in) {
    std::map<std::string, bool, std::less<>> values;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        // Splits at the last '='. "a=b=1" therefore yields the key "a=b", which the key check
        // below rejects.
        const size_t equals = line.rfind('=');
        if (equals == std::string::npos) return std::nullopt;
        const std::string_view key = std::string_view(line).substr(0, equals);
        const std::string_view value = std::string_view(line).substr(equals + 1);
        // One bad line fails the whole file, and the value must match exactly: "a=1 " with a
        // trailing space is malformed.
        if (!IsValidKey(key) || (value != "0" && value != "1")) return std::nullopt;
        // When a key is repeated, the last line wins.
        values.insert_or_assign(std::string(key), value == "1");
    }
    // The loop ends the same way at end of file and on a read error; this tells them apart, so a
    // partial read is not taken for the full set.
    if (in.bad()) return std::nullopt;
    return values;
}

}  // namespace

BoolFileStore::BoolFileStore(std::filesystem::path file) : file_(std::move(file)) {
    std::ifstream in(file_);
    if (!in) return;  // first run: nothing stored yet
    auto values = Parse(in);
    if (!values) {
        Log::Error("bool store: " + file_.string() + " is malformed; starting empty");
        return;
    }
    values_ = std::move(*values);
}

bool BoolFileStore::Get(std::string_view key, bool defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void BoolFileStore::Set(std::string_view key, bool value) {
    if (!IsValidKey(key)) {
        Log::Error("bool store: refused the key \"" + std::string(key) + "\"");
        return;
    }
    values_.insert_or_assign(std::string(key), value);
}

bool BoolFileStore::Flush() const {
    // Written beside the file and renamed over it, so a crash mid-write leaves the old file whole.
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    std::error_code error;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const auto& [key, value] : values_) out << key << '=' << (value ? '1' : '0') << '\n';
        // Closing pushes out buffered data, so a full disk may show only now. The stream is
        // checked after this and before the rename, which keeps a short file from replacing the
        // old one.
        out.close();
        if (!out) error = std::make_error_code(std::errc::io_error);
    }
    if (!error) std::filesystem::rename(temporary, file_, error);
    if (!error) return true;
    Log::Error("bool store: cannot write " + file_.string() + ": " + error.message());
    return false;
}

}  // namespace platform
