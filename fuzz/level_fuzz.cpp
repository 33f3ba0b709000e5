// A level file as shipped (scrambled JSON): unscrambled, read as a level and decoded into cell records.
#include <string>

#include "FuzzSupport.h"
#include "board/LevelJsonInfo.h"
#include "board/LevelValidator.h"
#include "board/MapData.h"
#include "data/tables/AesSimple.h"
#include "platform/json/JsonRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LevelJsonInfo info;
    std::string error;
    if (!platform::FromJsonText(AesSimple::jiemi(fuzz::Text(data, size), MapData::LevelTextShift), info,
                                &error))
        return 0;
    if (!info.Tiles) return 0;
    MapData::DecodeTiles(info);
    LevelValidator::Check(info);
    return 0;
}
