// JSON records the game reads back: the saved user model under "user_info" (read, then a won level
// merged into it and saved again), the failed-level list and the rating record from the preferences,
// and the channel configuration, skin configuration and reward lists of the resources.
#include <string>

#include "FuzzSupport.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/SysConfig.h"
#include "data/player/DataManager.h"
#include "data/tables/RewardEntry.h"
#include "data/tables/SkinConfig.h"
#include "framework/core/ProfileMgr.h"
#include "framework/core/Singleton.h"
#include "platform/json/JsonRecord.h"
#include "platform/loop/Engine.h"
#include "play/FailLevelMgr.h"
#include "shell/EvaluationMgr.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    new platform::Engine();  // lives for the process; the tables it loads stay cached
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::Text(data, size));
    ResetSingletons();  // the managers read their records afresh
    ProfileMgr::SaveString(DataManager::USER_INFO_KEY, text);
    ProfileMgr::SaveString("FAIL_LEVEL_LIST_KEY", text);
    ProfileMgr::SaveString(EvaluationMgr::kSaveKey, text);

    UserNetInfo& info = CommHttpManager::GetUserInfo();
    CommHttpManager::SaveLevelInfo(LevelNetInfo{info.CurrentLevel, 3, 1000}, info, true);
    FailLevelMgr::Instance().FailList();
    EvaluationMgr::Instance().GetModel();

    SysConfigTotal channels;
    platform::FromJsonText(text, channels);
    SkinConfig skins;
    platform::FromJsonText(text, skins);
    ReadRewardEntries(text, "fuzzed");
    return 0;
}
