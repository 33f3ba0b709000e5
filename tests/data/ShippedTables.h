#pragma once

#include <memory>
#include <string>
#include <type_traits>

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
#include "data/tables/SkinConfig.h"
#include "data/tables/SkinInfoBgConfig.h"
#include "data/tables/SkinInfoBubbleConfig.h"
#include "data/tables/StrConfig.h"
#include "data/tables/TaskConfig.h"
#include "platform/data/Resources.h"

// Reads every configuration table of the game from the shipped files, as a fresh run would; earlier
// tests in the same process may have loaded fixtures.
inline void LoadShippedTables() {
    LevelConfig::SetSource({});
    LevelConfig::Init();
    BasicProbabilityConfig::Init();
    IncreaseProbabilityConfig::Init();
    IncreaseProbabilityAdvanceConfig::Init();
    DifficultLevelConfig::Init();
    DifficultLevelConfig_D::Init();
    DifficultLevelConfig_E::Init();
    DifficultyRuleConfig::Init();
    LevelinformationConfig::Init();
    FractionConfig::Init();
    ConstConfigInfoConfig::Init();
    MysteryRewardConfig::Init();
    BoxInfo::Init();
    BoxRewardPt::Init();
    BoxRewardMid::Init();
    BoxRewardPro::Init();
    PurchasesConfig::Init();
    SkinBoxInfo::Init();
    SkinInfoBgConfig::Init();
    SkinInfoBubbleConfig::Init();
    StrConfig::Init();
    GuideConfig::Init();
    BubbleConfig::Init();
    PropsConfig::Init();
    LanguageSettingConfig::Init();
    TaskConfig::Init();
    DailyChallengeConfig::Init();
    DailyChallengeRewardConfig::Init();
}

// The level set's size: the rows of the base level table.
inline int ShippedLevelCount() {
    LevelConfig::Get(1, 0);
    return static_cast<int>(LevelConfig::Datas().size());
}

// Whether the text table has a row for `key` whose every language column is filled.
inline bool HasTextInEveryLanguage(int key) {
    const StrConfig* row = StrConfig::Get(key);
    if (!row) return false;
    bool filled = true;
    StrConfig::VisitJsonFields(*row, [&](const char*, const auto& member) {
        if constexpr (std::is_same_v<std::decay_t<decltype(member)>, std::string>) {
            filled = filled && !member.empty();
        }
    });
    return filled;
}

// The skin and economy settings as shipped in the resource "SkinConfig"; null when it does not read.
inline std::shared_ptr<const SkinConfig> ShippedSkinConfig() {
    return platform::Resources().LoadRecord<SkinConfig>("SkinConfig");
}
