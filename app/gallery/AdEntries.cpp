#include "app/gallery/Gallery.h"
#include "framework/device/AndroidManager.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/PanelMgr.h"
#include "platform/sdk/MaxSdk.h"
#include "shell/GameStartup.h"

namespace {

constexpr int kNotEnoughCoins = 1191;

// The rewarded video's page while it counts down (it stays up past the picture).
const GalleryRegistrar kRewarded("AdRewarded", [] {
    platform::MaxSdk& sdk = platform::MaxSdk::Current();
    sdk.script().closeSeconds = 30;
    sdk.script().units.loadSeconds = 0;
    sdk.script().units.watchSeconds = 10;
    sdk.Load(platform::MaxSdk::Format::Rewarded, "local-max-rewarded-1");
    platform::Engine::Current().timers().After(0.1, platform::kUnbound, [] {
        platform::MaxSdk::Current().Show(platform::MaxSdk::Format::Rewarded, "local-max-rewarded-1");
    });
    return true;
});

// A toast over the first level, as the booster purchase shows it.
const GalleryRegistrar kToast("Toast", [] {
    GameStartup::StartLevel(1);
    AndroidManager::ShowToast(LanguageManager::GetStr(kNotEnoughCoins));
    return PanelMgr::Instance().current() != nullptr;
});

}  // namespace
