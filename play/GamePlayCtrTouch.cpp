// The level controller's pointer: aiming, the aim line's upkeep, firing and the swap.
#include <algorithm>
#include <cmath>

#include "board/GameSetting.h"
#include "board/IBubbleBoard.h"
#include "board/aim/ArrowController.h"
#include "board/bubble/Bubble.h"
#include "board/grid/BubbleBoard.h"
#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "play/GamePlayCtr.h"

namespace {

// Turns the pointer's state into an aim, a shot or a swap. TouchStep converts the pointer to a
// world point and hands it to TouchStart, TouchMoved and TouchEnded, which set the arrow's angle
// and its _displayingArrow flag; UpdateArrow then shows or hides the arrow and the ghost to match.
// A release either swaps the two launcher bubbles or copies the ghost's landing cell and calls
// ShootBubble, which spends a shot and puts the bubble on the flying list. The shoot status and
// the turret status decide whether an aim may start, and the guide methods drive the same arrow
// without a pointer.
bool IsReady(ShootStatus status) {
    return status == ShootStatus::Idle || status == ShootStatus::Aiming;
}

// The pointer's screen position: the first touch, else the mouse.
platform::Vec2 PointerScreen() {
    const platform::Input& input = platform::Input::Current();
    return input.touchCount() > 0 ? input.GetTouch(0).position : input.mousePosition();
}

platform::Collider2D* ColliderAt(platform::Vec3 point) {
    return platform::PhysicsWorld::Current().OverlapPoint({point.x, point.y});
}

}  // namespace

// Press, hold and release are tested one after another, not as alternatives, so a single call can
// run both TouchStart and TouchMoved. On a press MouseLastPosition has just been set to the same
// point, so moved is false there.
void GamePlayCtr::TouchStep() {
    if (!platform::Input::HasCurrent() || isRestarIng) return;
    const platform::Input& input = platform::Input::Current();
    const auto& guideUp = ServicesNow().IsGuideUp;
    const bool guideHolds = guideUp && guideUp();
    // A press that began on a dialog or tutorial belongs to it to its release, even once the dialog
    // it closed is gone, so it never aims or fires.
    if (input.GetMouseButtonDown(0)) pressHeldByUi_ = guideHolds || PressOnUi();
    if (pressHeldByUi_) {
        // The call that sees the release still returns below, so TouchEnded does not run for a
        // press that belonged to the UI. Testing for a button no longer held frees the flag even
        // if the release itself was not seen.
        if (input.GetMouseButtonUp(0) || !input.GetMouseButton(0)) pressHeldByUi_ = false;
        return;
    }
    if (guideHolds) return;
    const platform::Vec2 screen = PointerScreen();
    platform::Vec3 point{};
    if (const platform::Camera* camera = platform::Camera::main()) {
        point = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        point.z = 0;
    }
    if (input.GetMouseButtonDown(0)) {
        TouchStart(point);
        MouseLastPosition = point;
    }
    if (input.GetMouseButton(0)) {
        GlobalData::LevelTimeNoOperation = 0;
        const float dx = point.x - MouseLastPosition.x;
        const float dy = point.y - MouseLastPosition.y;
        // The squared distance is compared, so 1e-10 means a move of about 0.00001 world units. A
        // pointer at rest asks for no redraw.
        const bool moved = dx * dx + dy * dy >= 1e-10f;
        TouchMoved(point, moved);
        if (moved) MouseLastPosition = point;
    }
    if (input.GetMouseButtonUp(0)) TouchEnded(point);
}

bool GamePlayCtr::PointerOverUi() const {
    const platform::EventSystem* events = platform::EventSystem::Current();
    return events && platform::Input::HasCurrent() && events->Raycast(PointerScreen()).isUi;
}

bool GamePlayCtr::PressOnUi() const {
    // The event system saw the press land on UI this frame, though a click it handled may already
    // have closed what was there.
    const platform::EventSystem* events = platform::EventSystem::Current();
    return PointerOverUi() || (events && events->IsPointerOverGameObject());
}

bool GamePlayCtr::IsAllowTouch(platform::Vec3 point) const {
    if (PointerOverUi()) return false;
    // The test for an unset area matters: without it a null from ColliderAt could match a null
    // area. Another collider found at the point, such as the swap area's, also makes the point not
    // allowed.
    return touchableArea && ColliderAt(point) == touchableArea.Get();
}

// In degrees, measured from the loaded bubble's place; 57.29578 is 180 divided by pi. A point
// straight to the right gives 0, straight above 90, straight below -90.
float GamePlayCtr::GetAngle(platform::Vec3 point) const {
    return std::atan2(point.y - queue_.loadedPosition.y, point.x - queue_.loadedPosition.x) * 57.29578f;
}

Bubble* GamePlayCtr::FireProp() const {
    Bubble* prop = _propBubble.Get();
    return prop && prop->ID == GlobalData::PropFire ? prop : nullptr;
}

int GamePlayCtr::FrontId() const {
    if (const Bubble* prop = _propBubble.Get()) return prop->ID;
    if (const Bubble* loaded = _loadedBubble.Get()) return loaded->ID;
    return 1;
}

// Unlike FrontId this falls back to the waiting bubble when nothing is loaded. With no bubble at
// all both give 1.
int GamePlayCtr::DotId() const {
    if (const Bubble* b = _propBubble     ? _propBubble.Get()
                          : _loadedBubble ? _loadedBubble.Get()
                                          : _waitingBubble.Get())
        return b->ID;
    return 1;
}

void GamePlayCtr::TouchStart(platform::Vec3 point) {
    if (!IsAllowTouch(point)) return;
    GlobalData::LevelTimeNoOperation = 0;
    if (GlobalData::isShowGuideHand) MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_GUID_HAND, {false});
    ArrowController* arrow = _shootArrow.Get();
    // A turret status other than Idle means a bubble is being loaded, grown or swapped, so the
    // front bubble may be changing and no aim starts.
    if (!arrow || !IsReady(currentShootStatus_) || currentTurretStatus_ != TurretStatus::Idle) return;
    isTouch = true;
    SetCurrentShootStatus(ShootStatus::Aiming);
    arrow->_displayingArrow = true;
    arrow->SetAngleBegan(GetAngle(point), FireProp());
    arrow->UpdateDotColor(DotId());
    arrow->needUpdateArrowPosition = true;
}

// Runs on each held frame, moved or not. An aim that left the area resumes when the pointer comes
// back, because Aiming still counts as ready and the flag is raised again before the area test.
void GamePlayCtr::TouchMoved(platform::Vec3 point, bool moved) {
    ArrowController* arrow = _shootArrow.Get();
    if (!arrow) return;
    if (IsReady(currentShootStatus_) && currentTurretStatus_ == TurretStatus::Idle) {
        SetCurrentShootStatus(ShootStatus::Aiming);
        arrow->_displayingArrow = true;
    }
    if (!IsAllowTouch(point)) {
        arrow->_displayingArrow = false;
        return;
    }
    if (isTouch) {
        arrow->SetAngle(GetAngle(point), FireProp());
    } else {
        // A press that began outside the area starts its aim here.
        arrow->SetAngleBegan(GetAngle(point), FireProp());
    }
    if (moved) arrow->needUpdateArrowPosition = true;
}

// From here isTouch holds whether the arrow was showing, not where the press began. An aim dragged
// out of the area had its arrow put out by TouchMoved, so releasing there does not fire; a press
// that began outside and came in can.
void GamePlayCtr::TouchEnded(platform::Vec3 point) {
    ArrowController* arrow = _shootArrow.Get();
    if (!arrow) return;
    isTouch = arrow->_displayingArrow;
    arrow->_displayingArrow = false;
    if (IsReady(currentShootStatus_) && swapBubbleArea && ColliderAt(point) == swapBubbleArea.Get()) {
        SwapBubble();
        return;
    }
    if (isTouch) {
        if (!IsReady(currentShootStatus_)) return;
        if (!IsAllowTouch(point)) {
            ShootEnd();
        } else if (!MyUtilities::IsFastClick()) {
            isTouch = false;
            Bubble* ghost = _shootNullBubble.Get();
            const bool landing = ghost && ghost->gameObject().activeSelf();
            if (landing || _propBubble) {
                TakeLandingFromGhost();
                ShootBubble(point, false);
            }
        }
    }
    // Covers a release that fired nothing, such as one with no landing cell or with the loaded
    // bubble still moving. A shot that went off has already set the status to Flying.
    if (!isTouch && currentShootStatus_ == ShootStatus::Aiming) SetCurrentShootStatus(ShootStatus::Idle);
}

// Copies the landing point while the ghost still stands at the aimed cell. Once the arrow is off,
// the next UpdateArrow clears the ghost.
void GamePlayCtr::TakeLandingFromGhost() {
    if (const Bubble* ghost = _shootNullBubble.Get()) {
        flyEndPos = ghost->transform().localPosition();
        flyEndCoordinate = {static_cast<float>(ghost->_positionX), static_cast<float>(ghost->_positionY)};
    }
    if (IBubbleBoard* board = _bubbleBoard.Get()) board->SetPropConnect();
}

void GamePlayCtr::UpdateArrow() {
    ArrowController* arrow = _shootArrow.Get();
    if (!arrow) return;
    Bubble* ghost = _shootNullBubble.Get();
    if (!arrow->_displayingArrow) {
        DownTime = 0;
        if (isSendShowHidePro) {
            MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_HIDE_PRO, {false});
            isSendShowHidePro = false;
        }
        if (ghost) {
            ghost->SetHightLightActive(false);
            ghost->ShowGhostOf(nullptr);
        }
        arrow->gameObject().SetActive(false);
        if (IBubbleBoard* board = _bubbleBoard.Get(); board && _propBubble) board->SetHighFalse();
        return;
    }
    DownTime += platform::Engine::Current().time().deltaTime();
    const IBubbleBoard* board = _bubbleBoard.Get();
    // Row 0 is the top and rows count downwards, so -9 is the tenth row. The flag keeps the
    // message to one per showing of the arrow and tells the branch above that it has to be taken
    // back.
    if (DownTime > 0.3f && !isSendShowHidePro && board && board->lowestBubbleY <= -9) {
        MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_HIDE_PRO, {true});
        isSendShowHidePro = true;
    }
    if ((_loadedBubble || _waitingBubble) && arrow->needUpdateArrowPosition) {
        arrow->needUpdateArrowPosition = false;
        arrow->UpdateArrow(FrontId());
    }
    if (isBusyTouch) {
        for (const auto& part : arrow->arrowParts) {
            if (part) part->SetActive(false);
        }
    }
    if (ghost) {
        ghost->SetHightLightActive(false);
        const Bubble* shot = _propBubble ? _propBubble.Get() : _loadedBubble.Get();
        ghost->ShowGhostOf(isBusyTouch ? nullptr : shot);
    }
    arrow->gameObject().SetActive(true);
}

// The count stops at 0. The message goes out when the count lands on exactly 10, as from 11, and
// the flag stops a second one if the count rises and comes down to 10 again.
void GamePlayCtr::SpendShot() {
    GlobalData& global = GlobalData::Instance();
    global.SetRemainBubbleShoot(std::max(0, global.RemainBubbleShoot() - 1));
    if (global.RemainBubbleShoot() != 10 || GlobalData::isCurrentShowAddStepIcon) return;
    GlobalData::isCurrentShowAddStepIcon = true;
    DotManager::Instance().sendEvent("bubbles_left", DottingType::Tga);
    DotManager::Instance().sendEvent("game_add_steps_show", DottingType::Tga, LevelEventValues());
    MsgDispatcher::SendMsg(this, MsgName::MSG_SHOW_NOSTEP, {true});
}

// Returns what the matching save call gives, or 0 when a free charge paid or the id is no prop.
// The saved stock is touched only if there was no free charge.
int GamePlayCtr::UsePropStock(int id) {
    DotManager& dot = DotManager::Instance();
    const auto freeCharge = [&](int& count, const char* eventType, bool resetsCombo) {
        if (count < 1) return false;
        if (eventType)
            dot.sendEvent("props_activate_use", DottingType::Tga,
                          DotManager::EventValues{{"props_activate_type", std::string(eventType)}});
        if (resetsCombo) GlobalData::ComboCount = 0;
        count = 0;
        return true;
    };
    int number = 0;
    switch (id) {
        case GlobalData::PropBomb:
            SetCurrentShootType(ShootType::Boom);
            if (!freeCharge(GlobalData::bombCount, "bomb", false)) number = DataManager::SaveBomb(-1);
            break;
        case GlobalData::PropLight:
            SetCurrentShootType(ShootType::Light);
            number = DataManager::SaveLight(-1);
            break;
        case GlobalData::PropRainbow:
            SetCurrentShootType(ShootType::Rainbow);
            number = DataManager::SaveRainbow(-1);
            break;
        case GlobalData::PropFire:
            SetCurrentShootType(ShootType::Fire);
            if (UserNetInfo& info = CommHttpManager::GetUserInfo(); info.lockFire == 0) info.lockFire = 1;
            if (!freeCharge(GlobalData::fireCount, "fire", true)) number = DataManager::SaveFire(-1);
            break;
        case GlobalData::PropFrozen:
            SetCurrentShootType(ShootType::Frozen);
            if (!freeCharge(GlobalData::frozenCount, nullptr, true)) number = DataManager::SaveFrozen(-1);
            break;
        case GlobalData::PropClock:
            SetCurrentShootType(ShootType::Clock);
            if (!freeCharge(GlobalData::clockCount, nullptr, true)) number = DataManager::SaveClock(-1);
            break;
        default:
            break;
    }
    return number;
}

// A prop goes before the loaded bubble. The bubble fired leaves its launcher slot and joins
// _flyingBubbles, from where FlightStep moves it.
void GamePlayCtr::ShootBubble(platform::Vec3 target, bool isGuide) {
    Bubble* prop = _propBubble.Get();
    Bubble* loaded = _loadedBubble.Get();
    if (!prop && !loaded) return;
    // The tutorial's shot lands where the ghost shows, as a release's does.
    if (isGuide) TakeLandingFromGhost();
    // A new shot: the fire prop has touched nothing yet.
    if (BubbleBoard* board = _bubbleBoard.Grid()) board->fireTouchTheBall = false;
    ++currentShootCount;
    // A loaded bubble still on its way into place stops the shot, even a prop's, before the status
    // changes or a shot is spent.
    if (loaded && loaded->isMoving) return;
    ArrowController* arrow = _shootArrow.Get();
    if (isGuide && arrow) arrow->gameObject().SetActive(false);
    SetCurrentShootStatus(ShootStatus::Flying);
    SpendShot();

    const int id = prop ? prop->ID : loaded->ID;
    // The default for a plain bubble; UsePropStock or the universal case below replaces it. The
    // pops read the type later to decide whether a bubble waits for its root.
    SetCurrentShootType(ShootType::Ordinary);
    if (prop) {
        UpdateTask(TaskKind::Prop, 1, id);
        DataManager::SaveUserProps();
        const int number = UsePropStock(id);
        if (IBubbleBoard* board = _bubbleBoard.Get()) board->SetHighFalse();
        if (!IsDailyChallenge)
            DotManager::Instance().sendEvent(
                "props_use", DottingType::Tga,
                DotManager::EventValues{
                    {"game_level", GlobalData::CurrentLevel}, {"props_number", number}, {"props_type", id}});
        MsgDispatcher::SendMsg(this, MsgName::MSG_GAME_PROP, {});
    } else if (id == GlobalData::UniversalId) {
        SetCurrentShootType(ShootType::Universal);
    }
    if (arrow) arrow->SetAngle(GetAngle(target), FireProp());

    if (!prop) {
        if (!IsDailyChallenge)
            DotManager::Instance().sendEvent(
                "launch", DottingType::Tga,
                DotManager::EventValues{{"type", id}, {"game_level", GlobalData::CurrentLevel}});
        loaded->ShootBubble();
        _flyingBubbles.push_back(loaded);
        AudioManager::Instance().PlaySounds("bubble_pop_01");
        // After a load the waiting slot can still name this bubble. Left there, CheckQueue would
        // take the fired bubble for a waiting one.
        if (_waitingBubble.Get() == loaded) _waitingBubble = nullptr;
        _loadedBubble = nullptr;
        return;
    }
    prop->ShootBubble();
    if (platform::SceneObject* select = prop->gameObject().Find("SelectEffect")) select->SetActive(false);
    AudioManager::Instance().PlaySounds(id == GlobalData::PropFire ? "fireball_shoot_01" : "bubble_pop_01");
    _flyingBubbles.push_back(prop);
    _propBubble = nullptr;
    // SpendShot has already counted this prop. If that was the last shot, the loaded bubble can no
    // longer be fired.
    if (GlobalData::Instance().RemainBubbleShoot() == 0) DestroyLauncherBubble(_loadedBubble);
}

void GamePlayCtr::SwapBubble() {
    Bubble* loaded = _loadedBubble.Get();
    Bubble* waiting = _waitingBubble.Get();
    if (!loaded || !waiting || loaded == waiting || currentTurretStatus_ != TurretStatus::Idle ||
        loaded->isMoving || waiting->isMoving)
        return;
    // Changeing blocks a new aim and a second swap until the last tween ends. The slots change
    // over at once, before the bubbles have moved.
    SetCurrentTurretStatus(TurretStatus::Changeing);
    _loadedBubble = waiting;
    _waitingBubble = loaded;
    // From here the local named waiting is the front bubble. With id 2 loaded and id 5 waiting,
    // the ghost gets 5, and so do the dots at the end unless a prop is in front.
    if (Bubble* ghost = _shootNullBubble.Get()) ghost->ID = waiting->ID;

    const GameSetting& setting = GameSetting::Ins();
    const platform::Vec3 bend{setting.BubbleOffect, 1, 0};
    loaded->moveTo(queue_.waitingPosition, setting.BubbleChangeMoveSpeed, bend);
    platform::Tween::Scale(loaded->transform(), kWaitingScale, setting.BubbleChangeMoveSpeed);
    waiting->moveTo(queue_.loadedPosition, setting.BubbleChangeMoveSpeed, bend);
    platform::Tween::Scale(waiting->transform(), GlobalData::Bubble_Diameter, setting.BubbleChangeMoveSpeed)
        .OnComplete(ForThisLevel(std::function<void()>([this] {
            SetCurrentTurretStatus(TurretStatus::Idle);
            if (ArrowController* arrow = _shootArrow.Get()) arrow->UpdateDotColor(FrontId());
            // A release over the swap area returns from TouchEnded before its own reset, so the
            // aim is ended here.
            if (currentShootStatus_ == ShootStatus::Aiming) SetCurrentShootStatus(ShootStatus::Idle);
        })));

    DotManager::Instance().sendEvent("change_click", DottingType::Tga, LevelEventValues());
    AudioManager::Instance().PlaySounds("bubble_switch_01", false, 0.6f);
    NewGuideShowHighLight();
}

void GamePlayCtr::GuideDialogShow(bool show) {
    if (const auto& set = ServicesNow().SetGuideDialogShow) set(show);
}

// Turns the aim to a given angle with no pointer involved. The shoot status stays as it is;
// _displayingArrow alone makes UpdateArrow show the arrow.
void GamePlayCtr::GuideShootArrowMoved(float angle) {
    GuideDialogShow(true);
    if (Bubble* ghost = _shootNullBubble.Get()) ghost->SetHightLightActive(false);
    ArrowController* arrow = _shootArrow.Get();
    if (!arrow) return;
    arrow->_displayingArrow = true;
    arrow->needUpdateArrowPosition = true;
    arrow->SetAngle(angle, FireProp());
}

void GamePlayCtr::GuideShootStopMoved() {
    GuideDialogShow(false);
    if (Bubble* ghost = _shootNullBubble.Get()) ghost->SetHightLightActive(false);
    if (ArrowController* arrow = _shootArrow.Get()) {
        arrow->_displayingArrow = false;
        arrow->needUpdateArrowPosition = true;
    }
    isTouch = false;
}

// Calls off an aim in progress without spending a shot. isTouch falls as well, so a press still
// held starts its aim anew in TouchMoved.
void GamePlayCtr::BombGuideShow() {
    if (currentShootStatus_ != ShootStatus::Aiming) return;
    if (ArrowController* arrow = _shootArrow.Get()) arrow->_displayingArrow = false;
    isTouch = false;
    ShootEnd();
}
