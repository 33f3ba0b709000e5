#include "tools/levels/LevelBundleWriter.h"

#include <fstream>
#include <set>

#include "board/MapData.h"
#include "platform/data/Files.h"
#include "platform/json/JsonRecord.h"

namespace {

constexpr const char* kExtension = ".bytes";

void AppendUtf8(std::string& out, char32_t unit) {
    if (unit < 0x80) {
        out += static_cast<char>(unit);
    } else if (unit < 0x800) {
        out += static_cast<char>(0xC0 | (unit >> 6));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (unit >> 12));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    }
}

bool IsSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

bool WriteFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return static_cast<bool>(out);
}

}  // namespace

std::optional<std::string> LevelBundleWriter::Scramble(std::string_view text, std::int32_t shift) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) return std::nullopt;
        const char32_t unit = (byte + static_cast<std::uint32_t>(shift)) & 0xFFFF;
        // A surrogate would not survive the trip through UTF-8.
        if (IsSurrogate(unit)) return std::nullopt;
        AppendUtf8(out, unit);
    }
    return out;
}

std::optional<std::string> LevelBundleWriter::FileText(const LevelJsonInfo& info) {
    return Scramble(platform::ToJsonText(info), MapData::LevelTextShift);
}

LevelBundleWriter::Outcome LevelBundleWriter::Write(const std::vector<Entry>& entries,
                                                    const std::filesystem::path& folder, bool checkOnly) {
    Outcome outcome;
    std::error_code error;
    if (!checkOnly) std::filesystem::create_directories(folder, error);
    if (error) {
        outcome.errors.push_back(folder.string() + ": " + error.message());
        return outcome;
    }
    std::set<std::string> kept;
    for (const Entry& entry : entries) {
        const std::string file = entry.name + kExtension;
        kept.insert(file);
        const std::optional<std::string> content = FileText(entry.info);
        if (!content) {
            outcome.errors.push_back("level " + entry.name + ": its text cannot be scrambled");
            continue;
        }
        if (platform::ReadFileBytes(folder / file) == content) continue;
        outcome.written.push_back(file);
        if (!checkOnly && !WriteFile(folder / file, *content))
            outcome.errors.push_back((folder / file).string() + ": cannot be written");
    }
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = item.path().filename().string();
        if (item.path().extension() != kExtension || kept.contains(file)) continue;
        outcome.removed.push_back(file);
        if (!checkOnly) std::filesystem::remove(item.path(), error);
        if (error) outcome.errors.push_back(item.path().string() + ": " + error.message());
    }
    return outcome;
}
