// Fuzzes the level loader with whole level files. Whatever the bytes, it answers with a level that
// keeps the level rules, or with none; what it logs stays short and printable. The first byte picks
// the form: even, the rest is level JSON that the harness scrambles as a shipped file is; odd, the
// rest is the file's bytes as they are.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/BubbleId.h"
#include "board/LevelValidator.h"
#include "board/MapData.h"
#include "data/tables/AesSimple.h"
#include "platform/core/Log.h"

namespace {

void CheckLine(platform::LogLevel, std::string_view line) {
    if (line.size() > 600) std::abort();
    for (const char c : line) {
        if (c < 0x20 || c > 0x7e) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int listener = [] {
        platform::Log::SetStderrLevel(static_cast<platform::LogLevel>(3));  // above every level: quiet
        return platform::Log::AddListener(CheckLine);
    }();
    (void)listener;
    if (size == 0) return 0;
    std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) file = AesSimple::jiemi(file, -MapData::LevelTextShift);
    if (const auto level = MapData::ReadLevelText("fuzz", file)) {
        if (!LevelValidator::Check(*level).empty()) std::abort();
        for (const CellRecord& record : MapData::DecodeTiles(*level)) {
            if (!BubbleId::HasKind(record.id)) std::abort();
        }
    }
    return 0;
}
