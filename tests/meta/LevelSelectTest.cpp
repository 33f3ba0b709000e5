/*
 * Drives the level-select map from its static helpers up to the shipped scene, stepping an engine
 * by hand and reading positions, texts and active flags after chosen frames. The controller and
 * the button numbering keep state in static members that outlive a scene, so tests put them back
 * to their start values around their work. A scene test saves profile values or sets statics
 * first, opens the scene, usually steps until the loading bar is full, and then acts on it. Other
 * tests build bare objects on their own engine, or call functions that need no engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HomeFixture.h"
#include "framework/core/ProfileMgr.h"
#include "meta/BranchPairSetup.h"
#include "meta/LevelSelectController.h"
#include "meta/MapDecorations.h"
#include "meta/MovingQueue.h"
#include "meta/SelectLevel.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using Controller = LevelSelectController;

// The statics live as long as the process, so a level queued by one test would open a pop-up in
// the next. ResetAllValue also clears the button counter, the star total and FinishedSetup, which
// is why those three are not set here.
void ResetSceneState() {
    BranchPairSetup::ResetAllValue();
    Controller::needUpdateStarCounterDisplay = false;
    Controller::QueuedLevel = Controller::QueuedStar = Controller::QueuedHighScore = 0;
    Controller::needShowPlayDialog = false;
    Controller::NewButton = Controller::LastButton = Controller::HighestButton = {};
    // Levels count from 1, so -1 can stand for "no unlock waiting"; the level flow writes the same
    // value to clear it.
    Controller::NewUnlockedLevel = -1;
    Controller::needUpdateMoveSquirrelIcon = false;
    Controller::needPlayFadeIn = false;
    Controller::LastVisit = -1;
    Controller::LastVisitLoc = {};
    GlobalData::IsLongScreen = false;
}

// The shipped scene on a fresh game, its class state as a fresh run has it.
struct LevelSelectScene : HomeFixture {
    platform::SceneObject* scene = nullptr;

    LevelSelectScene() { ResetSceneState(); }
    // This body runs before the base class is torn down, so the statics drop their button
    // references while the fixture's engine still exists.
    ~LevelSelectScene() override { ResetSceneState(); }

    // Gives null both when the scene does not open and when it holds no controller, so callers
    // assert on the result before using it. It also sets `scene`, which Button and PopupShown
    // dereference.
    Controller* Open() {
        scene = Controller::OpenScene();
        return scene ? scene->GetComponentInChildren<Controller>(true) : nullptr;
    }
    // Searches by the ID that the numbering hands out, so call it after StepUntilReady. The result
    // is null when no button carries the level.
    SelectLevel* Button(int level) const {
        for (SelectLevel* button : scene->GetComponentsInChildren<SelectLevel>(true))
            if (button->ID == level) return button;
        return nullptr;
    }
    bool PopupShown() const { return scene->Find("ConfirmPlayMenu")->activeSelf(); }
    // Steps until the bar is full and the buttons are numbered, at most `frames` frames.
    int StepUntilReady(Controller& controller, int frames = 300) {
        // Both conditions are needed: the set-up ends shortly after the numbering, while a bar
        // starting at 0 needs about 100 frames at a hundredth each. Reaching the limit is not
        // reported as a failure; the caller's own checks then show it.
        int n = 0;
        while (n < frames && (!Controller::FinishedSetup || controller.LoadingBar->fillAmount() < 1)) {
            engine.Step();
            ++n;
        }
        // One more frame lets the controller react to the full bar. It is not part of the returned
        // count.
        engine.Step();
        return n;
    }
};

}  // namespace

TEST(LevelSelectStatics, WorkWithNoScene) {
    FreshEngine fresh;
    ResetSceneState();
    // Values other than the defaults, so the zeroes and the false below can only come from the
    // reset.
    BranchPairSetup::BtnCounter = 42;
    Controller::StarCounter = 17;
    Controller::FinishedSetup = true;
    BranchPairSetup::ResetAllValue();
    EXPECT_EQ(BranchPairSetup::BtnCounter, 0);
    EXPECT_EQ(Controller::StarCounter, 0);
    EXPECT_FALSE(Controller::FinishedSetup);

    ProfileMgr::SaveInt("LevelStar-120", 2);
    ProfileMgr::SaveInt("LevelHighScore-120", 4321);
    // 150 is past the last level and is brought down to 120 before the profile is read, so the
    // stars and score come from the two keys saved above. Without a scene the call only leaves its
    // request in the statics.
    Controller::ShowPlayDialog(150);
    EXPECT_EQ(Controller::QueuedLevel, 120);
    EXPECT_EQ(Controller::QueuedStar, 2);
    EXPECT_EQ(Controller::QueuedHighScore, 4321);
    EXPECT_TRUE(Controller::needShowPlayDialog);
    // The request is still pending here and would open a pop-up in the next scene.
    ResetSceneState();
}

TEST(LevelSelectStatics, LongScreenAndMapStretch) {
    const float sixteenNine = 16.f / 9.f;
    // 2400 / 1080 is about 2.22, above 16:9 (1.78). 1920 / 1080 is exactly 16:9 and must not count
    // as long, and a width of 0 gives false rather than an endless ratio.
    EXPECT_TRUE(MovingQueue::IsLongScreen(1080, 2400, sixteenNine));
    EXPECT_FALSE(MovingQueue::IsLongScreen(1080, 1920, sixteenNine));
    EXPECT_FALSE(MovingQueue::IsLongScreen(0, 1920, sixteenNine));
    // A 9:16 screen keeps the map as it is and a 3:4 one stretches it to 1.3. The plain ratio of
    // the widths, 960 / 720 = 1.33, would miss the tolerance.
    EXPECT_NEAR(Controller::MapCanvasScale(720, 1280), 1.0f, 0.01f);
    EXPECT_NEAR(Controller::MapCanvasScale(960, 1280), 1.3f, 0.01f);
}

TEST(LevelSelectStatics, SwipeReleaseSpeed) {
    // A drag of 0.8 units either way stays under one unit and gives no glide. At 1.5 units the
    // speed is 0.2, its sign following the direction from the first argument to the second.
    EXPECT_EQ(Controller::ReleaseVelocity(10, 10.8f), 0);
    EXPECT_EQ(Controller::ReleaseVelocity(10, 9.2f), 0);
    EXPECT_FLOAT_EQ(Controller::ReleaseVelocity(10, 11.5f), 0.2f);
    EXPECT_FLOAT_EQ(Controller::ReleaseVelocity(10, 8.5f), -0.2f);
}

TEST(LevelSelectStatics, ArcMoveRisesAndFallsBack) {
    const platform::Vec3 start{0, 0, 0}, end{4, 0, 0}, arc{0, 1, 0};
    // The last two arguments are the elapsed and the total time. With nothing elapsed the start
    // must come back exactly, hence no tolerance.
    EXPECT_EQ(MovingQueue::ArcPosition(start, end, arc, 0, 2), start);
    const platform::Vec3 mid = MovingQueue::ArcPosition(start, end, arc, 1, 2);
    EXPECT_NEAR(mid.x, 2, 1e-5);
    EXPECT_NEAR(mid.y, 1, 1e-5);  // half time: pushed by the whole arc (clamped to 1)
    // A quarter of the time: x is a quarter of 4, and the push is half the arc, since it grows
    // evenly up to the half-way point and then shrinks again.
    const platform::Vec3 quarter = MovingQueue::ArcPosition(start, end, arc, 0.5f, 2);
    EXPECT_NEAR(quarter.x, 1, 1e-5);
    EXPECT_NEAR(quarter.y, 0.5f, 1e-5);
    const platform::Vec3 last = MovingQueue::ArcPosition(start, end, arc, 2, 2);
    EXPECT_NEAR(last.x, 4, 1e-5);
    EXPECT_NEAR(last.y, 0, 1e-5);
}

// Numbering of segments with more buttons than levels: the extra ones hide, the bar fills a
// hundredth a frame and the scene is set up once all 120 are numbered.
TEST(LevelSelectNumbering, HidesButtonsPastTheLastLevelAndFillsTheBar) {
    FreshEngine fresh;
    ResetSceneState();
    platform::SceneObject* camera = platform::SceneObject::Create("Camera");
    auto* controller = camera->AddComponent<Controller>();
    platform::SceneObject* bar = platform::SceneObject::Create("Bar");
    bar->AddComponent<platform::RectTransform>();
    controller->LoadingBar = bar->AddComponent<platform::Image>();
    // Starting from empty lets the steps be measured before the bar is full.
    controller->LoadingBar->SetFillAmount(0);
    ProfileMgr::SaveInt("LevelStar-3", 3);
    ProfileMgr::SaveInt("LevelStar-7", 1);
    std::vector<platform::SceneObject*> buttons;
    // 13 segments of 10 make 130 buttons for 120 levels, so the whole last segment is surplus.
    // `buttons` keeps the creation order, which the checks below expect to be the numbering order:
    // index i has ID i + 1.
    for (int s = 0; s < 13; ++s) {
        auto* segment = platform::SceneObject::Create("Segment")->AddComponent<BranchPairSetup>();
        for (int b = 0; b < 10; ++b) {
            platform::SceneObject* object = platform::SceneObject::Create("Level");
            object->AddComponent<platform::RectTransform>();
            object->AddComponent<platform::Button>();
            segment->ButtonList.emplace_back(object->AddComponent<SelectLevel>());
            buttons.push_back(object);
        }
    }
    // A single frame numbers every segment, and the counter stops at 120 instead of running on to
    // 130.
    fresh.engine.Step();
    EXPECT_EQ(BranchPairSetup::BtnCounter, 120);
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->activeSelf(), i < 120) << "button " << i + 1;
        if (i < 120) {
            EXPECT_EQ(buttons[i]->GetComponent<SelectLevel>()->ID, static_cast<int>(i) + 1);
        }
    }
    // Level 3 has three stars and level 7 has one; the other levels have no saved value and add
    // nothing.
    EXPECT_EQ(Controller::StarCounter, 4);
    EXPECT_EQ(Controller::HighestButton.Get(), buttons[119]->GetComponent<SelectLevel>());
    EXPECT_FALSE(Controller::FinishedSetup) << "0.1 s after the numbering";
    fresh.engine.StepSeconds(0.1);
    EXPECT_TRUE(Controller::FinishedSetup);
    EXPECT_TRUE(Controller::needPlayFadeIn);

    const float before = controller->LoadingBar->fillAmount();
    fresh.engine.Step();
    EXPECT_NEAR(controller->LoadingBar->fillAmount() - before, 0.01f, 1e-4);
    // At most 100 frames are needed, so the surplus ones show that the fill stops at exactly 1.
    fresh.engine.StepFrames(120);
    EXPECT_EQ(controller->LoadingBar->fillAmount(), 1);
    // Clears the button references before `fresh` goes out of scope and takes the buttons with it.
    ResetSceneState();
}

TEST_F(LevelSelectScene, OpensNumberedWithItsStarsAndPlacesTheIcon) {
    // Saved before Open because the stars are read while the buttons are numbered. 3 + 2 gives the
    // 5 of "5/360", and 120 levels of three stars give the 360.
    ProfileMgr::SaveInt("LevelStar-1", 3);
    ProfileMgr::SaveInt("LevelStar-2", 2);
    Controller* controller = Open();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->LoadingBar);
    EXPECT_EQ(platform::Camera::main(), controller->GetComponent<platform::Camera>());
    StepUntilReady(*controller);
    EXPECT_FALSE(controller->LoadingCanvas->activeSelf());
    EXPECT_EQ(controller->FadeInScene->currentStateName(), "FadeIn");
    EXPECT_EQ(controller->StarCounterDisplay->text(), "5/360");
    ASSERT_NE(Button(120), nullptr);
    EXPECT_EQ(Button(1)->Stars.size(), 3u);
    // Star indices start at 0, so Stars[2] is the third star: lit for level 1 with three, dark for
    // level 2 with two.
    EXPECT_TRUE(Button(1)->Stars[2]->activeSelf());
    EXPECT_FALSE(Button(2)->Stars[2]->activeSelf());
    // No visit yet: the icon stands above the highest level and the camera follows it, within limits.
    EXPECT_NEAR(controller->SquirrelIcon->transform().position().y,
                Button(120)->transform().position().y + Controller::ICON_OFFSET, 1e-3);
    EXPECT_FLOAT_EQ(controller->CameraHeight(), Controller::maxCam);
    EXPECT_FALSE(PopupShown());
}

TEST_F(LevelSelectScene, APressedLevelOpensItsPopUpAndPlaySetsTheLevel) {
    ProfileMgr::SaveInt("LevelStar-5", 2);
    ProfileMgr::SaveInt("LevelHighScore-5", 9876);
    Controller* controller = Open();
    ASSERT_NE(controller, nullptr);
    StepUntilReady(*controller);
    Button(5)->Select();
    EXPECT_EQ(ProfileMgr::GetInt("LastVisitedLevel"), 5);
    // Select stores the visited level at once, but the pop-up only opens in the following frame.
    engine.Step();
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(controller->LevelText->text(), "05");
    EXPECT_EQ(controller->HighScoreText->text(), "9876");
    EXPECT_TRUE(controller->HighestStars[1]->activeSelf());
    EXPECT_FALSE(controller->HighestStars[2]->activeSelf());
    EXPECT_EQ(controller->ConfirmPlayPopup->currentStateName(), "CanvasScaleUp");
    // The pop-up is placed at the camera's height, so it is in view wherever the map has been
    // scrolled to.
    EXPECT_FLOAT_EQ(controller->ConfirmPlayMenu->transform().position().y, controller->CameraHeight());

    // A known value other than 5, so that the moment PlayGame's delayed change arrives can be
    // seen.
    GlobalData::CurrentLevel = 1;
    controller->PlayGame();
    // The button stops taking presses at once, because the level is set only about a second later
    // and another press could come in between.
    EXPECT_FALSE(controller->PlayButton->interactable());
    EXPECT_EQ(controller->FadeInScene->currentStateName(), "FadeOut");
    // 0.9 s and then 1.1 s in total lie on either side of the one-second delay.
    engine.StepSeconds(0.9);
    EXPECT_EQ(GlobalData::CurrentLevel, 1);
    engine.StepSeconds(0.2);
    EXPECT_EQ(GlobalData::CurrentLevel, 5);
    controller->ClosePlayDialog();
    EXPECT_FALSE(PopupShown());
}

// A win unlocked level 5: the pop-up queued by the level flow waits for the set-up and the walk.
TEST_F(LevelSelectScene, TheIconWalksToTheNewLevelBeforeThePopUp) {
    // Set before Open, as the level flow does it: the statics carry the unlock and the queued
    // pop-up into a scene that does not exist yet.
    Controller::NewUnlockedLevel = 5;
    Controller::needUpdateMoveSquirrelIcon = true;
    Controller::ShowPlayDialog(5);
    Controller* controller = Open();
    ASSERT_NE(controller, nullptr);
    engine.Step();
    EXPECT_FALSE(PopupShown()) << "before the set-up";
    StepUntilReady(*controller);
    // The walk starts at the button just before the unlocked one, here 4 to 5.
    ASSERT_EQ(Controller::LastButton.Get(), Button(4));
    ASSERT_EQ(Controller::NewButton.Get(), Button(5));
    EXPECT_FALSE(controller->FinishedMoveSquirrelIcon);
    EXPECT_FALSE(PopupShown()) << "during the walk";
    const float from = Button(4)->transform().position().x;
    const float to = Button(5)->transform().position().x;
    engine.StepSeconds(0.5);
    const float x = controller->SquirrelIcon->transform().position().x;
    // The product is positive when the icon has moved towards the target, whichever side that lies
    // on; the second part says it has not arrived.
    EXPECT_TRUE((x - from) * (to - from) > 0 && std::abs(x - from) < std::abs(to - from)) << x;
    EXPECT_NEAR(controller->CameraHeight(), controller->SquirrelIcon->transform().position().y, 0.05f)
        << "the camera follows the icon (a frame behind)";
    engine.StepSeconds(0.7);
    EXPECT_TRUE(controller->FinishedMoveSquirrelIcon);
    EXPECT_NEAR(controller->SquirrelIcon->transform().position().x, to, 1e-3);
    engine.Step();
    EXPECT_TRUE(PopupShown());
    // The finished walk uses up the unlock, so it would not be repeated, and records level 5 as
    // the last visit.
    EXPECT_EQ(Controller::NewUnlockedLevel, -1);
    EXPECT_EQ(Controller::LastVisit, 5);
}

TEST_F(LevelSelectScene, ASwipeGlidesOnlyPastOneUnitAndSlowsToALimit) {
    Controller* controller = Open();
    ASSERT_NE(controller, nullptr);
    StepUntilReady(*controller);
    const float screen = platform::Screen::size().y;
    // The camera's view is 10 units high, so a swipe of 0.8 units covers 0.08 of the screen
    // height. A falling y raises the camera.
    const auto swipe = [&](float units) {
        controller->TouchBegan({360, 600});
        controller->TouchMoved({360, 600 - units / 10 * screen});
        controller->TouchEnded();
    };
    controller->TouchBegan({360, 600});
    controller->TouchMoved({360, 600 + 10 * screen});  // far down: stops at the lower limit
    controller->TouchEnded();
    // This known start makes the heights below exact: 0.8 after the first swipe, then 0.8 + 1.5 =
    // 2.3.
    EXPECT_FLOAT_EQ(controller->CameraHeight(), Controller::minCam);

    swipe(0.8f);
    EXPECT_NEAR(controller->CameraHeight(), 0.8f, 1e-4);
    engine.Step();
    EXPECT_NEAR(controller->CameraHeight(), 0.8f, 1e-4) << "no glide";

    swipe(1.5f);
    float last = controller->CameraHeight();
    EXPECT_NEAR(last, 2.3f, 1e-4);
    // The release speed of 0.2 loses a tenth before each move: 0.2 x 0.9 = 0.18, then 0.162, then
    // 0.1458.
    for (float expected : {0.18f, 0.162f, 0.1458f}) {
        engine.Step();
        EXPECT_NEAR(controller->CameraHeight() - last, expected, 1e-4);
        last = controller->CameraHeight();
    }
    EXPECT_NEAR(controller->BackButton->transform().position().y, last + controller->backButtonDisplacement,
                1e-3);
    // Near the top the glide ends at the limit.
    controller->TouchBegan({360, 600});
    // Drags to half a unit below the upper limit. A glide starting at 0.2 and losing a tenth a
    // frame could cover 1.8 units, so it has to be cut off at the limit.
    controller->TouchMoved({360, 600 - (Controller::maxCam - 0.5f - last) / 10 * screen});
    controller->TouchEnded();
    engine.StepFrames(30);
    EXPECT_FLOAT_EQ(controller->CameraHeight(), Controller::maxCam);
    EXPECT_NEAR(controller->BackgroundContainer->transform().position().y,
                Controller::maxCam + controller->maxBg - controller->minBg, 1e-3);
}

TEST_F(LevelSelectScene, TheMovingQueueDecidesTheLongScreen) {
    // Starts with the wrong answer, so a false can only have been written by the opened scene.
    GlobalData::IsLongScreen = true;
    ASSERT_NE(Open(), nullptr);
    engine.Step();
    EXPECT_FALSE(GlobalData::IsLongScreen) << "the design screen is 16:9";
}

TEST(LevelSelectDecorations, LocalMoveRunsItsNextAction) {
    FreshEngine fresh;
    auto* mover = platform::SceneObject::Create("Icon")->AddComponent<MovingQueue>();
    fresh.engine.Step();
    int done = 0;
    mover->moveToLocal({3, 0, 0}, 0.5f, {0, 1, 0}, [&] { ++done; });
    // Half way the push is near the whole arc of 1; the loose bound leaves room for where the
    // frames fall.
    fresh.engine.StepSeconds(0.25);
    EXPECT_GT(mover->transform().localPosition().y, 0.2f);
    fresh.engine.StepSeconds(0.4);
    // Exact equality: the move ends by landing on its target, without a remainder from the last
    // frame.
    EXPECT_EQ(mover->transform().localPosition(), (platform::Vec3{3, 0, 0}));
    EXPECT_EQ(done, 1);
    // A new move stops the one under way: its next action never runs.
    mover->moveToLocal({0, 0, 0}, 1, {}, [&] { done += 10; });
    fresh.engine.Step();
    mover->moveTo({1, 1, 0}, 0.1f, {});
    fresh.engine.StepSeconds(0.3);
    EXPECT_EQ(mover->transform().position(), (platform::Vec3{1, 1, 0}));
    EXPECT_EQ(done, 1);
}

TEST(LevelSelectDecorations, ParallaxWrapsOrHolds) {
    ParallaxScrolling drift;
    drift.Velocity = {60, 60};
    drift.VerticalLimit = {-10, 10};
    drift.HorizontalLimit = {-5, 5};
    drift.VerticalParallax = true;
    // A velocity of 60 a second moves 1 per call, a sixtieth of a second.
    EXPECT_EQ(drift.Next({0, 0}), (platform::Vec2{1, 1}));
    // VerticalLimit bounds x, despite its name. 9.5 + 1 = 10.5 passes 10, so x restarts at exactly
    // -10 and the extra 0.5 is dropped.
    EXPECT_EQ(drift.Next({9.5f, 0}), (platform::Vec2{-10, 1}));  // past the high end: to the low one
    drift.Velocity = {-60, 0};
    EXPECT_EQ(drift.Next({-9.5f, 3}), (platform::Vec2{10, 3}));
    drift.VerticalParallax = false;
    drift.Velocity = {60, 60};
    // With VerticalParallax off, HorizontalLimit bounds y instead: 4.5 + 1 = 5.5 is held at 5,
    // while x goes to 21 although VerticalLimit ends at 10.
    EXPECT_EQ(drift.Next({20, 4.5f}), (platform::Vec2{21, 5}));  // y held, x free
}

TEST(LevelSelectDecorations, RotationAndDelayedRemoval) {
    FreshEngine fresh;
    auto* spinner = platform::SceneObject::Create("Sun")->AddComponent<RotateMe>();
    spinner->speed = 90;
    platform::SceneObject* doomed = platform::SceneObject::Create("Spark");
    auto* animator = doomed->AddComponent<platform::Animator>();
    auto* disabler = doomed->AddComponent<DisableAnimator>();
    fresh.engine.Step();
    const float before = spinner->transform().localEulerAngles().z;
    fresh.engine.StepSeconds(1);
    // The tolerance of 2 degrees covers about one frame of turning, 90 / 60 = 1.5.
    EXPECT_NEAR(spinner->transform().localEulerAngles().z - before, -90, 2);  // clockwise
    disabler->disableAnimator();
    EXPECT_FALSE(animator->enabled());
    // A Ref turns false once its object is destroyed, so it can be asked after the removal, when
    // `doomed` may no longer be used.
    const platform::Ref<platform::SceneObject> ref = doomed;
    disabler->Suicide();
    // The removal is delayed: the object is still there after 0.05 s and gone by 0.15 s.
    fresh.engine.StepSeconds(0.05);
    EXPECT_TRUE(ref);
    fresh.engine.StepSeconds(0.1);
    EXPECT_FALSE(ref);
}

// The level controller reports the unlock of a win and clears it at every level start.
TEST_F(LevelSelectScene, TheLevelFlowWritesTheUnlock) {
    // No scene is opened here. The service only writes the controller's statics, which the next
    // opened scene picks up.
    const auto& unlock = GamePlayCtr::CurrentServices().SetUnlockedLevel;
    ASSERT_TRUE(unlock);
    unlock(6);
    EXPECT_EQ(Controller::NewUnlockedLevel, 6);
    EXPECT_TRUE(Controller::needUpdateMoveSquirrelIcon);
    // A level past 120 has no button to walk to, so the call is ignored and the earlier unlock
    // stays.
    unlock(121);
    EXPECT_EQ(Controller::NewUnlockedLevel, 6) << "past the map";
    unlock(-1);
    EXPECT_EQ(Controller::NewUnlockedLevel, -1);
    EXPECT_FALSE(Controller::needUpdateMoveSquirrelIcon);
}
