#pragma once

#include <vector>

#include "meta/MovingQueue.h"
#include "platform/core/Vec.h"
#include "platform/data/FieldCopyable.h"
#include "platform/data/TemplateFields.h"
#include "platform/render/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class SelectLevel;

// The level-select scene's camera: it waits for the level buttons to be numbered behind its
// loading bar, places the squirrel icon on the last visited level (or walks it to a newly unlocked
// one), scrolls with drags and glides after them, keeps the star counter and opens the play pop-up.
// It sits on the scene's camera object: the camera height is its own world y.
//
// The class state is shared with the live game, which never shows the scene but writes the unlock
// by the last win and queues the next level's pop-up; those calls need no scene. Main thread only.
class LevelSelectController : public platform::FieldCopyable<LevelSelectController, platform::Component> {
  public:
    static constexpr int kMaxLevel = 120;  // level buttons numbered
    static constexpr int kMaxStars = kMaxLevel * 3;
    static constexpr float ICON_OFFSET = 0.9f;  // the icon stands this far above its button

    static inline float maxCam = 72;
    static inline float minCam = 0;
    static inline int StarCounter = 0;
    static inline bool needUpdateStarCounterDisplay = false;
    static inline bool FinishedSetup = false;
    static inline int QueuedLevel = 0;
    static inline int QueuedStar = 0;
    static inline int QueuedHighScore = 0;
    static inline bool needShowPlayDialog = false;
    static inline platform::Ref<SelectLevel> NewButton, LastButton, HighestButton;
    static inline int NewUnlockedLevel = -1;  // unlocked by the last win; -1: none
    static inline bool needUpdateMoveSquirrelIcon = false;
    static inline bool needPlayFadeIn = false;
    static inline int LastVisit = -1;  // the level whose pop-up a button asked for; -1: none
    static inline platform::Vec3 LastVisitLoc{};

    // Queues the pop-up of `level` (at most kMaxLevel) with its stored stars and high score.
    static void ShowPlayDialog(int level);
    static void AddStar(int stars);
    // The scene from its template "Prefab/LevelSelectScene", in place of the game's camera (as loading
    // the scene would replace it); null, logged, when the template cannot be read.
    static platform::SceneObject* OpenScene();

    // The camera's speed after a drag from `startY` to `endY`: a fixed glide up or down past one unit.
    static float ReleaseVelocity(float startY, float endY);
    // The map's horizontal stretch for a screen of that height to width: 1.3 at 4:3, 1 at 16:9.
    static float MapCanvasScale(float width, float height);

    // Editor-set references (see the template "Prefab/LevelSelectScene").
    platform::Ref<platform::SceneObject> BackButton;
    float backButtonDisplacement = 0;
    platform::Ref<platform::SceneObject> BackgroundContainer;
    float maxBg = 0;
    float minBg = 0;
    platform::Ref<platform::Animator> FadeInScene;  // "FadeIn", "FadeOut"
    platform::Ref<platform::Text> StarCounterDisplay;
    platform::Ref<platform::SceneObject> ConfirmPlayMenu;
    platform::Ref<platform::Animator> ConfirmPlayPopup;  // "CanvasScaleUp"
    platform::Ref<platform::Text> LevelText, HighScoreText;
    std::vector<platform::Ref<platform::SceneObject>> HighestStars;
    platform::Ref<MovingQueue> SquirrelIcon;
    platform::Ref<platform::SceneObject> LoadingCanvas;
    platform::Ref<platform::Image> LoadingBar;
    platform::Ref<platform::SceneObject> MapCanvas;
    platform::Ref<platform::Button> PlayButton;
    platform::Ref<platform::Button> CloseButton;  // the pop-up's close, bound to ClosePlayDialog

    PLATFORM_JSON_FIELDS(BackButton, backButtonDisplacement, BackgroundContainer, maxBg, minBg, FadeInScene,
                         StarCounterDisplay, ConfirmPlayMenu, ConfirmPlayPopup, LevelText, HighScoreText,
                         HighestStars, SquirrelIcon, LoadingCanvas, LoadingBar, MapCanvas, PlayButton,
                         CloseButton)

    bool FinishedMoveSquirrelIcon = true;
    bool FinishedPositioning = false;
    float velocity = 0;
    bool isSwiping = false;

    void PlayGame();
    void ClosePlayDialog();
    float CameraHeight() const;

    // Touch handling, in screen points.
    void TouchBegan(platform::Vec2 position);
    void TouchMoved(platform::Vec2 position);
    void TouchEnded();
    void UpdateCamMovement();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void MoveSquirrelIcon();
    void PositionCamera();
    void FollowIcon();
    void SetCameraHeight(float height);
    void OpenPlayDialog();
    void HandleInput();

    platform::Vec2 MouseLastPosition{};
    float CamStartPosY = 0;
    float MouseStartPosY = 0;
};
