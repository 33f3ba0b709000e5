// The level start and win dialogs as a player meets them.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "ads/MaxMRECsAd.h"
#include "app/gallery/Gallery.h"
#include "board/BoardSource.h"
#include "board/GlobalData.h"
#include "data/backend/LevelUpdate.h"
#include "data/player/DataManager.h"
#include "framework/ui/DialogMgr.h"
#include "meta/MapListCard.h"
#include "play/GameSceneController.h"
#include "screens/AdServices.h"
#include "screens/DialogStartGame.h"
#include "screens/DialogWin.h"

namespace {

constexpr int kHardLevel = 9;          // a hard row of the level table
constexpr int kWinSettleFrames = 180;  // the stars, the badge and the coin counter have played

LevelUpdate Result(int star, int score, bool firstClear, bool newBest) {
    LevelUpdate update;
    update.star = star;
    update.score = score;
    update.isUpdateLeve = firstClear;
    update.isUpdateScore = newBest;
    update.gold = 30;
    return update;
}

bool OpenWin(int level, const LevelUpdate& update, bool daily = false, int stage = -1) {
    GlobalData::CurrentLevel = level;
    DataManager::SetGold(250, false);
    return DialogMgr::Instance().ShowDialog(DialogName::DialogWin, {update, 0, 0, daily, false, stage});
}

// The home list's card of a level, as the level start dialog is opened with it.
std::any Card(int level, int star, int score, int shots) {
    return std::make_shared<MapListCard>(MapListCard{{level, star, score}, shots});
}

const GalleryRegistrar kStart("DialogStartGame", [] {
    GameSceneController::OpenGameStartView(Card(1, 0, 0, 15), 1);
    return DialogMgr::Instance().isShowDialog(DialogName::DialogStartGame);
});

const GalleryRegistrar kStartHard("DialogStartGame-hard", [] {
    return DialogMgr::Instance().ShowDialog(DialogName::DialogStartGame, {Card(kHardLevel, 2, 2400, 24)}) !=
           nullptr;
});

const GalleryRegistrar kWin(
    "DialogWin", [] { return OpenWin(5, Result(3, 4520, true, true)); }, kWinSettleFrames);

const GalleryRegistrar kWinReplay(
    "DialogWin-replay", [] { return OpenWin(3, Result(2, 1800, false, false)); }, kWinSettleFrames);

// One second in: the countdown shows 2 and the buttons are still locked.
const GalleryRegistrar kWinAd(
    "DialogWin-ad",
    [] {
        AdServices winPage = AdServices::Get();
        winPage.IsOpenWinAd = [] { return true; };
        AdServices::Set(winPage);
        MaxMRECsAd::Instance().InitializeMRecAds();  // the page's medium rectangle, as MAX serves it
        return OpenWin(6, Result(2, 2600, true, false));
    },
    60);

const GalleryRegistrar kWinDaily(
    "DialogWin-daily", [] { return OpenWin(1, Result(3, 3900, true, true), true, 3); }, kWinSettleFrames);

const GalleryRegistrar kWinGold(
    "DialogWin-gold",
    [] {
        BoardSource gold = BoardSource::Current();
        gold.IsChallengedGoldLevel = [] { return true; };
        BoardSource::Set(gold);
        DialogWin::Services collected = DialogWin::CurrentServices();
        collected.CurrentGoldCount = [] { return 45; };
        DialogWin::SetServices(collected);
        return OpenWin(7, Result(1, 0, false, false));
    },
    kWinSettleFrames);

}  // namespace
