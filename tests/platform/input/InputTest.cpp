/*
 * Drives the input layer from a scripted source instead of a real device. Each queued action is
 * played back by stepping the engine, after which the tests read buttons, touches, keys, pause
 * callbacks or button clicks. Actions are queued first and take effect only as frames run, so
 * every check belongs to the frame just stepped.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

struct Scripted {
    Engine engine;
    ScriptedInput* script = nullptr;
    // Must stay declared after script: Make fills that pointer while input is being built, and a
    // later nullptr initializer would wipe it.
    Input input{engine, Make(script)};

    // Takes the raw pointer before ownership leaves through the return value, so the test can go
    // on scripting a source it no longer owns.
    static std::unique_ptr<InputSource> Make(ScriptedInput*& out) {
        auto source = std::make_unique<ScriptedInput>();
        out = source.get();
        return source;
    }
};

class PauseWatcher : public Component {
  public:
    std::vector<bool> pauses;

  protected:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

TEST(InputTest, ButtonsKeysAndTheTouchFollowTheFrames) {
    Scripted s;
    s.script->Press({100, 200});
    s.script->MoveTo({110, 230});
    s.script->Release();
    s.script->Back();

    s.engine.Step();
    EXPECT_TRUE(s.input.GetMouseButtonDown(0));
    EXPECT_TRUE(s.input.GetMouseButton(0));
    ASSERT_EQ(s.input.touchCount(), 1);
    EXPECT_EQ(s.input.GetTouch(0).phase, TouchPhase::Began);
    s.engine.Step();
    EXPECT_FALSE(s.input.GetMouseButtonDown(0));
    EXPECT_EQ(s.input.GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the previous frame's position: 110 - 100 = 10 and 230 - 200 = 30.
    EXPECT_EQ(s.input.GetTouch(0).deltaPosition, (Vec2{10, 30}));
    s.engine.Step();
    EXPECT_TRUE(s.input.GetMouseButtonUp(0));
    EXPECT_EQ(s.input.GetTouch(0).phase, TouchPhase::Ended);
    s.engine.Step();
    EXPECT_EQ(s.input.touchCount(), 0);
    EXPECT_TRUE(s.input.GetKeyDown(Key::Escape)) << "the back key, for one frame";
    s.engine.Step();
    EXPECT_FALSE(s.input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(s.input.GetKeyUp(Key::Escape));
}

TEST(InputTest, FocusPausesTheGameAndAQuitRequestEndsTheLoop) {
    Scripted s;
    auto* watcher = SceneObject::Create("Watcher")->AddComponent<PauseWatcher>();
    s.script->SetFocus(false);
    s.script->SetFocus(true);
    s.script->Quit();
    s.engine.Run(10);
    EXPECT_EQ(watcher->pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(s.engine.quitRequested());
    // Three actions take one frame each, so the quit arrives in frame 3 and Run stops well short
    // of its 10.
    EXPECT_EQ(s.engine.time().frameCount(), 3);
}

TEST(InputTest, ClickingANamedButtonNeedsAnActiveInteractableOne) {
    Scripted s;
    EventSystem events(s.engine, s.input);
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    SceneObject* object = SceneObject::Create("Btn_Play", canvas);
    object->AddComponent<RectTransform>()->SetAnchoredPosition({100, -300});
    object->AddComponent<Image>();
    auto* button = object->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener(platform::kUnbound, [&] { ++clicks; });

    ASSERT_TRUE(s.script->ClickButton("Btn_Play"));
    s.engine.StepFrames(3);
    EXPECT_EQ(clicks, 1);

    // Capturing starts here because the refused clicks below report their reason through the log
    // as well as by returning false.
    LogCapture log;
    button->SetInteractable(false);
    EXPECT_FALSE(s.script->ClickButton("Btn_Play"));
    button->SetInteractable(true);
    object->SetActive(false);
    EXPECT_FALSE(s.script->ClickButton("Btn_Play"));
    EXPECT_FALSE(s.script->ClickButton("Btn_Missing"));
    EXPECT_EQ(s.script->pendingFrames(), 0u) << "nothing queued";
    EXPECT_TRUE(log.Contains("no active, interactable button named 'Btn_Missing'"));
}

}  // namespace
