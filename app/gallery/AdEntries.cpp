#include "ads/AdManager.h"
#include "app/gallery/Gallery.h"
#include "framework/device/AndroidManager.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/PanelMgr.h"
#include "platform/sdk/AdNetwork.h"
#include "shell/GameStartup.h"

namespace {

constexpr int kNotEnoughCoins = 1191;

// The rewarded video's page while it counts down (it stays up past the picture).
const GalleryRegistrar kRewarded("AdRewarded", [] {
    AdManager::InitSdk();
    platform::AdNetwork::Current().script().closeSeconds = 10;
    AdManager::ShowRv({RewardLocation::rvCoins, 100}, nullptr);
    return platform::AdNetwork::Current().page() != nullptr;
});

// A toast over the first level, as the booster purchase shows it.
const GalleryRegistrar kToast("Toast", [] {
    GameStartup::StartLevel(1);
    AndroidManager::ShowToast(LanguageManager::GetStr(kNotEnoughCoins));
    return PanelMgr::Instance().current() != nullptr;
});

}  // namespace
