#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace uitest {

using namespace platform;

// An engine with scripted input, an event system and a root canvas. There is no camera, so world
// units are screen points: the canvas covers (0,0)-(720,1280) and a box at anchored position p is
// centred on the screen point (360,640) + p.
struct UiScene {
    Engine engine;
    ScriptedInput* script = nullptr;
    Input input;
    EventSystem events;
    SceneObject* canvas = nullptr;

    UiScene() : input(engine, MakeScript(script)), events(engine, input) { canvas = MakeCanvas("Canvas", 0); }

    static std::unique_ptr<InputSource> MakeScript(ScriptedInput*& out) {
        auto script = std::make_unique<ScriptedInput>();
        out = script.get();
        return script;
    }

    SceneObject* MakeCanvas(const std::string& name, int order, SceneObject* parent = nullptr) {
        SceneObject* object = SceneObject::Create(name, parent);
        auto* canvas = object->AddComponent<Canvas>();
        canvas->SetSortingOrder(order);
        canvas->SetOverrideSorting(parent != nullptr);
        object->AddComponent<GraphicRaycaster>();
        if (parent) Stretch(*object);
        return object;
    }

    static void Stretch(SceneObject& object) {
        auto* rect = object.GetOrAddComponent<RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }

    // A rectangle centred `at` from its parent's centre; with an image unless `image` is false.
    static SceneObject* Box(const std::string& name, SceneObject* parent, Vec2 at, Vec2 size,
                            bool image = true) {
        SceneObject* object = SceneObject::Create(name, parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        if (image) object->AddComponent<Image>();
        return object;
    }

    // Steps until the script has run out, and one frame more.
    void Play() {
        while (script->pendingFrames() > 0) engine.Step();
        engine.Step();
    }
};

inline constexpr Vec2 kCentre{360, 640};

// Writes down every pointer event it gets, as "down", "click(2)", "drag", ...
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
  public:
    std::vector<std::string> events;
    std::vector<std::string>* shared = nullptr;  // a log kept with other recorders, entries "name:event"

    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData& d) override { Note("click(" + std::to_string(d.clickCount) + ")"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnScroll(PointerEventData& d) override {
        Note("scroll(" + std::to_string(static_cast<int>(d.scrollDelta.y)) + ")");
    }

    int Count(const std::string& event) const {
        int n = 0;
        for (const std::string& e : events) n += e == event;
        return n;
    }

  private:
    void Note(const std::string& event) {
        events.push_back(event);
        if (shared) shared->push_back(gameObject().name() + ":" + event);
    }
};

}  // namespace uitest
