// The continue offer, the last chance, the lose dialog and the start-props offer over a level in play
// (its board gives the bubbles left) with a score, as a player who has unlocked every booster sees them.
#include <string>

#include "ads/MaxMRECsAd.h"
#include "app/gallery/Gallery.h"
#include "board/GlobalData.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/ui/DialogMgr.h"
#include "screens/AdServices.h"
#include "shell/GameStartup.h"

namespace {

constexpr int kLevel = 12;

// Past the level's own tutorial card too, which would otherwise come up over the dialog.
void PrepareLevel() {
    UserNetInfo& info = CommHttpManager::GetUserInfo();
    info.lockBomb = info.lockFire = info.lockLight = info.lockRainbow = 1;
    info.CurrentGuide = kLevel;
    GameStartup::StartLevel(kLevel);
    GlobalData::CurrentScore = 12340;
    DataManager::SetGold(500, false);
}

bool Open(DialogName name, std::vector<std::any> args) {
    PrepareLevel();
    return DialogMgr::Instance().ShowDialog(name, std::move(args)) != nullptr;
}

// The aggressive lose page on or off, with no medium rectangle loaded yet; the rest of the ad layer as
// installed.
void SetLoseAd(bool on) {
    AdServices ads = AdServices::Get();
    ads.IsOpenLoseAd = [on] { return on; };
    ads.IsMrecReady = [] { return false; };
    AdServices::Set(std::move(ads));
}

bool OpenLose(bool ad, bool daily) {
    SetLoseAd(ad);
    if (ad) MaxMRECsAd::Instance().InitializeMRecAds();  // the page's medium rectangle, as MAX serves it
    return Open(DialogName::DialogLose, {daily});
}

GalleryRegistrar MakeBuyStep(int failCount) {
    return GalleryRegistrar("DialogBuyStep-fail" + std::to_string(failCount), [failCount] {
        return Open(DialogName::DialogBuyStep, {true, failCount});
    });
}

const GalleryRegistrar kBuyStep1 = MakeBuyStep(1);
const GalleryRegistrar kBuyStep2 = MakeBuyStep(2);
const GalleryRegistrar kBuyStep4 = MakeBuyStep(4);
const GalleryRegistrar kRetain("DialogRetain", [] { return Open(DialogName::DialogRetain, {}); });
const GalleryRegistrar kLose("DialogLose", [] { return OpenLose(false, false); });
const GalleryRegistrar kLoseAd("DialogLose-ad", [] { return OpenLose(true, false); });
const GalleryRegistrar kLoseDaily("DialogLose-daily", [] { return OpenLose(false, true); });
const GalleryRegistrar kLoseStart("DialogLoseStart", [] { return Open(DialogName::DialogLoseStart, {}); });

}  // namespace
