// A level file as shipped (scrambled JSON), through the loader. Whatever the bytes, it answers with a
// level that keeps the level rules, or with none; what it logs stays short and printable.
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "board/BubbleId.h"
#include "board/LevelValidator.h"
#include "board/MapData.h"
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
    static const int listener = platform::Log::AddListener(CheckLine);
    (void)listener;
    if (const auto level = MapData::ReadLevelText("fuzz", std::string(fuzz::Text(data, size)))) {
        if (!LevelValidator::Check(*level).empty()) std::abort();
        for (const CellRecord& record : MapData::DecodeTiles(*level)) {
            if (!BubbleId::HasKind(record.id)) std::abort();
        }
    }
    return 0;
}
