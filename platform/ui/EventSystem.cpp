/*
 * Turns the frame's queued input into hover, press, click, drag and scroll calls on scene objects.
 * Each event first goes through Locate, which finds the object under the pointer and updates the
 * data of every button, and then through Hover, so enter and exit calls follow the pointer; a
 * release does its hover last. Press records who took the press and who would take a drag, later
 * moves start and feed that drag, and Release settles the click and clears the record. That
 * per-button data lives on between events and frames.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SceneWalk.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiRaycast.h"

namespace platform {
namespace {

SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    // Climbs from `a`, itself included, to the first object that is `b` or contains it. A null on
    // either side gives null, and Hover then walks the whole chain.
    for (SceneObject* x = a; x; x = x->parent()) {
        if (x == b || (b && b->IsDescendantOf(x))) return x;
    }
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(Engine& engine, Input& input) : engine_(engine), input_(input) {
    // A slot's index is the enum value of its button.
    for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i].button = static_cast<PointerButton>(i);
    hook_ = engine_.AddStageHook(Stage::Input, [this] { Process(); });
    engine_.Attach(this);
}

EventSystem::~EventSystem() {
    engine_.Detach(this);
}

EventSystem* EventSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().Attached<EventSystem>() : nullptr;
}

RaycastResult EventSystem::Raycast(Vec2 screen) const {
    RaycastResult result;
    result.screenPosition = screen;
    const ScreenView view = ScreenView::Main();
    result.worldPosition = view.ScreenToWorld({screen.x, screen.y, 0});
    // Events read the walk of the frame's drawing; a raycast asked from outside them walks anew.
    ScenePicks& picks = ScenePicks::Of(engine_);
    picks.Refresh(!processing_);
    // UI wins over the world: the world raycast is asked only when no graphic is hit, and without
    // one the result keeps no object.
    if (Graphic* hit = TopmostGraphicAt(picks.targets(), screen, view)) {
        result.gameObject = &hit->gameObject();
        result.isUi = true;
    } else if (worldRaycast_) {
        result.gameObject = worldRaycast_(screen);
    }
    return result;
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    if (selected_.Is(object) && (object == nullptr || selected_)) return;
    SceneObject* old = selected_.Get();
    // The new selection is stored before either handler runs, so a handler that asks for it
    // already sees the new object.
    selected_ = object;
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process() {
    // Where a render system draws, it prepares the scene once a frame, and the scene is walked for
    // hit tests only when a pointer event needs one and the last frame's drawing no longer shows the
    // tree as it is. Without one (headless checks), the frame is prepared here.
    if (!RenderSystem::Current()) PrepareScene(engine_.scene());
    processing_ = true;
    for (const InputEvent& event : input_.events()) {
        switch (event.type) {
            case InputEvent::Type::PointerMove:
                Move(event.position);
                break;
            case InputEvent::Type::PointerDown:
                Press(event.button, event.position);
                break;
            case InputEvent::Type::PointerUp:
                Release(event.button, event.position);
                break;
            case InputEvent::Type::Scroll:
                Scroll(event.position, event.scroll);
                break;
            default:
                break;
        }
    }
    processing_ = false;
}

RaycastResult EventSystem::Locate(Vec2 screen) {
    current_ = Raycast(screen);
    overUi_ = current_.isUi;
    for (PointerEventData& data : buttons_) {
        // The delta is measured from the previous event's position, so it must be taken before the
        // position is overwritten: from (10, 10) to (14, 10) gives (4, 0).
        data.delta = screen - data.position;
        data.position = screen;
        data.pointerCurrentRaycast = current_;
    }
    return current_;
}

void EventSystem::Move(Vec2 screen) {
    const RaycastResult hit = Locate(screen);
    Hover(hit.gameObject.Get());
    // Drags run after the hit and hover are updated, so drag handlers see what is now under the
    // pointer.
    for (PointerEventData& data : buttons_) Drag(data);
}

void EventSystem::Hover(SceneObject* target) {
    PointerEventData& data = Data(PointerButton::Left);
    // With nothing hit, or the last entered object gone, there is no chain to compare, so
    // everything recorded as hovered gets its exit.
    if (!target || !enter_) {
        for (const Ref<SceneObject>& h : hovered_) {
            ExecuteEvents::Execute(h.Get(), data, &IPointerExitHandler::OnPointerExit);
        }
        hovered_.clear();
        enter_ = nullptr;
        if (!target) return;
    }
    if (enter_.Is(target) && enter_) return;
    // Objects shared by the old and new chains stay hovered and get no calls. Moving from a child
    // to its parent exits only the child; moving back enters only the child.
    SceneObject* root = CommonRoot(enter_.Get(), target);
    for (SceneObject* o = enter_.Get(); o && o != root; o = o->parent()) {
        ExecuteEvents::Execute(o, data, &IPointerExitHandler::OnPointerExit);
        std::erase_if(hovered_, [o](const Ref<SceneObject>& h) { return h.Is(o); });
    }
    enter_ = target;
    for (SceneObject* o = target; o && o != root; o = o->parent()) {
        ExecuteEvents::Execute(o, data, &IPointerEnterHandler::OnPointerEnter);
        hovered_.emplace_back(o);
    }
    for (PointerEventData& d : buttons_) {
        d.pointerEnter = enter_;
        d.hovered = hovered_;
    }
}

void EventSystem::Press(PointerButton button, Vec2 screen) {
    const RaycastResult hit = Locate(screen);
    SceneObject* over = hit.gameObject.Get();
    Hover(over);
    PointerEventData& data = Data(button);
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = screen;
    data.pointerPressRaycast = hit;

    // Deselection comes before the down event, so a selection made by a down handler is not undone
    // here.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.Get())
        SetSelectedGameObject(nullptr);
    SceneObject* pressed = ExecuteEvents::ExecuteHierarchy(over, data, &IPointerDownHandler::OnPointerDown);
    // An object that handles only clicks still becomes the pressed one. A down handler found first
    // takes the press instead, and a parent that only handles clicks then gets no click, because
    // Release compares the two.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    const double now = engine_.time().unscaledTime();
    // Repeats are timed from press to press in unscaled time, so time scaling does not affect
    // them. With an interval of 0.3, presses released on one object at 1.0 and 1.2 count 1 and 2;
    // another at 1.6 starts again at 1.
    const bool again = pressed && data.lastPress.Is(pressed) && data.lastPress &&
                       now - data.clickTime < doubleClickInterval_;
    data.clickCount = again ? data.clickCount + 1 : 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    // The drag target is looked up apart from the pressed object, so a control inside a draggable
    // parent can be pressed while the parent waits for a drag.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (data.pointerDrag) {
        ExecuteEvents::Execute(data.pointerDrag.Get(), data,
                               &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

void EventSystem::Release(PointerButton button, Vec2 screen) {
    const RaycastResult hit = Locate(screen);
    PointerEventData& data = Data(button);
    SceneObject* pressed = data.pointerPress.Get();
    ExecuteEvents::Execute(pressed, data, &IPointerUpHandler::OnPointerUp);
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.gameObject.Get());
    // A click needs the release to resolve to the pressed object; eligibility is lost when a drag
    // has taken the press away.
    if (pressed && pressed == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute(pressed, data, &IPointerClickHandler::OnPointerClick);
    }
    data.eligibleForClick = false;
    // Remembered only for a press still held at release, for the repeat count of the next one.
    if (pressed) data.lastPress = pressed;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    // A press that never passed the drag threshold gets no end call. The dragging flag is still
    // set while the handler runs.
    if (data.pointerDrag && data.dragging) {
        ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
    Hover(hit.gameObject.Get());
}

void EventSystem::Scroll(Vec2 screen, Vec2 steps) {
    const RaycastResult hit = Locate(screen);
    Hover(hit.gameObject.Get());
    PointerEventData& data = Data(PointerButton::Left);
    data.scrollDelta = steps;
    ExecuteEvents::ExecuteHierarchy(hit.gameObject.Get(), data, &IScrollHandler::OnScroll);
    // Hover and scroll share the left button's data, so the steps are cleared to keep them out of
    // later events.
    data.scrollDelta = {};
}

void EventSystem::Drag(PointerEventData& data) {
    if (!data.pointerDrag || !input_.GetMouseButton(static_cast<int>(data.button))) return;
    const Vec2 moved = data.position - data.pressPosition;
    // Squared lengths are compared, so no root is needed: with a threshold of 10, a move of (6, 8)
    // gives 100 and starts the drag. A handler that clears useDragThreshold after the press starts
    // it on the first move.
    if (!data.dragging && (!data.useDragThreshold || moved.Dot(moved) >= dragThreshold_ * dragThreshold_)) {
        ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    if (!data.dragging) return;
    // When the drag belongs to another object, the pressed one gets its up call now and loses its
    // click. An object that takes both keeps the press, and releasing over it can still click.
    if (data.pointerPress && !data.pointerPress.Is(data.pointerDrag.Get())) {
        ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
}

}  // namespace platform
