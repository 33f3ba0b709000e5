// The remote configuration: a tag value as the tag service delivers it (cleaned, then read as the
// configuration record, the radical-ad record or the dynamic-difficulty steps, which are also kept in
// the preferences), and a --remote-config file, which is the configuration record as it stands.
#include <string>

#include "FuzzSupport.h"
#include "ads/RadicalAdConfig.h"
#include "data/backend/CommConfigBean.h"
#include "data/backend/TagValue.h"
#include "framework/core/ProfileMgr.h"
#include "platform/json/JsonRecord.h"
#include "platform/loop/Engine.h"
#include "play/DynamicDifficultyManagerNew.h"

namespace {

void ReadRecords(const std::string& text) {
    CommConfigBean config;
    platform::FromJsonText(text, config);
    RadicalAdConfigInfo radical;
    platform::FromJsonText(text, radical);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::Text(data, size));
    ReadRecords(text);
    const std::optional<std::string> cleaned = TagValue::Clean(text);
    if (!cleaned) return 0;
    ReadRecords(*cleaned);

    platform::Engine engine;
    ProfileMgr::SaveString(DynamicDifficultyManagerNew::StateSaveKey, *cleaned);
    DynamicDifficultyManagerNew::Ddsce();
    return 0;
}
