/*
 * Drives an Animator through its states by trigger, by integer parameter and by clips running out,
 * and checks that AnimatorStateView follows it. Inputs set on the animator are looked at after an
 * engine step, which is when the state changes.
 */
#include <gtest/gtest.h>

#include "platform/loop/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorStateView.h"
#include "platform/scene/SceneObject.h"

using namespace platform;

namespace {

TEST(AnimatorTest, TriggersParametersAndClipEnds) {
    Engine engine;
    auto* animator = SceneObject::Create("Dialog")->AddComponent<Animator>();
    // A state gives its name, clip length in seconds, speed, whether it loops and the state that
    // follows. The animator starts in the first one listed.
    animator->SetStates({{"idle", 1, 1, true, ""},
                         {"show", 0.5f, 2, false, "idle"},
                         {"hide", 0.4f, 1, false, ""},
                         {"sad", 1, 1, false, ""}});
    // Leads to "sad" once the integer "state" is 2.
    animator->AddTransition({"", "sad", "", "state", 2});
    std::vector<std::string> ended;
    animator->onClipEnd.AddListener(platform::kUnbound,
                                    [&](const std::string& state) { ended.push_back(state); });
    EXPECT_EQ(animator->currentStateName(), "idle");

    animator->SetTrigger("show");
    engine.Step();
    EXPECT_EQ(animator->currentStateName(), "show")
        << "a trigger without a transition plays the state of its name";
    EXPECT_FLOAT_EQ(animator->GetCurrentClipLength(), 0.5f);
    EXPECT_FLOAT_EQ(animator->currentStateSpeed(), 2);
    // The clip lasts 0.5 / 2 = 0.25 s, so 0.3 s is enough to end it and move on.
    engine.StepSeconds(0.3);
    EXPECT_EQ(ended, (std::vector<std::string>{"show"})) << "half a second at double speed";
    EXPECT_EQ(animator->currentStateName(), "idle") << "then the next state";

    animator->SetInteger("state", 2);
    engine.Step();
    EXPECT_EQ(animator->currentStateName(), "sad");
    // Runs past the end of the one-second clip while "state" is still 2, so the condition stays
    // true throughout.
    engine.StepSeconds(1.5);
    EXPECT_EQ(animator->currentStateName(), "sad")
        << "a finished clip holds and the condition does not restart it";
    EXPECT_EQ(ended.back(), "sad");
    // Holding on the last frame must not report the end again.
    EXPECT_EQ(std::count(ended.begin(), ended.end(), "sad"), 1);
}

TEST(AnimatorTest, StateViewShowsTheObjectsOfThePlayingState) {
    Engine engine;
    SceneObject* chest = SceneObject::Create("Chest");
    auto* animator = chest->AddComponent<Animator>();
    animator->SetStates({{"closed", 1, 1, true, ""}, {"opening", 0.5f, 1, false, ""}});
    animator->AddTransition({"", "opening", "", "state", 2});
    SceneObject* closed = SceneObject::Create("closed", chest);
    SceneObject* opening = SceneObject::Create("opening", chest);
    auto* view = chest->AddComponent<AnimatorStateView>();
    view->animator = animator;
    // The objects carry the names of the states and are listed in the same order.
    view->objects = {closed, opening};
    // The view applies the starting state too, hiding the other object before any transition has
    // happened.
    engine.Step();
    EXPECT_TRUE(closed->activeSelf());
    EXPECT_FALSE(opening->activeSelf());
    animator->SetInteger("state", 2);
    engine.Step();
    EXPECT_FALSE(closed->activeSelf());
    EXPECT_TRUE(opening->activeSelf());
}

}  // namespace
