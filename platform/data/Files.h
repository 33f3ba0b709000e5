#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

bool FileExists(const std::filesystem::path& file);
// The size of a regular file in bytes; none when there is no such file.
std::optional<std::uintmax_t> FileLength(const std::filesystem::path& file);
// The whole content of a file; none when it cannot be read (missing, a directory, a read error).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file);

// Deletes `directory` with all its content, but only when it lies strictly inside the data folder
// (PersistentDataPath, symbolic links resolved); anything else is refused with a logged error.
// False when refused or when the deletion failed; true when the directory is gone (or never was).
bool DeleteDataDirectory(const std::filesystem::path& directory);

}  // namespace platform
