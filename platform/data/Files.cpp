#include "platform/data/Files.h"

#include <fstream>
#include <iterator>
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
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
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
