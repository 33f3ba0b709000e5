#include <memory>

#include "app/gallery/Gallery.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/UserNetInfo.h"
#include "data/player/DataManager.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/PanelMgr.h"
#include "platform/loop/Engine.h"
#include "play/GamePlayCtr.h"
#include "shell/GameStartup.h"

namespace {

// A player past the tutorials with every booster unlocked and some in stock.
void Veteran() {
    UserNetInfo info = CommHttpManager::GetUserInfo();
    info.CurrentLevel = 20;
    info.CurrentGuide = 10;
    info.lockBomb = info.lockLight = info.lockRainbow = info.lockFire = 1;
    CommHttpManager::SaveUserInfo(info, false);
    DataManager::SetBomb(2);
    DataManager::SetLight(0);
    DataManager::SetRainbow(5);
    DataManager::SetFire(1);
    DataManager::SetGold(480, false);
}

// Frames for the board's entry and the launcher's and the prop bar's scale-in.
constexpr int kLevelSettled = 420;

bool StartLevel(int level) {
    GameStartup::StartLevel(level);
    return PanelMgr::Instance().current() != nullptr;
}

// A new player on level 2: every booster still locked.
const GalleryRegistrar kLocked(
    "PanelGame-props-locked", [] { return StartLevel(2); }, kLevelSettled);

const GalleryRegistrar kProps(
    "PanelGame-props",
    [] {
        Veteran();
        return StartLevel(20);
    },
    kLevelSettled);

// The light tutorial's level: light without limit.
const GalleryRegistrar kLightTutorial(
    "PanelGame-props-light-tutorial", [] { return StartLevel(8); }, kLevelSettled);

// The bomb on the launcher once the level lets the player aim: the cancel button in place of the bar.
const GalleryRegistrar kLoaded(
    "PanelGame-prop-loaded",
    [] {
        Veteran();
        if (!StartLevel(20)) return false;
        GamePlayCtr& level = GamePlayCtr::Instance();
        auto poll = std::make_shared<platform::TimerHandle>();
        *poll = platform::Engine::Current().timers().Every(0.1, level, [&level, poll] {
            if (level.CurrentStatus() != GameStatus::gameStarted || !level.GetLoadBubble() ||
                level.CurrentTurretStatus() != TurretStatus::Idle)
                return;
            poll->Dispose();
            level.ChangePropBall(1001);
        });
        return true;
    },
    kLevelSettled);

// The purchase of each booster a level sells for gold, over its level.
bool OpenPurchase(int id) {
    Veteran();
    if (!StartLevel(20)) return false;
    return DialogMgr::Instance().ShowDialog(DialogName::DialogGameBuyProp, {id}) != nullptr;
}

const GalleryRegistrar kBuyBomb(
    "DialogGameBuyProp-1001", [] { return OpenPurchase(1001); }, kLevelSettled);
const GalleryRegistrar kBuyLight(
    "DialogGameBuyProp-1002", [] { return OpenPurchase(1002); }, kLevelSettled);
const GalleryRegistrar kBuyRainbow(
    "DialogGameBuyProp-1003", [] { return OpenPurchase(1003); }, kLevelSettled);
const GalleryRegistrar kBuyFire(
    "DialogGameBuyProp-1004", [] { return OpenPurchase(1004); }, kLevelSettled);

}  // namespace
