#include "board/GameSetting.h"

#include <memory>

#include "board/GlobalData.h"
#include "data/player/DataManager.h"
#include "framework/core/Singleton.h"
#include "platform/data/Resources.h"

namespace {

std::shared_ptr<platform::AssetBundle> LevelBundle() {
    if (GlobalData::isLoadLevel || DataManager::IsLoadLocalRes()) return nullptr;
    return DataManager::LevelBundle();
}

GameSetting LoadSetting() {
    if (const auto bundle = LevelBundle()) {
        // A bundle without its own tuning uses the built-in one.
        if (const auto setting = bundle->LoadRecord<GameSetting>(GameSetting::kBundleAssetName,
                                                                 platform::AssetBundle::Missing::Quiet))
            return *setting;
    }
    if (const auto setting = platform::Resources().LoadRecord<GameSetting>(GameSetting::kResourceName)) {
        return *setting;
    }
    return {};
}

// Kept as a plain singleton, so it lives for the run and tests can drop it with the others.
struct KeptSetting : Singleton<KeptSetting> {
    GameSetting setting = LoadSetting();
};

}  // namespace

GameSetting& GameSetting::Ins() {
    return KeptSetting::Instance().setting;
}
