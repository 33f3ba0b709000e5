#include <functional>
#include <memory>

#include "app/gallery/Gallery.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/UserNetInfo.h"
#include "data/player/DataManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/PanelMgr.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "play/GamePlayCtr.h"
#include "shell/GameStartup.h"

namespace {

// A player past the tutorials with every booster unlocked and some in stock. Past level 20's
// new-bubble card too, so that it does not cover what the entries show.
void Veteran() {
    UserNetInfo info = CommHttpManager::GetUserInfo();
    info.CurrentLevel = 20;
    info.CurrentGuide = 20;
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
// The first stage file of the daily challenge.
constexpr int kDailyStage = 100001;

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

// Runs `step` every `period` seconds once the level lets the player aim (once when `period` is 0).
void WhenReady(double period, std::function<void()> step) {
    GamePlayCtr& level = GamePlayCtr::Instance();
    auto poll = std::make_shared<platform::TimerHandle>();
    *poll = platform::Engine::Current().timers().Every(0.1, level, [&level, poll, period, step] {
        if (level.CurrentStatus() != GameStatus::gameStarted || !level.GetLoadBubble() ||
            level.CurrentTurretStatus() != TurretStatus::Idle)
            return;
        poll->Dispose();
        step();
        if (period > 0) platform::Engine::Current().timers().Every(period, level, step);
    });
}

// The bomb on the launcher once the level lets the player aim: the cancel button in place of the bar.
const GalleryRegistrar kLoaded(
    "PanelGame-prop-loaded",
    [] {
        Veteran();
        if (!StartLevel(20)) return false;
        WhenReady(0, [] { GamePlayCtr::Instance().ChangePropBall(1001); });
        return true;
    },
    kLevelSettled);

// Combos keep coming, faster than a number flies: one is always on its way to the fire button.
const GalleryRegistrar kCombo(
    "PanelGame-combo",
    [] {
        Veteran();
        if (!StartLevel(20)) return false;
        WhenReady(0.8, [] { GamePlayCtr::Instance().SetComboCount(3); });
        return true;
    },
    kLevelSettled);

struct CardSender : IMsgSender {};

// Aiming at a bounce off the right wall: the dotted line runs on to the ghost in its landing cell. The
// rewarded-shots button is up with the number of shots it grants.
const GalleryRegistrar kAim(
    "PanelGame-aim",
    [] {
        Veteran();
        if (!StartLevel(5)) return false;
        // Held as a finger holds it: the line turns to the angle and is traced again on the way.
        WhenReady(0.2, [] {
            GamePlayCtr::Instance().GuideShootArrowMoved(30);
            CardSender sender;
            MsgDispatcher::SendMsg(&sender, MsgName::MSG_SHOW_NOSTEP, {true});
        });
        return true;
    },
    kLevelSettled);

// The skill card of a charge, shown again before its clip ends.
bool ShowSkillCard(int kind) {
    Veteran();
    if (!StartLevel(20)) return false;
    WhenReady(1, [kind] {
        CardSender sender;
        MsgDispatcher::SendMsg(&sender, MsgName::MSG_SHOW_SKILLSCARD, {true, kind});
    });
    return true;
}

const GalleryRegistrar kCardBomb(
    "PanelGame-skillcard-bomb", [] { return ShowSkillCard(1); }, kLevelSettled);
const GalleryRegistrar kCardFire(
    "PanelGame-skillcard-fire", [] { return ShowSkillCard(2); }, kLevelSettled);

// A daily-challenge stage once the board has moved in: the warning line, the frozen and clock buttons.
const GalleryRegistrar kDaily(
    "PanelGame-daily",
    [] {
        Veteran();
        GameStartup::CreateSceneRoots();
        GamePlayCtr& level = GamePlayCtr::Instance();
        if (!level.BubbleParent()) level.SetBubbleParent(platform::SceneObject::Create("BubbleParent"));
        PanelMgr::Instance().SwitchingPanel(PanelName::PanelGame, {kDailyStage, 1});
        return PanelMgr::Instance().current() != nullptr;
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
