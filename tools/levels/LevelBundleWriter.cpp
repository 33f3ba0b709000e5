/*
 * Turns level records into scrambled files and makes a folder hold exactly those. Write drives it:
 * it gets each entry's content from FileText, which serialises the record and passes it to
 * Scramble, then compares that with the file on disk and writes only on a difference. A second
 * pass over the folder removes leftovers. With checkOnly both passes still fill the outcome but
 * change nothing on disk.
 */
#include "tools/levels/LevelBundleWriter.h"

#include <fstream>
#include <set>

#include "board/MapData.h"
#include "data/tables/AesSimple.h"
#include "platform/data/Files.h"
#include "platform/json/JsonRecord.h"

namespace {

constexpr const char* kExtension = ".bytes";

bool WriteFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // A failed open leaves the stream in a failed state and write then does nothing, so this one
    // test reports it too.
    return static_cast<bool>(out);
}

}  // namespace

std::optional<std::string> LevelBundleWriter::Scramble(std::string_view text, std::int32_t shift) {
    // Lowering by the negated shift raises; the loader's own routine then proves the text comes back.
    std::string scrambled = AesSimple::jiemi(text, -shift);
    if (AesSimple::jiemi(scrambled, shift) != text) return std::nullopt;
    return scrambled;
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
        // Recorded before the content is known, so a level that fails to scramble keeps its old
        // file instead of losing it in the removal pass.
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
    // In a check the folder may not exist; the error-code form then gives an empty range instead
    // of throwing.
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = item.path().filename().string();
        if (item.path().extension() != kExtension || kept.contains(file)) continue;
        outcome.removed.push_back(file);
        if (!checkOnly) std::filesystem::remove(item.path(), error);
        if (error) outcome.errors.push_back(item.path().string() + ": " + error.message());
    }
    return outcome;
}
