#include "platform/data/Files.h"

#include <cstdio>
#include <memory>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/data/AssetPaths.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// True when `inner` names a place below `outer`, compared after resolving links and "..".
bool IsStrictlyInside(const fs::path& inner, const fs::path& outer) {
    std::error_code error;
    const fs::path resolvedOuter = fs::weakly_canonical(outer, error);
    if (error) return false;
    const fs::path resolvedInner = fs::weakly_canonical(inner, error);
    if (error) return false;
    const fs::path relative = resolvedInner.lexically_relative(resolvedOuter);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

}  // namespace

bool FileExists(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(file, error);
}

std::optional<std::uintmax_t> FileLength(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    const std::uintmax_t length = fs::file_size(file, error);
    if (error) return std::nullopt;
    return length;
}

std::optional<std::string> ReadFileBytes(const fs::path& file) {
    // stdio, not a stream: a stream buffer throws on a read error (a directory, an I/O fault), and an
    // iterator over it lets that escape to whoever asked.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) return std::nullopt;
    std::string bytes;
    char chunk[64 * 1024];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0;) bytes.append(chunk, got);
    if (std::ferror(in.get())) return std::nullopt;
    return bytes;
}

bool DeleteDataDirectory(const fs::path& directory) {
    const fs::path dataFolder = PersistentDataPath();
    if (dataFolder.empty() || !IsStrictlyInside(directory, dataFolder)) {
        Log::Error("DeleteDataDirectory: refused to delete '" + directory.string() +
                   "', which is not inside the data folder '" + dataFolder.string() + "'");
        return false;
    }
    std::error_code error;
    fs::remove_all(directory, error);
    if (error) {
        Log::Error("DeleteDataDirectory: could not delete '" + directory.string() + "': " + error.message());
        return false;
    }
    return true;
}

}  // namespace platform
