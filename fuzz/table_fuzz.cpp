// A configuration table file ({"version": text, "datas": [rows]}) read as every table of the game.
#include <string>

#include "FuzzSupport.h"
#include "data/tables/BasicProbabilityConfig.h"
#include "data/tables/BoxInfo.h"
#include "data/tables/BoxRewardMid.h"
#include "data/tables/BoxRewardPro.h"
#include "data/tables/BoxRewardPt.h"
#include "data/tables/BubbleConfig.h"
#include "data/tables/ConstConfigInfoConfig.h"
#include "data/tables/DailyChallengeConfig.h"
#include "data/tables/DailyChallengeRewardConfig.h"
#include "data/tables/DifficultLevelConfig.h"
#include "data/tables/DifficultLevelConfig_D.h"
#include "data/tables/DifficultLevelConfig_E.h"
#include "data/tables/DifficultyRuleConfig.h"
#include "data/tables/FractionConfig.h"
#include "data/tables/GuideConfig.h"
#include "data/tables/IncreaseProbabilityAdvanceConfig.h"
#include "data/tables/IncreaseProbabilityConfig.h"
#include "data/tables/LanguageSettingConfig.h"
#include "data/tables/LevelConfig.h"
#include "data/tables/LevelinformationConfig.h"
#include "data/tables/MysteryRewardConfig.h"
#include "data/tables/PropsConfig.h"
#include "data/tables/PurchasesConfig.h"
#include "data/tables/SkinBoxInfo.h"
#include "data/tables/SkinInfoBgConfig.h"
#include "data/tables/SkinInfoBubbleConfig.h"
#include "data/tables/StrConfig.h"
#include "data/tables/TaskConfig.h"
#include "platform/data/TextAsset.h"

namespace {

// The fold over the comma operator makes one Read call for each row type, left to right in the
// order of the list. The results are dropped: a table that refuses the bytes is a normal outcome,
// and a finding is a crash or a sanitizer report inside Read.
template <class... Rows>
void ReadAs(const platform::TextAsset& asset) {
    (ConfigTableFile<Rows>::Read(asset.name, &asset), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The bytes are copied once, by length, so zero bytes inside the input survive, and the row
    // types below read the same text.
    const platform::TextAsset asset{"fuzzed", std::string(fuzz::Text(data, size))};
    // The list is written out by hand: a new table is covered once its header is included above
    // and its row type is named here.
    ReadAs<BasicProbabilityConfig, BoxInfo, BoxRewardMid, BoxRewardPro, BoxRewardPt, BubbleConfig,
           ConstConfigInfoConfig, DailyChallengeConfig, DailyChallengeRewardConfig, DifficultLevelConfig,
           DifficultLevelConfig_D, DifficultLevelConfig_E, DifficultyRuleConfig, FractionConfig, GuideConfig,
           IncreaseProbabilityAdvanceConfig, IncreaseProbabilityConfig, LanguageSettingConfig, LevelConfig,
           LevelinformationConfig, MysteryRewardConfig, PropsConfig, PurchasesConfig, SkinBoxInfo,
           SkinInfoBgConfig, SkinInfoBubbleConfig, StrConfig, TaskConfig>(asset);
    // Zero lets libFuzzer keep the input in its corpus when it reaches new code.
    return 0;
}
