#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"
#include "platform/input/Key.h"
#include "platform/loop/StageHook.h"

namespace platform {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// The input state of the current frame, read from one source at the engine's input stage. The
// mouse stands in for a single touch (its left button). A focus change reaches the engine as focus
// and pause, a quit request as Quit. The most recently made input alive is the current one.
class Input {
  public:
    Input(Engine& engine, std::unique_ptr<InputSource> source);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input& Current();
    static bool HasCurrent();

    InputSource& source() { return *source_; }
    // Reads the source; the engine calls it at its input stage.
    void Update();
    // This frame's events in the order they happened.
    const std::vector<InputEvent>& events() const { return events_; }

    Vec2 mousePosition() const { return position_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 mouseScrollDelta() const { return scroll_; }
    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    // Takes this frame's press of `key` from every later reader (a view over the game that owns the key).
    void ConsumeKeyDown(Key key);
    // Text typed this frame (UTF-8).
    const std::string& inputString() const { return typed_; }
    int touchCount() const;
    Touch GetTouch(int index) const;

  private:
    static constexpr size_t kButtons = 3;
    static constexpr size_t kKeys = static_cast<size_t>(Key::End) + 1;
    void Apply(const InputEvent& event);

    Engine& engine_;
    std::unique_ptr<InputSource> source_;
    StageHook hook_;
    std::vector<InputEvent> events_;
    Vec2 position_, previousPosition_, scroll_;
    std::array<bool, kButtons> held_{}, down_{}, up_{};
    std::array<bool, kKeys> keyHeld_{}, keyDown_{}, keyUp_{};
    std::string typed_;
};

}  // namespace platform
