/*
 * Drives the board demo through scripted input and a stepped engine: a key press brings up a
 * board, a tap fires a bubble, and the board's list is counted before and after the flight. The
 * fixture builds the engine first, then the input, then the demo, and adds the camera last, before
 * the test steps a frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../board/bubble/BubbleFixture.h"
#include "app/BoardDemo.h"
#include "board/grid/BubbleBoard.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {

struct BoardDemoTest : ::testing::Test, BubbleFixture {
    // Must stay declared above input: MakeScript() sets it while input is being built, and a later
    // initializer would reset it to null.
    platform::ScriptedInput* script = nullptr;
    platform::Input input{engine, MakeScript()};
    BoardDemo* demo = BoardDemo::Open();

    BoardDemoTest() {
        // The demo's camera: the aim reads the mouse through it.
        platform::SceneObject* camera = platform::SceneObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetLocalPosition({0, 0, -10});
        camera->AddComponent<platform::Camera>()->SetOrthographicSize(6.4f);
    }

    std::unique_ptr<platform::InputSource> MakeScript() {
        auto made = std::make_unique<platform::ScriptedInput>();
        script = made.get();
        return made;
    }
};

TEST_F(BoardDemoTest, AClickFliesTheLoadedBubbleAlongTheAimAndTheBoardTakesItOrPopsItsGroup) {
    script->KeyPress(platform::Key::Home);
    engine.StepFrames(3);
    ASSERT_NE(demo->board(), nullptr);
    const std::size_t before = demo->board()->getBubbleList()->size();
    ASSERT_GT(before, 0u);

    script->Tap({360, 300});
    engine.StepFrames(3);
    ASSERT_NE(demo->flying(), nullptr);
    EXPECT_TRUE(demo->flying()->isMoving);
    engine.StepSeconds(3);
    EXPECT_EQ(demo->flying(), nullptr) << "landed";
    const std::size_t after = demo->board()->getBubbleList()->size();
    // With 20 bubbles before, seating gives 21 and popping together with two seated ones gives 18,
    // so either outcome passes.
    EXPECT_NE(after, before) << "seated (one more) or popped with its group (fewer)";
    for (const Bubble* b : *demo->board()->getBubbleList()) {
        EXPECT_FALSE(b->markedToKill);
        EXPECT_TRUE(b->gameObject().activeInHierarchy());
    }
}

}  // namespace
