/*
 * Checks small UI widgets by building scene objects in code, calling their pointer handlers or
 * stepping the engine, and reading the resulting state back. Scroll views and the drag dispatcher
 * are tested on who ends up owning a drag, the frame-rate display on its text and colour, and the
 * buttons and toggles on which callbacks run and when. The engine comes from the shared view
 * fixture, and the tests that rely on per-frame work must step it before they look. Tests that
 * loop over cases destroy their objects and step once more, so that one case does not meet the
 * objects of the last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/IOperateMgr.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/CustomScrollRect.h"
#include "framework/ui/CustomToggle.h"
#include "framework/ui/FPSDisplay.h"
#include "framework/ui/GDragEventDispatcher.h"
#include "framework/ui/ToggleEx.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/framework/ViewFixture.h"

namespace {

using platform::PointerEventData;
using platform::SceneObject;
using platform::Vec2;

class SmallWidgetsTest : public ::testing::Test, public ViewTestBase {};

// A scroll view with its own content, made inactive so that its direction is set before it wakes.
CustomScrollRect* MakeScroll(const char* name, SceneObject* parent, bool horizontal) {
    // The content hangs below the scroll view itself, so an object placed under content() has this
    // scroll view among its ancestors. With a null parent the view stands at the root and has no
    // scroll view above it.
    SceneObject* object = SceneObject::Create(name, parent);
    object->SetActive(false);
    object->AddComponent<platform::RectTransform>();
    auto* scroll = object->AddComponent<CustomScrollRect>();
    SceneObject* content = SceneObject::Create(std::string(name) + "Content", object);
    auto* rect = content->AddComponent<platform::RectTransform>();
    rect->SetSizeDelta({1000, 1000});
    scroll->SetContent(rect);
    scroll->SetHorizontal(horizontal);
    scroll->SetVertical(!horizontal);
    object->SetActive(true);
    return scroll;
}

// The position is the same for every drag, so the outcome of a test depends on the delta alone.
PointerEventData DragBy(Vec2 delta) {
    PointerEventData data;
    data.position = {360, 640};
    data.delta = delta;
    return data;
}

TEST_F(SmallWidgetsTest, ADragAcrossTheInnerListScrollsTheOuterStripForTheWholeDrag) {
    struct Case {
        Vec2 start;
        bool outer;
    };
    // The larger component of the first delta picks the owner. (5, 3) is mostly horizontal and
    // goes to the outer strip, (3, 5) is mostly vertical and stays with the list, and the tie (4,
    // 4) stays with the list as well.
    for (const Case& c : {Case{{5, 3}, true}, Case{{3, 5}, false}, Case{{4, 4}, false}}) {
        CustomScrollRect* strip = MakeScroll("Strip", nullptr, true);
        // The list goes under the strip's content rather than under the strip, as a page of a real
        // strip would, so the search for a parent scroll has to climb more than one level.
        CustomScrollRect* list =
            MakeScroll("List", strip->content() ? &strip->content()->gameObject() : nullptr, false);
        // This is an assertion because the expectations below mean nothing if the two views are
        // not linked.
        ASSERT_EQ(list->parentScroll(), strip);
        EXPECT_EQ(strip->direction(), CustomScrollRect::Direction::Horizontal);
        EXPECT_EQ(list->direction(), CustomScrollRect::Direction::Vertical);

        PointerEventData begin = DragBy(c.start);
        list->OnBeginDrag(begin);
        EXPECT_EQ(strip->dragging(), c.outer) << c.start.x << "," << c.start.y;
        EXPECT_EQ(list->dragging(), !c.outer);
        // The second delta runs square to the first: after a start of (5, 3) the pointer moves by
        // (0, 9). A choice made afresh on each move would hand the drag over here, leaving one
        // view stuck in a drag that never ended.
        PointerEventData turned = DragBy(c.outer ? Vec2{0, 9} : Vec2{9, 0});
        list->OnDrag(turned);
        EXPECT_EQ(strip->dragging(), c.outer) << "the direction chosen at the start holds";
        EXPECT_EQ(list->dragging(), !c.outer);
        // The end goes to the list in both situations, since the list is what the pointer pressed.
        // It has to pass the end on when the strip owns the drag, or the strip would stay
        // dragging.
        list->OnEndDrag(turned);
        EXPECT_FALSE(strip->dragging());
        EXPECT_FALSE(list->dragging());
        // The list lives below the strip's content, so destroying the strip covers both. The step
        // follows before the next case builds a pair with the same names.
        platform::Destroy(&strip->gameObject());
        fresh.engine.Step();
    }
}

TEST_F(SmallWidgetsTest, AScrollRectWithoutOneAboveScrollsItself) {
    CustomScrollRect* list = MakeScroll("List", nullptr, false);
    EXPECT_EQ(list->parentScroll(), nullptr);
    // The delta (9, 1) runs against the list's vertical direction. With a scroll view above, it
    // would be handed up; with none, the list must still begin the drag itself.
    PointerEventData across = DragBy({9, 1});
    list->OnBeginDrag(across);
    EXPECT_TRUE(list->dragging());
}

TEST_F(SmallWidgetsTest, ADragDispatcherHandsItsDragsToTheScrollViewAbove) {
    CustomScrollRect* list = MakeScroll("List", nullptr, false);
    // The item sits two levels below the scroll view, under its content, so the dispatcher has to
    // look past its direct parent to find the list.
    SceneObject* item = SceneObject::Create("Item", &list->content()->gameObject());
    item->AddComponent<platform::RectTransform>();
    auto* image = item->AddComponent<platform::Image>();
    auto* dispatcher = item->AddComponent<GDragEventDispatcher>();
    auto* loose = SceneObject::Create("Loose")->AddComponent<GDragEventDispatcher>();
    // The step comes before scrollRect() is read, so a lookup made when the component starts has
    // already taken place.
    fresh.engine.Step();
    ASSERT_EQ(dispatcher->scrollRect(), list);
    EXPECT_EQ(loose->scrollRect(), nullptr);

    PointerEventData data = DragBy({0, 5});
    dispatcher->OnBeginDrag(data);
    EXPECT_TRUE(list->dragging());
    EXPECT_FALSE(image->raycastTarget()) << "the item lets the pointer through while dragging";
    // The end must undo both effects of the begin: the list lets go of the drag and the image
    // takes pointer hits again. Without the second, the item could not be picked up another time.
    dispatcher->OnEndDrag(data);
    EXPECT_FALSE(list->dragging());
    EXPECT_TRUE(image->raycastTarget());
    loose->OnBeginDrag(data);  // nothing above it: nothing happens
}

TEST_F(SmallWidgetsTest, FpsDisplayShowsTheRateInItsColour) {
    struct Case {
        int fps;
        std::string text;
        platform::Color color;
    };
    // The three rates stand for one colour each: green at 60, yellow at 25 and red at 8. The exact
    // limits between the colours are not fixed by this test.
    for (const Case& c :
         {Case{60, "60.00 FPS", {0, 1, 0, 1}}, Case{25, "25.00 FPS", {1, 0.92156863f, 0.015686275f, 1}},
          Case{8, "8.00 FPS", {1, 0, 0, 1}}}) {
        SceneObject* holder = SceneObject::Create("Fps");
        auto* text = holder->AddComponent<platform::Text>();
        holder->AddComponent<FPSDisplay>();
        // Each frame lasts 1 / fps, so the single first step stays under half a second even at 8
        // FPS (0.125 s). The loop then adds a full second, enough for the display to measure and
        // write its text.
        const double frame = 1.0 / c.fps;
        fresh.engine.Step(frame);
        EXPECT_EQ(text->text(), "") << "nothing before the first half second";
        for (int i = 0; i < c.fps; ++i) fresh.engine.Step(frame);
        EXPECT_EQ(text->text(), c.text);
        EXPECT_EQ(text->color(), c.color) << c.fps;
        platform::Destroy(holder);
        fresh.engine.Step(frame);
    }
}

// Six empty frames (at i = 0, 10, 20, 30, 40 and 50) are mixed into 60 real ones. The real ones
// still cover one second, so the answer stays 60; counting the empty frames would push the rate
// up, and dividing by their length would have no finite result.
TEST_F(SmallWidgetsTest, FpsDisplaySkipsZeroLengthFrames) {
    SceneObject* holder = SceneObject::Create("Fps");
    auto* text = holder->AddComponent<platform::Text>();
    holder->AddComponent<FPSDisplay>();
    const double frame = 1.0 / 60;
    fresh.engine.Step(frame);
    for (int i = 0; i < 60; ++i) {
        if (i % 10 == 0) fresh.engine.Step(0);
        fresh.engine.Step(frame);
    }
    EXPECT_EQ(text->text(), "60.00 FPS");
}

TEST_F(SmallWidgetsTest, ACopiedButtonExStartsWithoutTheCallbacksOfItsOriginal) {
    SceneObject* holder = SceneObject::Create("Button");
    auto* button = holder->AddComponent<ButtonEx>();
    int calls = 0;
    // All eight slots share one counter, so a single callback carried over to the copy is enough
    // to fail the test, whichever slot it came from.
    for (ButtonEx::Callback* callback :
         {&button->onLeftClick, &button->onDoubleClick, &button->onMiddleClick, &button->onRightClick,
          &button->onEnter, &button->onExit, &button->onUp, &button->onDown})
        *callback = [&](platform::Transform&) { ++calls; };
    auto* copy = platform::Instantiate(*holder)->GetComponent<ButtonEx>();
    ASSERT_NE(copy, nullptr);
    for (const auto button :
         {platform::PointerButton::Left, platform::PointerButton::Middle, platform::PointerButton::Right}) {
        PointerEventData data;
        data.button = button;
        // A click count of two takes the left button down the double-click path. The calls on the
        // copy also show that its handlers cope with callbacks that were never set.
        data.clickCount = 2;
        copy->OnPointerClick(data);
        copy->OnPointerEnter(data);
        copy->OnPointerExit(data);
        copy->OnPointerDown(data);
        copy->OnPointerUp(data);
    }
    EXPECT_EQ(calls, 0);
    PointerEventData left;
    left.clickCount = 1;
    button->OnPointerClick(left);
    EXPECT_EQ(calls, 1) << "the original keeps its own";
}

TEST_F(SmallWidgetsTest, ResourcesFileSplitsAtCrLfAndExclamationMarksOnly) {
    EXPECT_EQ(IOperateMgr::Instance().ResourcesFile("Data/RaceNames"),
              (std::vector<std::string>{"Alice", "Bob"}));
    // A lone line feed is not a separator, so Bob and Carol stay together as one name. Name files
    // therefore need CR LF or an exclamation mark between entries.
    EXPECT_EQ(IOperateMgr::Instance().ResourcesFile("Data/RaceNamesTrailing"),
              (std::vector<std::string>{"Alice", "Bob\nCarol", "Dan", ""}));
    EXPECT_TRUE(IOperateMgr::Instance().ResourcesFile("name").empty()) << "a missing resource gives no names";
}

// The toggle starts off, so the first Toggle() turns it on. SetToggle(true) then changes nothing
// but still raises an event, and the last Toggle() turns it off, which gives true, true, false.
// Listeners must accept the same value twice in a row.
TEST_F(SmallWidgetsTest, CustomToggleShowsItsGroupsAndAlwaysReports) {
    SceneObject* holder = SceneObject::Create("Switch");
    auto* toggle = holder->AddComponent<CustomToggle>();
    toggle->OnGroup = SceneObject::Create("On", holder);
    toggle->OffGroup = SceneObject::Create("Off", holder);
    std::vector<bool> raised;
    toggle->toggleDelegate.AddListener(platform::kUnbound, [&](bool on) { raised.push_back(on); });
    toggle->Toggle();
    EXPECT_TRUE(toggle->OnGroup->activeSelf());
    EXPECT_FALSE(toggle->OffGroup->activeSelf());
    toggle->SetToggle(true);
    toggle->Toggle();
    EXPECT_FALSE(toggle->OnGroup->activeSelf());
    EXPECT_TRUE(toggle->OffGroup->activeSelf());
    EXPECT_EQ(raised, (std::vector<bool>{true, true, false})) << "also when the state did not change";
}

TEST_F(SmallWidgetsTest, ToggleExFlipsThenReportsLeftClicksAndShowsItsCheck) {
    SceneObject* holder = SceneObject::Create("Toggle");
    auto* toggle = holder->AddComponent<ToggleEx>();
    SceneObject* check = SceneObject::Create("Check", holder);
    toggle->SetGraphic(check->AddComponent<platform::Image>());
    std::vector<bool> seen;
    // The callback reads isOn() at the moment it runs, so the recorded value shows the order of
    // flip and report. The toggle starts on; a left click flips it to off first, hence the single
    // false.
    toggle->onLeftClick = [&](platform::Transform&) { seen.push_back(toggle->isOn()); };
    PointerEventData left;
    left.clickCount = 1;
    toggle->OnPointerClick(left);
    PointerEventData right;
    right.button = platform::PointerButton::Right;
    toggle->OnPointerClick(right);
    EXPECT_EQ(seen, std::vector<bool>{false}) << "flipped before the callback; right clicks not reported";
    // SetInChildOn switches the check object itself on or off, so the test looks at activeSelf()
    // of the object that carries the graphic.
    toggle->SetInChildOn(false);
    EXPECT_FALSE(check->activeSelf());
    toggle->SetInChildOn(true);
    EXPECT_TRUE(toggle->InChildOn());
    EXPECT_TRUE(check->activeSelf());
}

}  // namespace
