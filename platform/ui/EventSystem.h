#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/loop/StageHook.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class Engine;
class Input;
class SceneObject;

// Turns the frame's pointer input into UI events, after the input stage read it: down, up and
// click (with a click count within the double-click interval), enter and exit, begin drag, drag
// and end drag once the pointer moved past the drag threshold, and scroll. Each goes to the nearest
// handler up the tree from what the pointer hits: the topmost UI raycast target, else whatever the
// world raycast (world colliders) reports. The most recently made event system alive is current.
class EventSystem {
  public:
    using WorldRaycast = std::function<SceneObject*(Vec2 screen)>;

    EventSystem(Engine& engine, Input& input);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* Current();

    // What a point hits where no UI target is (the physics module reports world colliders).
    void SetWorldRaycast(WorldRaycast raycast) { worldRaycast_ = std::move(raycast); }
    // The topmost hit at a screen point (a null object when nothing is there).
    RaycastResult Raycast(Vec2 screen) const;
    // True while the pointer is over a UI raycast target.
    bool IsPointerOverGameObject() const { return overUi_; }

    SceneObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(SceneObject* object);

    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float points) { dragThreshold_ = points; }
    double doubleClickInterval() const { return doubleClickInterval_; }

    // Handles this frame's events; the engine calls it at its input stage, after the input.
    void Process();

  private:
    PointerEventData& Data(PointerButton button) { return buttons_[static_cast<size_t>(button)]; }
    RaycastResult Locate(Vec2 screen);
    void Move(Vec2 screen);
    void Press(PointerButton button, Vec2 screen);
    void Release(PointerButton button, Vec2 screen);
    void Scroll(Vec2 screen, Vec2 steps);
    void Hover(SceneObject* target);
    void Drag(PointerEventData& data);

    Engine& engine_;
    Input& input_;
    StageHook hook_;
    WorldRaycast worldRaycast_;
    std::array<PointerEventData, 3> buttons_;
    RaycastResult current_;
    bool overUi_ = false;
    Ref<SceneObject> enter_;
    std::vector<Ref<SceneObject>> hovered_;
    Ref<SceneObject> selected_;
    bool processing_ = false;  // inside Process: raycasts may use the frame's hit-test targets
    float dragThreshold_ = 10;
    double doubleClickInterval_ = 0.3;
};

}  // namespace platform
