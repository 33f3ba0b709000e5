/*
 * Sends scripted pointer input into UI scenes and checks which objects hear which events, and in
 * what order. Recorder components write down what they receive, in their own `events` or in a
 * shared log where each entry carries the object's name. A test arranges its objects, queues input
 * on `ui.script`, lets Play run it and then reads the records. The hit-test rules sit in a table
 * of small arrangements that one loop runs, while clicks, drags, hovering and the fallback to the
 * world have tests of their own.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ExecuteEvents.h"
#include "tests/platform/ui/UiFixture.h"

using namespace uitest;

namespace {

// Two overlapping boxes at the centre: "Below" made first, "Above" made second (so later in the
// hierarchy); each case changes one thing and says which one a click reaches.
struct HitCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; whatever a case needs
    // has to come in as an argument.
    void (*arrange)(UiScene& ui, SceneObject* below, SceneObject* above);
    // Compared with the name of the object hit and also used to build the expected log entry, so
    // it must be "Above" or "Below".
    const char* expected;
};

const HitCase kHitCases[] = {
    {"later in the hierarchy wins", [](UiScene&, SceneObject*, SceneObject*) {}, "Above"},
    {"a higher canvas order wins over the hierarchy",
     [](UiScene& ui, SceneObject* below, SceneObject*) {
         // Only Below moves to the higher canvas; Above stays directly on the root canvas.
         SceneObject* top = ui.MakeCanvas("Top", 5, ui.canvas);
         below->SetParent(top, false);
     },
     "Below"},
    {"the UI sorting layer wins over a higher order",
     [](UiScene& ui, SceneObject* below, SceneObject* above) {
         SceneObject* ui1 = ui.MakeCanvas("OnUiLayer", 0, ui.canvas);
         ui1->GetComponent<Canvas>()->SetSortingLayerName("UI");
         below->SetParent(ui1, false);
         // The orders are 0 against 100 in favour of Above, so Below can win only if the layer is
         // compared before the order.
         SceneObject* high = ui.MakeCanvas("HighOrder", 100, ui.canvas);
         above->SetParent(high, false);
     },
     "Below"},
    {"an image that is no raycast target lets the click through",
     [](UiScene&, SceneObject*, SceneObject* above) {
         above->GetComponent<Image>()->SetRaycastTarget(false);
     },
     "Below"},
    {"an alpha-0 group that does not block raycasts passes it",
     [](UiScene&, SceneObject*, SceneObject* above) {
         auto* group = above->AddComponent<CanvasGroup>();
         // Alpha alone does not let the click through, as the next case shows; the raycast flag
         // does.
         group->SetAlpha(0);
         group->SetBlocksRaycasts(false);
     },
     "Below"},
    {"an alpha-0 group that blocks raycasts still takes it",
     [](UiScene&, SceneObject*, SceneObject* above) { above->AddComponent<CanvasGroup>()->SetAlpha(0); },
     "Above"},
    {"a nested canvas without a raycaster takes no hits",
     [](UiScene& ui, SceneObject*, SceneObject* above) {
         // Built by hand with a bare Canvas, because the lack of a raycaster is the point of the
         // case.
         SceneObject* nested = SceneObject::Create("Nested", ui.canvas);
         nested->AddComponent<Canvas>();
         // Stretched so that Above still lies under the tap, and the miss comes from the raycaster
         // and not from its position.
         UiScene::Stretch(*nested);
         above->SetParent(nested, false);
     },
     "Below"},
    {"an inactive object takes nothing",
     [](UiScene&, SceneObject*, SceneObject* above) { above->SetActive(false); }, "Below"},
};

TEST(EventSystemTest, TheTopmostRaycastTargetTakesTheClick) {
    for (const HitCase& c : kHitCases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case, so that no canvas or group carries over to the next.
        UiScene ui;
        std::vector<std::string> log;
        SceneObject* below = UiScene::Box("Below", ui.canvas, {0, 0}, {200, 200});
        SceneObject* above = UiScene::Box("Above", ui.canvas, {0, 0}, {200, 200});
        // Both objects write to one log, so a click reaching the wrong one, or both, shows up as
        // well.
        for (SceneObject* o : {below, above}) o->AddComponent<Recorder>()->shared = &log;
        c.arrange(ui, below, above);
        ui.script->Tap(kCentre);
        ui.Play();
        // Asks the event system directly, so the query and the delivered click have to agree.
        EXPECT_EQ(ui.events.Raycast(kCentre).gameObject->name(), c.expected);
        const std::vector<std::string> clicked = {std::string(c.expected) + ":click(1)"};
        std::vector<std::string> clicks;
        // The log also holds enter, down and up entries, which do not matter here.
        for (const std::string& e : log) {
            if (e.find("click") != std::string::npos) clicks.push_back(e);
        }
        EXPECT_EQ(clicks, clicked);
    }
}

TEST(EventSystemTest, InputHitsWhatWasDrawnAndWhatWasAddedSince) {
    UiScene ui;
    RenderSystem render(ui.engine, std::make_unique<NullBackend>());
    auto* below = UiScene::Box("Below", ui.canvas, {0, 0}, {200, 200})->AddComponent<Recorder>();
    // One frame is drawn before the tap, so that Below is among the drawn targets.
    ui.engine.Step();
    ui.script->Tap(kCentre);
    ui.Play();
    EXPECT_EQ(below->Count("click(1)"), 1) << "the drawn frame's targets";

    auto* above = UiScene::Box("Above", ui.canvas, {0, 0}, {200, 200})->AddComponent<Recorder>();
    ui.script->Tap(kCentre);
    ui.Play();
    EXPECT_EQ(above->Count("click(1)"), 1) << "made after the last frame was drawn";
    // Still the one click from before: the new box on top took the second tap alone.
    EXPECT_EQ(below->Count("click(1)"), 1);
}

TEST(EventSystemTest, EventsGoToTheNearestHandlerUpTheTree) {
    UiScene ui;
    SceneObject* card = UiScene::Box("Card", ui.canvas, {0, 0}, {300, 300});
    auto* recorder = card->AddComponent<Recorder>();
    // Icon is hit first, being on top, but has nothing to receive the events, so they climb to
    // Card.
    UiScene::Box("Icon", card, {0, 0}, {100, 100});  // an image without handlers
    ui.script->Tap(kCentre);
    ui.Play();
    EXPECT_EQ(recorder->Count("click(1)"), 1);
    EXPECT_EQ(recorder->Count("down"), 1);

    recorder->SetEnabled(false);
    ui.script->Tap(kCentre);
    ui.Play();
    EXPECT_EQ(recorder->Count("click(1)"), 1) << "a disabled component gets nothing";
}

TEST(EventSystemTest, QuickSecondClickCountsTwoAndASlowOneStartsOver) {
    UiScene ui;
    auto* recorder = UiScene::Box("Play", ui.canvas, {0, 0}, {200, 200})->AddComponent<Recorder>();
    ui.script->Tap(kCentre);
    ui.script->Tap(kCentre);
    ui.Play();
    // The pause ends the series of quick clicks, so the counts run 1, 2, 1. There is a single
    // "enter" because the pointer stays on the box throughout.
    ui.engine.StepSeconds(0.5);
    ui.script->Tap(kCentre);
    ui.Play();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"enter", "down", "up", "click(1)", "down", "up",
                                                          "click(2)", "down", "up", "click(1)"}));
}

TEST(EventSystemTest, DragsStartPastTheThresholdAndThenNoClickFollows) {
    UiScene ui;
    auto* recorder = UiScene::Box("Area", ui.canvas, {0, 0}, {400, 400})->AddComponent<Recorder>();
    // Three moves of 2 points each.
    ui.script->Drag(kCentre, kCentre + Vec2{6, 0}, 3);
    ui.Play();
    EXPECT_EQ(recorder->Count("begin"), 0) << "6 points stay under the 10 point threshold";
    EXPECT_EQ(recorder->Count("click(1)"), 1);

    // Cleared so that the click of the short drag does not count below.
    recorder->events.clear();
    // Four moves of 10 points: the first reaches the threshold exactly, and it delivers both the
    // begin and the first drag.
    ui.script->Drag(kCentre, kCentre + Vec2{0, 40}, 4);
    ui.Play();
    EXPECT_EQ(recorder->Count("begin"), 1);
    EXPECT_EQ(recorder->Count("drag"), 4) << "every move from the one that reached the threshold";
    EXPECT_EQ(recorder->Count("end"), 1);
    EXPECT_EQ(recorder->Count("click(1)"), 0);
}

TEST(EventSystemTest, APressOnAControlInsideADragAreaEndsWhenTheDragStarts) {
    UiScene ui;
    SceneObject* area = UiScene::Box("Area", ui.canvas, {0, 0}, {400, 400});
    auto* dragged = area->AddComponent<Recorder>();
    SceneObject* card = UiScene::Box("Card", area, {0, 0}, {100, 100});

    // Handles presses and clicks but no drags, so the press goes to Card while the drag has to
    // look further up and finds Area.
    class Clickable : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
      public:
        int downs = 0, ups = 0, clicks = 0;
        void OnPointerDown(PointerEventData&) override { ++downs; }
        void OnPointerUp(PointerEventData&) override { ++ups; }
        void OnPointerClick(PointerEventData&) override { ++clicks; }
    };
    auto* clickable = card->AddComponent<Clickable>();
    // Moves of 20 points pass the threshold at once. Card then gets its up early, and the real
    // release must bring neither a second up nor a click.
    ui.script->Drag(kCentre, kCentre + Vec2{0, 60}, 3);
    ui.Play();
    EXPECT_EQ(clickable->downs, 1);
    EXPECT_EQ(clickable->ups, 1) << "released when the drag took over";
    EXPECT_EQ(clickable->clicks, 0);
    EXPECT_EQ(dragged->Count("begin"), 1);
}

TEST(EventSystemTest, EnterAndExitFollowThePointer) {
    UiScene ui;
    std::vector<std::string> log;
    SceneObject* left = UiScene::Box("Left", ui.canvas, {-200, 0}, {100, 100});
    SceneObject* right = UiScene::Box("Right", ui.canvas, {200, 0}, {100, 100});
    SceneObject* child = UiScene::Box("Child", right, {0, 0}, {50, 50});
    for (SceneObject* o : {left, right, child}) o->AddComponent<Recorder>()->shared = &log;
    ui.script->MoveTo(kCentre + Vec2{-200, 0});
    ui.script->MoveTo(kCentre + Vec2{200, 0});
    // Child reaches only 25 units from the middle of Right and Right reaches 50, so an offset of
    // 30 each way separates them.
    ui.script->MoveTo(kCentre + Vec2{230, 30});  // on Right, off Child
    ui.script->MoveTo(kCentre);                  // on the bare canvas
    ui.Play();
    // Moving in reports the child before its parent. Moving from Child to the rest of Right
    // reports no exit for Right, since the pointer has not left it.
    EXPECT_EQ(log, (std::vector<std::string>{"Left:enter", "Left:exit", "Child:enter", "Right:enter",
                                             "Child:exit", "Right:exit"}));
}

TEST(EventSystemTest, WhatNoUiTargetTakesFallsThroughToTheWorld) {
    UiScene ui;
    SceneObject* world = SceneObject::Create("Board");
    auto* board = world->AddComponent<Recorder>();
    auto* panel = UiScene::Box("Panel", ui.canvas, {0, 300}, {720, 200})->AddComponent<Recorder>();
    // Receives a screen point and returns the world object there, or null where there is none.
    ui.events.SetWorldRaycast([world](Vec2 screen) { return screen.y < 900 ? world : nullptr; });
    ui.script->Tap(kCentre);
    ui.script->Tap(kCentre + Vec2{0, 300});
    ui.Play();
    EXPECT_EQ(board->Count("click(1)"), 1);
    EXPECT_EQ(panel->Count("click(1)"), 1);
    EXPECT_FALSE(ui.events.Raycast(kCentre).isUi);
    EXPECT_TRUE(ui.events.Raycast(kCentre + Vec2{0, 300}).isUi);
}

TEST(EventSystemTest, ScrollAndForwardingReachTheirHandlers) {
    UiScene ui;
    auto* list = UiScene::Box("List", ui.canvas, {0, 0}, {300, 300})->AddComponent<Recorder>();
    ui.script->Scroll(kCentre, {0, 2});
    ui.Play();
    // Only the last entry is compared, as other events may come before the scroll.
    EXPECT_EQ(list->events.back(), "scroll(2)");

    auto* other = UiScene::Box("Other", ui.canvas, {0, 400}, {10, 10})->AddComponent<Recorder>();
    PointerEventData data;
    // Called directly, without a raycast, so the pointer's position does not matter. The result
    // tells whether a handler received the event, and it turns false once the object is inactive.
    EXPECT_TRUE(ExecuteEvents::Execute(&other->gameObject(), data, &IDragHandler::OnDrag));
    EXPECT_EQ(other->events.back(), "drag");
    other->gameObject().SetActive(false);
    EXPECT_FALSE(ExecuteEvents::Execute(&other->gameObject(), data, &IDragHandler::OnDrag));
}

}  // namespace
