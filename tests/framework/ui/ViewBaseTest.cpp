/*
 * Opens views and checks how they build their skin from a template, bind fields to objects in it
 * and route button events to the view's hooks. A test view registers its fields in its constructor
 * and names its template in a hook; Init then creates the skin, fills the fields and wires the
 * buttons. Events are sent straight to a button's object or played as taps on a canvas, and the
 * view writes down each hook that reaches it, so order and count can be compared. The remaining
 * tests cover canvas size and views whose template does not exist.
 */
#include "framework/ui/ViewBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/ButtonEx.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/PointerEventData.h"
#include "tests/framework/ViewFixture.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using platform::PointerButton;
using platform::PointerEventData;
using platform::SceneObject;
using platform::Transform;

// Records every hook it receives as "<hook>:<object name>".
class FixtureView : public ViewBase {
  public:
    platform::Ref<SceneObject> Label;
    platform::Ref<SceneObject> Group;
    platform::Ref<platform::Button> bothButton;
    platform::Ref<ButtonEx> bothButtonEx;
    platform::Ref<SceneObject> Missing;
    platform::Ref<SceneObject> viaProperty;
    std::vector<std::string> calls;

    // Registration has to come before Init, which does the actual binding. Without a third
    // argument the field's own name is searched for; with one, that name is searched instead, so
    // Missing looks for "Nowhere".
    FixtureView() {
        dynamicLoad.Field(Label, "Label");
        dynamicLoad.Field(Group, "Group");
        // Two fields ask for the same object name with different component types, which shows that
        // a name match without the right component does not end the search.
        dynamicLoad.Field(bothButton, "bothButton", "Btn_Both");
        dynamicLoad.Field(bothButtonEx, "bothButtonEx", "Btn_Both");
        dynamicLoad.Field(Missing, "Missing", "Nowhere");
        // A property is bound through a setter, for members that cannot be handed over as a
        // reference to fill.
        dynamicLoad.Property<SceneObject>([this](SceneObject* o) { viaProperty = o; }, "viaProperty",
                                          "Btn_Play");
    }
    // The path has to be known before the skin is created, so it is set in the hook that runs
    // ahead of that step.
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/ViewFixture"); }

    void OnClick(Transform& t) override { Record("OnClick", t); }
    void onDoubleClick(Transform& t) override { Record("onDoubleClick", t); }
    void onRightClick(Transform& t) override { Record("onRightClick", t); }
    void onMiddleClick(Transform& t) override { Record("onMiddleClick", t); }
    void OnEnter(Transform& t) override { Record("OnEnter", t); }
    void onExit(Transform& t) override { Record("onExit", t); }
    void OnDown(Transform& t) override { Record("OnDown", t); }
    void OnUp(Transform& t) override { Record("OnUp", t); }

  private:
    // Many buttons share one hook, so the name of the object is recorded too; it tells which of
    // them was used.
    void Record(const char* hook, Transform& t) {
        calls.push_back(std::string(hook) + ":" + t.gameObject().name());
    }
};

class ViewBaseTest : public ::testing::Test, public ViewTestBase {
  protected:
    // The holder is created at the root, without a canvas above it. Init is called by hand, so the
    // skin and its bindings are ready on return without stepping the engine.
    FixtureView& OpenView() {
        SceneObject* holder = SceneObject::Create("ViewFixture");
        auto* view = holder->AddComponent<FixtureView>();
        view->Init();
        return *view;
    }
    // The event is handed directly to the handlers on the target, with no hit test. Neither a
    // canvas nor a position is needed, but overlap and visibility are not tested either.
    static void Click(SceneObject& target, PointerButton button, int clickCount) {
        PointerEventData data;
        data.button = button;
        data.clickCount = clickCount;
        platform::ExecuteEvents::Execute(&target, data, &platform::IPointerClickHandler::OnPointerClick);
    }
    // The parameter is a method of the enter handler interface, so this helper can send enter
    // events but not clicks or presses.
    static void Send(SceneObject& target, void (platform::IPointerEnterHandler::*method)(PointerEventData&)) {
        PointerEventData data;
        platform::ExecuteEvents::Execute(&target, data, method);
    }
};

TEST_F(ViewBaseTest, InstantiatesItsTemplateOnceUprightAndWithoutCloneInItsName) {
    FixtureView& view = OpenView();
    ASSERT_NE(view.skin(), nullptr);
    EXPECT_EQ(view.skin()->name(), "ViewFixture");
    EXPECT_EQ(view.skin()->parent(), &view.gameObject());
    EXPECT_EQ(view.skinTrs()->localPosition(), (platform::Vec3{0, 40, 0})) << "the template's position stays";
    EXPECT_EQ(view.skinTrs()->localEulerAngles(), (platform::Vec3{}));
    EXPECT_EQ(view.skinTrs()->localScale(), (platform::Vec3{1, 1, 1}));
    // Repeating Init must not add a second skin; the child count of the view's own object would
    // then be 2.
    view.Init();
    EXPECT_EQ(view.gameObject().childCount(), 1u) << "a second Init does nothing";
    EXPECT_EQ(view.Label->parent()->name(), "Hidden");
}

TEST_F(ViewBaseTest, BindsTheFirstObjectOfTheNameDepthFirstInactiveOnesIncluded) {
    FixtureView& view = OpenView();
    // The pointer is used on the next line, so the test stops here if the binding failed.
    ASSERT_TRUE(view.Label);
    EXPECT_EQ(view.Label->parent()->name(), "Hidden") << "the inactive subtree comes first in child order";
    EXPECT_EQ(view.Group->name(), "Group");
    EXPECT_EQ(view.viaProperty->name(), "Btn_Play");
    // Components match their exact type: the first Btn_Both carries a ButtonEx, the nested one a Button.
    EXPECT_EQ(view.bothButtonEx->gameObject().parent(), view.skin());
    // ButtonEx derives from Button, yet the outer Btn_Both is not accepted for a Button field. The
    // search goes on and finds the plain button under Group.
    EXPECT_EQ(view.bothButton->gameObject().parent()->name(), "Group");
    // A failed lookup leaves the field empty and writes a log entry; it does not stop the binding
    // of the others. Code in a view has to test such a field before using it.
    EXPECT_FALSE(view.Missing);
    EXPECT_TRUE(log.Contains("ViewFixture(string)>>>>物体中查找 Nowhere 失败(string)"));
}

TEST_F(ViewBaseTest, WiresEveryBtnObjectOnceAndListsEveryTransform) {
    FixtureView& view = OpenView();
    SceneObject& skin = *view.skin();
    auto* close = skin.Find("Btn_Close")->GetComponent<platform::Button>();
    // An existing button gets the view's listener on its own onClick, while a Btn_ object without
    // a button receives a new ButtonEx.
    EXPECT_EQ(close->onClick.listenerCount(), 1u);
    EXPECT_EQ(dynamic_cast<ButtonEx*>(close), nullptr) << "a toolkit button keeps its own kind";
    EXPECT_NE(skin.Find("Hidden/Btn_Hidden")->GetComponent<ButtonEx>(), nullptr) << "inactive ones too";
    EXPECT_NE(skin.Find("Btn_Play")->GetComponent<ButtonEx>(), nullptr);
    EXPECT_EQ(skin.Find("btn_Lower")->GetComponent<ButtonEx>(), nullptr) << "the prefix is case-sensitive";
    EXPECT_EQ(skin.Find("Btn_Both")->GetComponent<ButtonEx>()->onClick.listenerCount(), 1u)
        << "a ButtonEx counts as a toolkit button";

    // The list starts with the view's own object and goes on depth first: the view at 0, the skin
    // at 1, Hidden at 2 and Label at 3. Inactive objects are counted, so indexes shift when the
    // template gains or loses an object.
    ASSERT_EQ(view.transforms().size(), 12u);
    EXPECT_EQ(view.transforms().front().Get(), &view.gameObject());
    EXPECT_EQ(view.transforms()[3]->name(), "Label");

    // A second listener would make one click reach OnClick twice, so the count must still be 1
    // after another Init.
    view.Init();
    EXPECT_EQ(close->onClick.listenerCount(), 1u);
}

TEST_F(ViewBaseTest, AToolkitButtonReportsItsClickOnly) {
    FixtureView& view = OpenView();
    SceneObject& close = *view.skin()->Find("Btn_Close");
    // Of the left click, the right click and the enter event, just the first gets through, because
    // the view listens to nothing but onClick on such a button.
    Click(close, PointerButton::Left, 1);
    Click(close, PointerButton::Right, 1);
    Send(close, &platform::IPointerEnterHandler::OnPointerEnter);
    EXPECT_EQ(view.calls, std::vector<std::string>{"OnClick:Btn_Close"});
}

TEST_F(ViewBaseTest, AnAddedButtonExRoutesEveryPointerEventToTheViewHooks) {
    FixtureView& view = OpenView();
    SceneObject& play = *view.skin()->Find("Btn_Play");
    Click(play, PointerButton::Left, 1);
    Click(play, PointerButton::Left, 2);
    // The third click arrives with a count of 3 and calls no hook: a count of 1 is a click and 2 a
    // double click. Six events therefore leave five entries.
    Click(play, PointerButton::Left, 3);
    Click(play, PointerButton::Right, 1);
    Click(play, PointerButton::Middle, 1);
    Send(play, &platform::IPointerEnterHandler::OnPointerEnter);
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"OnClick:Btn_Play", "onDoubleClick:Btn_Play", "onRightClick:Btn_Play",
                                        "onMiddleClick:Btn_Play", "OnEnter:Btn_Play"}));

    view.calls.clear();
    play.GetComponent<ButtonEx>()->SetEnabled(false);
    Click(play, PointerButton::Left, 1);
    EXPECT_TRUE(view.calls.empty()) << "a disabled ButtonEx calls nothing";
}

TEST_F(ViewBaseTest, AQuickSecondTapOnAnAddedButtonExIsADoubleClick) {
    uitest::UiScene ui;
    // The holder goes under the scene's canvas and gets a RectTransform, because this test needs
    // real hit testing at a screen position.
    SceneObject* holder = SceneObject::Create("ViewFixture", ui.canvas);
    holder->AddComponent<platform::RectTransform>();
    auto* view = holder->AddComponent<FixtureView>();
    view->Init();
    EXPECT_NE(view->M_Canvas(), nullptr);
    // Btn_Play lies 40 units above the centre of the screen, so both taps land on it.
    const platform::Vec2 play = uitest::kCentre + platform::Vec2{0, 40};
    ui.script->Tap(play);
    ui.script->Tap(play);
    ui.Play();
    // The pointer stays over the button between the taps, so OnEnter appears once. The first tap
    // is reported as a click before the second makes it a double click, so a view using both hooks
    // must expect OnClick first.
    EXPECT_EQ(view->calls, (std::vector<std::string>{"OnEnter:Btn_Play", "OnDown:Btn_Play", "OnUp:Btn_Play",
                                                     "OnClick:Btn_Play", "OnDown:Btn_Play", "OnUp:Btn_Play",
                                                     "onDoubleClick:Btn_Play"}));
}

TEST_F(ViewBaseTest, CanvasSizeIsCappedAt768By1750) {
    struct Case {
        platform::Vec2 canvas, expected;
    };
    // Each axis is capped on its own and the proportions are not kept: 800 by 1000 becomes 768 by
    // 1000. Sizes below both limits, such as 720 by 1280, pass unchanged.
    for (const Case& c :
         {Case{{1080, 2340}, {768, 1750}}, Case{{720, 1280}, {720, 1280}}, Case{{800, 1000}, {768, 1000}}}) {
        // The canvas is not a parent of the view, so it has to be found by its name.
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<platform::RectTransform>()->SetSizeDelta(c.canvas);
        FixtureView& view = OpenView();
        EXPECT_EQ(view.CanvasSizeDelta(), c.expected);
        // Both objects must be gone before the next case, or its view could find the old canvas
        // and report the previous size.
        platform::Destroy(canvas);
        platform::Destroy(&view.gameObject());
        fresh.engine.Step();
    }
}

TEST_F(ViewBaseTest, WithoutCanvasAViewLogsOnceAndSizesToTheDesignScreen) {
    FixtureView& view = OpenView();
    EXPECT_EQ(view.M_Canvas(), nullptr);
    EXPECT_EQ(view.CanvasSizeDelta(), (platform::Vec2{720, 1280}));
    // Two calls above need the canvas, but the missing one is logged a single time; repeated
    // questions about the size do not fill the log.
    EXPECT_EQ(CountLogged("no \"Canvas\""), 1);
}

// Takes its path through the constructor, so one class can serve several tests; the path is stored
// before Init asks for it.
class PathView : public ViewBase {
  public:
    explicit PathView(std::string path) : path_(std::move(path)) {}
    void OnInitSkinFront() override { SetMainSkinPath(path_); }

  private:
    std::string path_;
};

TEST_F(ViewBaseTest, AMissingTemplateLeavesTheViewWithoutSkin) {
    auto* view = SceneObject::Create("DialogGone")->AddComponent<PathView>("Dialog/DialogGone");
    view->Init();
    EXPECT_EQ(view->skin(), nullptr);
    // The view counts as initialized although it has no skin, so isInitialized() does not tell
    // whether a skin exists. Callers have to check skin() for null.
    EXPECT_TRUE(view->isInitialized());
    EXPECT_TRUE(log.Contains("no template \"Dialog/DialogGone\""));
    EXPECT_TRUE(log.Contains("Resources中找不到资源：(string)>>>>Dialog/DialogGone(string)"));
}

TEST_F(ViewBaseTest, WithoutPathAViewGetsAnEmptySkin) {
    auto* view = SceneObject::Create("Bare")->AddComponent<PathView>("");
    view->Init();
    ASSERT_NE(view->skin(), nullptr);
    EXPECT_EQ(view->skin()->name(), "Skin");
    // The parent is the same as for a skin made from a template, so code that walks up from the
    // skin reaches the view either way.
    EXPECT_EQ(view->skin()->parent(), &view->gameObject());
}

}  // namespace
