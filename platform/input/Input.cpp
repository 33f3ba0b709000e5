/*
 * Turns a stream of input events into state that game code can query during a frame. The engine's
 * input stage runs Update, which polls the source and passes each event to Apply. Held buttons and
 * keys carry over between frames, while presses, releases, typed text and scroll are cleared at
 * the start of each Update. The single touch is derived on request from the left button and the
 * pointer position.
 */
#include "platform/input/Input.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/core/Log.h"
#include "platform/loop/Engine.h"

namespace platform {
namespace {

size_t KeyIndex(Key key) {
    return static_cast<size_t>(key);
}

bool ValidButton(int button) {
    return button >= 0 && button < 3;
}

}  // namespace

Input::Input(Engine& engine, std::unique_ptr<InputSource> source)
    : engine_(engine),
      source_(std::move(source)),
      hook_(engine_.AddStageHook(Stage::Input, [this] { Update(); })) {
    engine_.Attach(this);
    // A resting engine wakes as soon as this input has something.
    engine_.SetRestWait([this](double seconds) {
        // A source that cannot wait returns false at once, so the sleep keeps a resting engine
        // from spinning.
        if (!source_->WaitForInput(seconds))
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    });
}

Input::~Input() {
    // The wait callback captures `this`, so it must be gone before source_ is destroyed.
    engine_.SetRestWait(nullptr);
    engine_.Detach(this);
}

Input& Input::Current() {
    // Aborts when there is no input, so callers that can run without one ask HasCurrent first.
    if (!HasCurrent()) {
        Log::Error("Input::Current: no input exists");
        std::abort();
    }
    return *Engine::Current().Attached<Input>();
}

bool Input::HasCurrent() {
    return Engine::HasCurrent() && Engine::Current().Attached<Input>() != nullptr;
}

void Input::Update() {
    // Poll appends, so last frame's events have to go first.
    events_.clear();
    source_->Poll(events_);
    down_.fill(false);
    up_.fill(false);
    keyDown_.fill(false);
    keyUp_.fill(false);
    typed_.clear();
    scroll_ = {};
    // Taken before the events are applied, so the touch delta covers the whole frame: moves from
    // 10 to 14 to 20 give 10.
    previousPosition_ = position_;
    for (const InputEvent& event : events_) Apply(event);
    if (!events_.empty()) engine_.KeepAwake();
}

void Input::Apply(const InputEvent& event) {
    using Type = InputEvent::Type;
    const auto button = static_cast<size_t>(event.button);
    switch (event.type) {
        case Type::PointerMove:
            position_ = event.position;
            break;
        case Type::PointerDown:
            position_ = event.position;
            // Down and up flags are independent of held: a press and release in one frame ends
            // with held false but both flags true.
            held_[button] = down_[button] = true;
            break;
        case Type::PointerUp:
            position_ = event.position;
            held_[button] = false;
            up_[button] = true;
            break;
        case Type::Scroll:
            // Several wheel events in one frame add up.
            scroll_ += event.scroll;
            break;
        case Type::KeyDown:
            keyHeld_[KeyIndex(event.key)] = keyDown_[KeyIndex(event.key)] = true;
            break;
        case Type::KeyUp:
            keyHeld_[KeyIndex(event.key)] = false;
            keyUp_[KeyIndex(event.key)] = true;
            break;
        case Type::Text:
            typed_ += event.text;
            break;
        case Type::Focus:
            engine_.SetApplicationFocus(event.focused);
            // Losing focus pauses the application and regaining it resumes.
            engine_.SetApplicationPause(!event.focused);
            break;
        case Type::Quit:
            engine_.Quit();
            break;
    }
}

// A button number outside 0 to 2 reads as not pressed.
bool Input::GetMouseButton(int button) const {
    return ValidButton(button) && held_[button];
}

bool Input::GetMouseButtonDown(int button) const {
    return ValidButton(button) && down_[button];
}

bool Input::GetMouseButtonUp(int button) const {
    return ValidButton(button) && up_[button];
}

bool Input::GetKey(Key key) const {
    return keyHeld_[KeyIndex(key)];
}

bool Input::GetKeyDown(Key key) const {
    return keyDown_[KeyIndex(key)];
}

void Input::ConsumeKeyDown(Key key) {
    // The key still counts as held, and its entry in events() stays.
    keyDown_[KeyIndex(key)] = false;
}

bool Input::GetKeyUp(Key key) const {
    return keyUp_[KeyIndex(key)];
}

int Input::touchCount() const {
    // The release frame still counts as a touch, so that readers get to see the Ended phase.
    return held_[0] || up_[0] ? 1 : 0;
}

Touch Input::GetTouch(int index) const {
    Touch touch;
    // This default touch has phase Began, so check touchCount before trusting the phase.
    if (index != 0 || touchCount() == 0) return touch;
    touch.position = position_;
    touch.deltaPosition = position_ - previousPosition_;
    // Ended is tested first: a tap that starts and finishes within one frame reports Ended and no
    // Began.
    if (up_[0]) {
        touch.phase = TouchPhase::Ended;
    } else if (down_[0]) {
        touch.phase = TouchPhase::Began;
    } else {
        touch.phase = touch.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    return touch;
}

}  // namespace platform
