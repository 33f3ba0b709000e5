#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "data/BasicProbabilityConfig.h"
#include "data/BoxInfo.h"
#include "data/BoxRewardMid.h"
#include "data/BoxRewardPro.h"
#include "data/BoxRewardPt.h"
#include "data/BubbleConfig.h"
#include "data/ConstConfigInfoConfig.h"
#include "data/DailyChallengeConfig.h"
#include "data/DailyChallengeRewardConfig.h"
#include "data/DifficultLevelConfig.h"
#include "data/DifficultLevelConfig_D.h"
#include "data/DifficultLevelConfig_E.h"
#include "data/DifficultyRuleConfig.h"
#include "data/FractionConfig.h"
#include "data/GuideConfig.h"
#include "data/IncreaseProbabilityAdvanceConfig.h"
#include "data/IncreaseProbabilityConfig.h"
#include "data/LanguageSettingConfig.h"
#include "data/LevelConfig.h"
#include "data/LevelinformationConfig.h"
#include "data/MysteryRewardConfig.h"
#include "data/PropsConfig.h"
#include "data/PurchasesConfig.h"
#include "data/SkinBoxInfo.h"
#include "data/SkinConfig.h"
#include "data/SkinInfoBgConfig.h"
#include "data/SkinInfoBubbleConfig.h"
#include "data/StrConfig.h"
#include "data/TaskConfig.h"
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
