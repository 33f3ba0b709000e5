#include "board/GameSetting.h"

#include "board/BoardSource.h"
#include "board/GlobalData.h"
#include "framework/Singleton.h"
#include "platform/data/Resources.h"

namespace {

platform::AssetBundle* LevelBundle() {
    if (GlobalData::isLoadLevel || BoardSource::Current().IsLoadLocalRes()) return nullptr;
    return BoardSource::Current().LevelBundle();
}

GameSetting LoadSetting() {
    if (platform::AssetBundle* const bundle = LevelBundle()) {
        if (const auto setting = bundle->LoadRecord<GameSetting>(GameSetting::kBundleAssetName))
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
