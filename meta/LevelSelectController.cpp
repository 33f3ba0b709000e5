/*
 * Runs the level-select scene from a per-frame Update that works as a chain of gates. Nothing else
 * happens until the buttons are numbered and the loading bar is full; then the squirrel icon is
 * placed or walked while the camera follows it, and after that a queued pop-up may open. Drags and
 * glides are handled only while the pop-up is hidden. Other code talks to the scene through static
 * flags and values, which Update picks up and clears, so requests can be made before the scene
 * exists.
 */
#include "meta/LevelSelectController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "board/GlobalData.h"
#include "framework/core/ProfileMgr.h"
#include "meta/BranchPairSetup.h"
#include "meta/MovingQueue.h"
#include "meta/SelectLevel.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kBarStep = 0.01f;    // loading bar fill per frame
constexpr float kGlideSpeed = 0.2f;  // camera units per frame after a swipe
constexpr float kGlideDecay = 0.9f;
constexpr float kSwipeUnits = 10;  // a drag over the screen's height moves the camera this far
constexpr double kWalkSeconds = 1;
constexpr double kWalkDoneSeconds = 1.1;
constexpr double kPlayDelay = 1;

// Moves only the height and keeps x and z; a null object is skipped, so optional references can be
// passed straight in.
void SetY(platform::SceneObject* object, float y) {
    if (!object) return;
    platform::Vec3 p = object->transform().position();
    p.y = y;
    object->transform().SetPosition(p);
}

platform::Vec3 Above(const SelectLevel* button) {
    platform::Vec3 p = button->transform().position();
    p.y += LevelSelectController::ICON_OFFSET;
    return p;
}

}  // namespace

// Only queues: Update opens the pop-up once setup and the icon's walk are over. The level is
// capped before the keys are built, so 121 shows level 120 with that level's stars and score.
void LevelSelectController::ShowPlayDialog(int level) {
    QueuedLevel = std::min(level, kMaxLevel);
    needShowPlayDialog = true;
    QueuedStar = ProfileMgr::GetInt("LevelStar-" + std::to_string(QueuedLevel));
    QueuedHighScore = ProfileMgr::GetInt("LevelHighScore-" + std::to_string(QueuedLevel));
}

void LevelSelectController::AddStar(int stars) {
    StarCounter += stars;
    needUpdateStarCounterDisplay = true;
}

platform::SceneObject* LevelSelectController::OpenScene() {
    const auto scene = platform::Resources().LoadTemplate("Prefab/LevelSelectScene");
    if (!scene) {
        platform::Log::Error("level-select scene: no template Prefab/LevelSelectScene");
        return nullptr;
    }
    // The old camera is switched off only once the template has loaded, so a failed load leaves
    // the game's view as it was.
    if (platform::Camera* camera = platform::Camera::main()) camera->gameObject().SetActive(false);
    return platform::Instantiate(*scene);
}

// A move from 10 to 10.8 gives 0, one from 10 to 12 gives 0.2 and one from 12 to 10 gives -0.2;
// the length of the drag does not change the speed.
float LevelSelectController::ReleaseVelocity(float startY, float endY) {
    if (std::abs(endY - startY) <= 1) return 0;
    return endY > startY ? kGlideSpeed : -kGlideSpeed;
}

// Linear and not clamped: a screen twice as high as wide gives about 0.85. A width of 0 or less
// returns 1 instead of dividing by it.
float LevelSelectController::MapCanvasScale(float width, float height) {
    if (width <= 0) return 1;
    return ((height / width) - 1.333f) / -0.446f * 0.3f + 1.3f;
}

float LevelSelectController::CameraHeight() const {
    return transform().position().y;
}

void LevelSelectController::Awake() {
    if (MapCanvas) {
        const platform::Vec2 screen = platform::Screen::size();
        MapCanvas->transform().SetLocalScale({MapCanvasScale(screen.x, screen.y), 1, 1});
    }
    FinishedPositioning = false;
}

void LevelSelectController::Start() {
    if (PlayButton) PlayButton->onClick.AddListener(*this, [this] { PlayGame(); });
    if (CloseButton) CloseButton->onClick.AddListener(*this, [this] { ClosePlayDialog(); });
}

void LevelSelectController::Update() {
    const bool barFull = !LoadingBar || LoadingBar->fillAmount() >= 1;
    if (!FinishedSetup || !barFull) {
        // The cast avoids integer division, which would stay 0 until the last button. With 60 of
        // 120 buttons counted the target is 0.5, reached in about 50 frames.
        const float target = static_cast<float>(BranchPairSetup::BtnCounter) / kMaxLevel;
        if (LoadingBar && LoadingBar->fillAmount() < target)
            LoadingBar->SetFillAmount(LoadingBar->fillAmount() + kBarStep);
        return;
    }
    if (needPlayFadeIn) {
        if (LoadingCanvas) LoadingCanvas->SetActive(false);
        needPlayFadeIn = false;
        if (FadeInScene) FadeInScene->Play("FadeIn");
    }
    // Must run before PositionCamera: starting the walk clears FinishedMoveSquirrelIcon, without
    // which the positioning would count as finished on this same frame.
    if (needUpdateMoveSquirrelIcon) {
        needUpdateMoveSquirrelIcon = false;
        MoveSquirrelIcon();
    }
    const bool popupOpen = ConfirmPlayMenu && ConfirmPlayMenu->activeSelf();
    if (popupOpen && platform::Input::HasCurrent() &&
        platform::Input::Current().GetKeyDown(platform::Key::Escape))
        ClosePlayDialog();
    if (!FinishedPositioning) PositionCamera();
    if (needUpdateStarCounterDisplay) {
        if (StarCounterDisplay)
            StarCounterDisplay->SetText(std::to_string(StarCounter) + "/" + std::to_string(kMaxStars));
        needUpdateStarCounterDisplay = false;
    }
    if (needShowPlayDialog && FinishedSetup && FinishedMoveSquirrelIcon) OpenPlayDialog();
    // Asked again rather than reusing popupOpen, because the pop-up may have been closed or opened
    // earlier in this frame.
    if (!ConfirmPlayMenu || !ConfirmPlayMenu->activeSelf()) HandleInput();
}

// Without the icon or either button there is no walk, and the flag is set at once so that a queued
// pop-up is not held up.
void LevelSelectController::MoveSquirrelIcon() {
    if (!SquirrelIcon || !LastButton || !NewButton) {
        FinishedMoveSquirrelIcon = true;
        return;
    }
    SquirrelIcon->transform().SetPosition(Above(LastButton.Get()));
    FinishedMoveSquirrelIcon = false;
    SquirrelIcon->moveTo(Above(NewButton.Get()), static_cast<float>(kWalkSeconds), {});
    // Slightly longer than the walk itself, so the camera still follows when the icon arrives.
    Invoke([this] { FinishedMoveSquirrelIcon = true; }, kWalkDoneSeconds);
}

void LevelSelectController::PositionCamera() {
    // Without the new level's button (past the map) the icon stays where the last visit put it.
    if (NewUnlockedLevel == -1 || !NewButton) {
        // With no earlier visit the highest button's place is used instead of the stored one.
        if (SquirrelIcon) {
            platform::Vec3 spot = LastVisitLoc;
            if (LastVisit == -1 && HighestButton) spot = HighestButton->transform().position();
            spot.y += ICON_OFFSET;
            SquirrelIcon->transform().SetPosition(spot);
        }
        FollowIcon();
        FinishedPositioning = true;
        return;
    }
    FollowIcon();
    // Until the walk ends this runs again each frame, keeping the camera on the icon;
    // NewUnlockedLevel is cleared only afterwards, or the next frame would take the branch above
    // and move the icon.
    if (!FinishedMoveSquirrelIcon) return;
    NewUnlockedLevel = -1;
    LastVisit = NewButton->ID;
    FinishedPositioning = true;
}

void LevelSelectController::FollowIcon() {
    if (SquirrelIcon) SetCameraHeight(SquirrelIcon->transform().position().y);
}

// Every camera move goes through here, so the limits hold and the back button and background stay
// in step.
void LevelSelectController::SetCameraHeight(float height) {
    const float y = std::clamp(height, minCam, maxCam);
    SetY(&gameObject(), y);
    if (BackButton) SetY(BackButton.Get(), y + backButtonDisplacement);
    // The background shifts against the camera in proportion to the climb: at 36 between 0 and 72
    // it is offset by half of maxBg - minBg. Equal limits would divide by zero, hence the check.
    if (BackgroundContainer && maxCam > minCam)
        SetY(BackgroundContainer.Get(), y + (y - minCam) / (maxCam - minCam) * (maxBg - minBg));
}

void LevelSelectController::OpenPlayDialog() {
    needShowPlayDialog = false;
    if (LevelText) {
        char digits[16];
        // Pads to two digits: 7 shows as "07", 120 stays "120".
        std::snprintf(digits, sizeof digits, "%02d", QueuedLevel);
        LevelText->SetText(digits);
    }
    if (HighScoreText) HighScoreText->SetText(std::to_string(QueuedHighScore));
    for (size_t i = 0; i < HighestStars.size(); ++i)
        if (HighestStars[i]) HighestStars[i]->SetActive(static_cast<int>(i) < QueuedStar);
    if (ConfirmPlayMenu) {
        ConfirmPlayMenu->SetActive(true);
        // The camera may have scrolled, so the menu is brought to its present height.
        SetY(ConfirmPlayMenu.Get(), CameraHeight());
    }
    if (ConfirmPlayPopup) ConfirmPlayPopup->Play("CanvasScaleUp");
}

void LevelSelectController::HandleInput() {
    if (!platform::Input::HasCurrent()) {
        UpdateCamMovement();
        return;
    }
    const platform::Input& input = platform::Input::Current();
    if (input.GetMouseButtonDown(0)) {
        TouchBegan(input.mousePosition());
        MouseLastPosition = input.mousePosition();
    } else if (input.GetMouseButton(0)) {
        if (input.mousePosition() != MouseLastPosition) TouchMoved(input.mousePosition());
        MouseLastPosition = input.mousePosition();
    } else if (input.GetMouseButtonUp(0)) {
        TouchEnded();
    } else {
        UpdateCamMovement();
        // Touches are read only when the mouse reports nothing; the first one not stationary is
        // handled and the rest are ignored.
        for (int i = 0; i < input.touchCount(); ++i) {
            const platform::Touch touch = input.GetTouch(i);
            if (touch.phase == platform::TouchPhase::Stationary) continue;
            if (touch.phase == platform::TouchPhase::Began) TouchBegan(touch.position);
            if (touch.phase == platform::TouchPhase::Moved) TouchMoved(touch.position);
            if (touch.phase == platform::TouchPhase::Ended) TouchEnded();
            break;
        }
    }
}

void LevelSelectController::TouchBegan(platform::Vec2 position) {
    MouseStartPosY = position.y;
    CamStartPosY = CameraHeight();
    isSwiping = true;
}

void LevelSelectController::TouchMoved(platform::Vec2 position) {
    const float screenHeight = platform::Screen::size().y;
    if (screenHeight <= 0) return;
    // Measured from the start of the drag, so errors do not add up: 200 points up on a 1000-point
    // screen lowers the camera 2 units.
    SetCameraHeight(CamStartPosY + (position.y - MouseStartPosY) / screenHeight * -kSwipeUnits);
}

void LevelSelectController::TouchEnded() {
    isSwiping = false;
    velocity = ReleaseVelocity(CamStartPosY, CameraHeight());
}

// Decays by frame, not by time: from 0.2 the first step is 0.18 and the whole glide covers about
// 1.8 units.
void LevelSelectController::UpdateCamMovement() {
    if (isSwiping) return;
    velocity *= kGlideDecay;
    SetCameraHeight(CameraHeight() + velocity);
}

void LevelSelectController::PlayGame() {
    if (PlayButton) PlayButton->SetInteractable(false);
    if (FadeInScene) FadeInScene->Play("FadeOut");
    // The wait leaves time for the fade-out. QueuedLevel is static and read when the delay ends,
    // not at the click; the disabled button prevents a second start meanwhile.
    Invoke([] { GlobalData::CurrentLevel = QueuedLevel; }, kPlayDelay);
}

void LevelSelectController::ClosePlayDialog() {
    if (ConfirmPlayMenu) ConfirmPlayMenu->SetActive(false);
}
