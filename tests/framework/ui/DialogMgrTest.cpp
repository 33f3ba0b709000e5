/*
 * Opens, re-shows and closes fixture dialogs through DialogMgr and checks their stacking order,
 * callbacks, masks and lifetime. A dialog moves from OnShowing to OnShowed and, once closed, to
 * OnHideDone; Normal does this within the call, animated styles need StepSeconds. LayerMgr's
 * lastSortingOrder is the state the dialogs share: opening raises it, closing lowers it, and it
 * returns to 0 with the last one. A dialog in its close animation still counts and stays listed in
 * dialogs(). DialogTestBase supplies the engine, the log, the scripted touches and the `calls`
 * list.
 */
#include "framework/ui/DialogMgr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "framework/core/TimeUtils.h"
#include "framework/ui/LayerMgr.h"
#include "platform/render/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/framework/DialogFixture.h"

namespace {

using platform::Canvas;
using platform::SceneObject;

class DialogMgrTest : public ::testing::Test, public DialogTestBase {
  protected:
    // The base classes are built before these members, so the engine of DialogTestBase is running
    // when the two singletons are fetched.
    DialogMgr& mgr = DialogMgr::Instance();
    LayerMgr& layers = LayerMgr::GetInstance();

    // Assumes the object has a Canvas; it is dereferenced without a check.
    static int OrderOf(const SceneObject& object) { return object.GetComponent<Canvas>()->sortingOrder(); }
    // The order matters to callers: dialogs() runs from the earliest shown to the latest, and a
    // re-show moves a dialog to the end.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& [name, dialog] : mgr.dialogs()) out.push_back(name);
        return out;
    }
};

TEST_F(DialogMgrTest, StacksDialogsAboveEachOtherWithTheirMasksBetween) {
    Register("DialogA");
    Register("DialogB");
    FixtureDialog* a = Show("DialogA");
    ASSERT_NE(a, nullptr);
    // The first dialog takes the counter from 0 to 220 and sorts at 400. Each later one adds 20 to
    // both, and a mask sits one below its dialog.
    EXPECT_EQ(OrderOf(a->gameObject()), 400);
    EXPECT_EQ(OrderOf(*a->Mask()), 399);
    EXPECT_EQ(layers.lastSortingOrder, 220);

    FixtureDialog* b = Show("DialogB");
    EXPECT_EQ(OrderOf(b->gameObject()), 420);
    // 419 is above the 400 of A, so the mask of B covers A as well as everything below it.
    EXPECT_EQ(OrderOf(*b->Mask()), 419);
    EXPECT_EQ(layers.lastSortingOrder, 240);

    // The layers sit under the root canvas in their order; the dialogs on the Dialog layer.
    const SceneObject* canvas = fresh.engine.scene().Find("Canvas");
    for (const auto& [type, name] :
         {std::pair{LayerType::Panel, "Panel"}, std::pair{LayerType::Dialog, "Dialog"},
          std::pair{LayerType::Tips, "Tips"}, std::pair{LayerType::Notice, "Notice"}}) {
        const SceneObject* layer = layers.Layer(type);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->name(), name);
        EXPECT_EQ(layer->parent(), canvas);
        EXPECT_EQ(OrderOf(*layer), static_cast<int>(type));
    }
    EXPECT_EQ(a->gameObject().parent(), layers.Layer(LayerType::Dialog));
    // The template is drawn above the mask, and the mask covers the whole canvas.
    EXPECT_EQ(a->gameObject().GetChild(1), a->skin());
    EXPECT_EQ(a->Mask()->GetComponent<platform::RectTransform>()->size(), (platform::Vec2{720, 1280}));
    EXPECT_EQ(a->skin()->GetComponent<platform::RectTransform>()->size(), (platform::Vec2{720, 1280}));

    // Closing gives back 10, not the 20 that opening took: 240 becomes 230. Closing A then empties
    // the list, which resets the counter to 0 instead of leaving 220.
    b->Close();
    EXPECT_EQ(layers.lastSortingOrder, 230);
    a->Close();
    EXPECT_EQ(layers.lastSortingOrder, 0);
    EXPECT_TRUE(mgr.dialogs().empty());
    // Both dialogs are Normal, so all six callbacks arrive without a single engine step.
    EXPECT_EQ(*calls,
              (std::vector<std::string>{"OnShowing:DialogA", "OnShowed:DialogA", "OnShowing:DialogB",
                                        "OnShowed:DialogB", "OnHideDone:DialogB", "OnHideDone:DialogA"}));
}

TEST_F(DialogMgrTest, TheCounterIsNotResetWhileAnotherCloseAnimationRuns) {
    Register("DialogA", DialogShowStyle::FromTop);
    Register("DialogB", DialogShowStyle::FromTop);
    FixtureDialog* a = Show("DialogA");
    FixtureDialog* b = Show("DialogB");
    // A raw pointer cannot tell that its object is gone; the Ref turns false then, which the last
    // line relies on.
    const platform::Ref<FixtureDialog> aRef(a);
    // Longer than the 0.3 s tween, so both dialogs are fully open before the first Close.
    fresh.engine.StepSeconds(0.5);
    a->Close();
    a->Close();
    // 240 - 10 = 230. If the second Close counted as well, this would be 220.
    EXPECT_EQ(layers.lastSortingOrder, 230) << "a second close while closing changes nothing";
    b->Close();
    // B's close takes another 10. The reset to 0 waits, because A and B stay in dialogs() until
    // their animations end.
    EXPECT_EQ(layers.lastSortingOrder, 220) << "A still counts while its animation runs";
    fresh.engine.StepSeconds(0.5);
    EXPECT_TRUE(mgr.dialogs().empty());
    EXPECT_FALSE(aRef);
}

TEST_F(DialogMgrTest, ANoticeDialogSortsOnTheNoticeLayerAndItsUiSortingLayer) {
    DialogMgr::Instance().RegisterDialog("DialogNotice", [](SceneObject& object) -> DialogBase* {
        auto* dialog = object.AddComponent<FixtureDialog>();
        // The layer is set inside the creator, so it is known before the manager picks a parent
        // and a sorting order.
        dialog->layerType(LayerType::Notice);
        return dialog;
    });
    DialogBase* notice = mgr.ShowDialog("DialogNotice", {});
    EXPECT_EQ(notice->gameObject().parent(), layers.Layer(LayerType::Notice));
    // Unlike on the Dialog layer, this order does not come from the counter, which the check below
    // still finds at 0.
    EXPECT_EQ(OrderOf(notice->gameObject()), 1000);
    EXPECT_EQ(OrderOf(*notice->Mask()), 999);
    EXPECT_EQ(notice->gameObject().GetComponent<Canvas>()->sortingLayerName(), "UI");
    EXPECT_EQ(layers.lastSortingOrder, 0) << "only the Dialog layer stacks";

    mgr.ShowDialog("DialogNotice", {});
    EXPECT_EQ(notice->gameObject().parent(), layers.Layer(LayerType::Dialog))
        << "a re-show uses the Dialog layer";
}

// Every style opens and closes in its time: a Normal one at once, the others after their tweens
// (0.3 s by default; the fixture animator's clips take 0.5 s).
TEST_F(DialogMgrTest, EveryShowStyleOpensAndClosesInItsTime) {
    for (int value = 0; value < kDialogShowStyleCount; ++value) {
        const auto style = static_cast<DialogShowStyle>(value);
        const std::string name = "Dialog" + std::to_string(value);
        SCOPED_TRACE(name);
        Register(name, style);
        // The counts below rely on an empty list: 1 means just OnShowing has run, 2 means OnShowed
        // has too.
        calls->clear();
        FixtureDialog* dialog = Show(name);
        ASSERT_NE(dialog, nullptr);
        if (style == DialogShowStyle::Custom) {
            // The fixture template has no animator: shown as Normal, and said so.
            EXPECT_TRUE(log.Contains("Custom style needs an active animator"));
        }
        const bool instant = style == DialogShowStyle::Normal || style == DialogShowStyle::Custom;
        EXPECT_EQ(calls->size(), instant ? 2u : 1u);
        // 0.2 s falls inside the 0.3 s tween and the second step, at 0.4 s, past its end. A
        // changed default duration has to keep these two on either side.
        fresh.engine.StepSeconds(0.2);
        EXPECT_EQ(calls->size(), instant ? 2u : 1u) << "still opening";
        fresh.engine.StepSeconds(0.2);
        ASSERT_EQ(calls->size(), 2u);
        EXPECT_EQ(calls->back(), "OnShowed:" + name);
        // Whatever a style animates has to finish at rest: full scale, centred and opaque. A
        // leftover offset would show as a misplaced dialog.
        const platform::Transform& root = dialog->skin()->transform();
        EXPECT_EQ(root.localScale(), platform::Vec3::One());
        EXPECT_NEAR(root.localPosition().x, 0, 1e-3);
        EXPECT_NEAR(root.localPosition().y, 0, 1e-3);
        // Not every dialog needs a CanvasGroup, so a missing one is accepted.
        if (const auto* group = dialog->skin()->GetComponent<platform::CanvasGroup>()) {
            EXPECT_EQ(group->alpha(), 1);
        }

        dialog->Close();
        // Instant styles are gone when Close returns, so `dialog` must not be used from here on;
        // the name is enough for the remaining checks.
        EXPECT_EQ(mgr.isShowDialog(name), !instant);
        fresh.engine.StepSeconds(0.2);
        EXPECT_EQ(mgr.isShowDialog(name), !instant) << "still closing";
        fresh.engine.StepSeconds(0.2);
        EXPECT_FALSE(mgr.isShowDialog(name));
        EXPECT_EQ(calls->back(), "OnHideDone:" + name);
    }
    // All styles ran one after the other on the same counter, so one that failed to give its share
    // back would leave it above 0.
    EXPECT_EQ(layers.lastSortingOrder, 0);
}

// Custom plays the "show" and "hide" clips of the animator under "DialogGroup".
class AnimatedDialog : public FixtureDialog {
  public:
    // The base version runs first, then the animator is hung under the skin. Both clips must exist
    // before the style asks for them by name.
    void OnInitSkin() override {
        FixtureDialog::OnInitSkin();
        auto* animator = skin()->CreateChild("DialogGroup")->AddComponent<platform::Animator>();
        animator->AddState({"show", 0.5f, 1, false, ""});
        animator->AddState({"hide", 0.5f, 1, false, ""});
    }
};

TEST_F(DialogMgrTest, CustomWaitsForTheAnimatorsClip) {
    mgr.RegisterDialog("DialogCustom", [this](SceneObject& object) -> DialogBase* {
        auto* dialog = object.AddComponent<AnimatedDialog>();
        dialog->calls = calls;
        // Custom is chosen in the creator, ahead of OnInitSkin adding the animator, so the style
        // cannot be checked against an animator at this point.
        dialog->showStyle(DialogShowStyle::Custom);
        return dialog;
    });
    DialogBase* dialog = mgr.ShowDialog("DialogCustom", {});
    const auto* animator = dialog->skin()->Find("DialogGroup")->GetComponent<platform::Animator>();
    // 0.3 s would be enough for a default tween but not for the 0.5 s clip, so OnShowing as the
    // last call proves that the clip's length is used.
    fresh.engine.StepSeconds(0.3);
    EXPECT_EQ(animator->currentStateName(), "show");
    EXPECT_EQ(calls->back(), "OnShowing:DialogCustom");
    fresh.engine.StepSeconds(0.3);
    EXPECT_EQ(calls->back(), "OnShowed:DialogCustom");

    dialog->Close();
    // Same split for closing: at 0.3 s the "hide" clip is still playing and the dialog is still
    // listed, at 0.6 s it is gone.
    fresh.engine.StepSeconds(0.3);
    EXPECT_EQ(animator->currentStateName(), "hide");
    EXPECT_TRUE(mgr.isShowDialog("DialogCustom"));
    fresh.engine.StepSeconds(0.3);
    EXPECT_FALSE(mgr.isShowDialog("DialogCustom"));
}

TEST_F(DialogMgrTest, TheMaskClosesOnceOnATapAndTakesNoMoreClicks) {
    // An animated style keeps the dialog alive while it closes. It has to outlast all three taps,
    // since `closes` is read after the last one.
    Register("DialogA", DialogShowStyle::FromTop);
    FixtureDialog* dialog = Show("DialogA");
    fresh.engine.StepSeconds(0.5);
    // Below the dialog's box: only the mask is there.
    script->Tap({360, 100});
    // A scripted tap takes effect as frames run, so each one is followed by two before anything is
    // checked.
    fresh.engine.StepFrames(2);
    fresh.engine.StepSeconds(0.1);  // a fast second tap
    script->Tap({360, 100});
    fresh.engine.StepFrames(2);
    EXPECT_EQ(dialog->closes, 1);
    EXPECT_TRUE(dialog->isClose);
    // Without this reset the click guard could swallow the third tap, and the test would pass even
    // if the mask still took clicks.
    MyUtilities::mLastClickTime = 0;  // the guard lets the next tap through
    script->Tap({360, 100});
    fresh.engine.StepFrames(2);
    EXPECT_EQ(dialog->closes, 1) << "the mask takes one accepted tap";
    fresh.engine.StepSeconds(0.5);
    EXPECT_FALSE(mgr.isShowDialog("DialogA"));
}

TEST_F(DialogMgrTest, AMaskOfAlphaZeroLetsTouchesThrough) {
    const auto hitAt = [this](platform::Vec2 point) {
        // The hit may be null where nothing lies under the point; an empty name stands for that.
        SceneObject* hit = events->Raycast(point).gameObject.Get();
        return hit ? hit->name() : std::string();
    };
    SceneObject* below = SceneObject::Create("Below", fresh.engine.scene().Find("Canvas"));
    // As large as the 720 x 1280 canvas, so any touch that gets past a dialog and its mask lands
    // here.
    below->AddComponent<platform::RectTransform>()->SetSizeDelta({720, 1280});
    below->AddComponent<platform::Image>();
    Register("DialogDark");
    mgr.RegisterDialog("DialogClear", [](SceneObject& object) -> DialogBase* {
        auto* dialog = object.AddComponent<FixtureDialog>();
        // Alpha 0 does not remove the mask: it is still there with its Image, but raycasts pass
        // it.
        dialog->alpha(0);
        return dialog;
    });

    DialogBase* clear = mgr.ShowDialog("DialogClear", {});
    EXPECT_EQ(clear->Mask()->GetComponent<platform::Image>()->color().a, 0);
    EXPECT_EQ(hitAt({360, 100}), "Below");
    // The centre of the canvas, inside the dialog's box; the earlier point at height 100 lies
    // below the box.
    EXPECT_EQ(hitAt({360, 640}), "Bg") << "the dialog itself still takes touches";
    // Opened while the clear dialog is still up, so the same point now meets the new mask on top
    // instead of "Below".
    mgr.ShowDialog("DialogDark", {});
    EXPECT_EQ(hitAt({360, 100}), "DialogMask");
}

TEST_F(DialogMgrTest, TheBackKeyGoesToTheLatestDialogThatIsNotClosing) {
    // False means that no dialog took the key, leaving it to the caller.
    EXPECT_FALSE(mgr.EscapeEvent());
    // An animated style is needed: a Normal dialog would vanish on closing, and there would be no
    // closing one to pass over.
    for (const char* name : {"DialogA", "DialogB", "DialogC", "DialogD"})
        Register(name, DialogShowStyle::FromLeft);
    Show("DialogA");
    Show("DialogB");
    FixtureDialog* c = Show("DialogC");
    // No time has passed since Show, so B starts closing while its opening animation is still
    // running.
    mgr.HideDialog("DialogB");
    FixtureDialog* d = Show("DialogD");
    // The fixture dialog answers the key by closing, so D is marked as closing when the next press
    // arrives.
    EXPECT_TRUE(mgr.EscapeEvent());
    EXPECT_EQ(d->escapes, 1);
    EXPECT_TRUE(mgr.EscapeEvent()) << "D is still closing: C gets it";
    EXPECT_EQ(d->escapes, 1);
    EXPECT_EQ(c->escapes, 1);
    // 220, 240, 260 opening A to C; 250 closing B; 270 opening D; 260 and 250 closing D and C.
    EXPECT_EQ(layers.lastSortingOrder, 250);
    fresh.engine.StepSeconds(0.5);
    // B, C and D finish closing in the same half second. A was neither hidden nor reached by the
    // two presses.
    EXPECT_EQ(Names(), std::vector<std::string>{"DialogA"});
}

TEST_F(DialogMgrTest, AReShowMovesTheDialogToTheTopWithOneObjectAndMask) {
    Register("DialogA");
    Register("DialogB");
    FixtureDialog* a = Show("DialogA");
    FixtureDialog* b = Show("DialogB");
    // Drops the callbacks of the first showing, so the list at the end holds those of the re-show
    // alone.
    calls->clear();
    EXPECT_EQ(mgr.ShowDialog("DialogA", {std::any(7)}), a);
    EXPECT_TRUE(log.Contains("面板已打开(string)>>>>DialogA(string)"));
    // The move to the end also decides who gets the back key, as that goes to the latest dialog.
    EXPECT_EQ(Names(), (std::vector<std::string>{"DialogB", "DialogA"}));
    EXPECT_EQ(mgr.current(), a);
    // The new arguments replace those of the first showing, although the object is the same.
    EXPECT_EQ(std::any_cast<int>(a->dialogArgs().at(0)), 7);
    EXPECT_EQ(a->gameObject().childCount(), 2u) << "one mask and one template";
    EXPECT_EQ(layers.Layer(LayerType::Dialog)->childCount(), 2u) << "one object per dialog";
    // Compared with B instead of fixed numbers: what counts is that A, once below B, is now above
    // it, mask included.
    EXPECT_GT(OrderOf(a->gameObject()), OrderOf(b->gameObject()));
    EXPECT_GT(OrderOf(*a->Mask()), OrderOf(b->gameObject())) << "its mask covers B";
    EXPECT_TRUE(a->gameObject().activeSelf()) << "a Normal re-show completes at once";
    EXPECT_EQ(*calls, (std::vector<std::string>{"OnShowing:DialogA", "OnShowed:DialogA"}));
}

TEST_F(DialogMgrTest, AnAnimatedReShowIsActiveOnceItsAnimationEnds) {
    Register("DialogA", DialogShowStyle::CenterToBigAlpha);
    FixtureDialog* a = Show("DialogA");
    fresh.engine.StepSeconds(0.5);
    Show("DialogA");
    // The object is inactive while the re-show animation runs, so the animation must not depend on
    // its object being active to reach its end.
    EXPECT_FALSE(a->gameObject().activeSelf());
    fresh.engine.StepSeconds(0.5);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(calls->back(), "OnShowed:DialogA");
}

TEST_F(DialogMgrTest, ShowingAClosingDialogOpensAFreshOne) {
    Register("DialogA", DialogShowStyle::FromDown);
    FixtureDialog* first = Show("DialogA");
    fresh.engine.StepSeconds(0.5);
    first->Close();
    // Taken while the first dialog is still alive, so it can report the removal after Show.
    const platform::Ref<FixtureDialog> old(first);
    FixtureDialog* second = Show("DialogA");
    // There is no engine step in between: the removal happens inside the second Show call.
    EXPECT_FALSE(old) << "the closing one was removed";
    ASSERT_NE(second, nullptr);
    // The same value as for a first dialog: the removed one leaves no share behind in the counter.
    EXPECT_EQ(layers.lastSortingOrder, 220);
    // Both dialogs have the same name, so the old close animation must not carry on and take the
    // new one down when its time is up.
    fresh.engine.StepSeconds(0.5);
    EXPECT_TRUE(mgr.isShowDialog("DialogA"));
    EXPECT_EQ(calls->back(), "OnShowed:DialogA");
}

TEST_F(DialogMgrTest, ACachedDialogIsKeptInactiveAndShownAgain) {
    mgr.RegisterDialog("DialogKept", [](SceneObject& object) -> DialogBase* {
        auto* dialog = object.AddComponent<FixtureDialog>();
        dialog->cache(true);
        return dialog;
    });
    DialogBase* kept = mgr.ShowDialog("DialogKept", {});
    kept->Close();
    // For a cached dialog this means "kept", not "visible": the entry stays in dialogs() while its
    // object is inactive.
    EXPECT_TRUE(mgr.isShowDialog("DialogKept"));
    EXPECT_FALSE(kept->gameObject().activeSelf());
    EXPECT_EQ(mgr.ShowDialog("DialogKept", {}), kept);
    EXPECT_TRUE(kept->gameObject().activeSelf());
    // A closing mark left over from Close would make the back key pass over a dialog that is open
    // again.
    EXPECT_FALSE(mgr.IsClosing("DialogKept"));
}

TEST_F(DialogMgrTest, NamesThatCannotOpenOrCloseAreLogged) {
    // No class is registered under this name in the test, so the lookup fails before any object is
    // made.
    EXPECT_EQ(mgr.ShowDialog(DialogName::DialogStore, {}), nullptr);
    EXPECT_TRUE(log.Contains("no dialog class is named \"DialogStore\""));
    mgr.HideDialog(DialogName::DialogWin);
    EXPECT_TRUE(log.Contains("关闭的 DialogWin 面板不存在!"));
    // Destroying a name that is not open is harmless and leaves the list empty.
    mgr.DestroyDialog("DialogWin");
    EXPECT_TRUE(mgr.dialogs().empty());

    // Here the class exists but its template does not. The half-made dialog must not stay listed,
    // or later shows would treat it as open.
    mgr.RegisterDialog("DialogGone",
                       [](SceneObject& object) -> DialogBase* { return object.AddComponent<DialogBase>(); });
    EXPECT_EQ(mgr.ShowDialog("DialogGone", {}), nullptr) << "no template \"Dialog/DialogGone\"";
    EXPECT_FALSE(mgr.isShowDialog("DialogGone"));
}

TEST_F(DialogMgrTest, WithoutRootCanvasTheLayersAreMadeAtTheSceneRoot) {
    platform::Destroy(fresh.engine.scene().Find("Canvas"));
    // The step completes the destruction, so the first Show finds no canvas to put the layers
    // under.
    fresh.engine.Step();
    Register("DialogA");
    ASSERT_NE(Show("DialogA"), nullptr);
    // Missing the canvas is reported once for the whole set-up, and the dialog still opens.
    EXPECT_EQ(CountLogged("场景中不存在Canvas ,请创建！"), 1);
    EXPECT_EQ(layers.Layer(LayerType::Dialog)->parent(), nullptr);
}

TEST(DialogNameTest, EveryValueHasItsName) {
    EXPECT_EQ(ToString(DialogName::None), "None");
    EXPECT_EQ(ToString(DialogName::DialogStore), "DialogStore");
    EXPECT_EQ(ToString(DialogName::DialogShop), "DialogShop");
    // The numbers are pinned as well as the names, so inserting a value in the middle of the enum
    // fails here.
    EXPECT_EQ(static_cast<int>(DialogName::DialogShop), 52);
    EXPECT_EQ(static_cast<int>(DialogName::DialogWin), 30);
    // A number without a name gives an empty string instead of failing.
    EXPECT_EQ(ToString(static_cast<DialogName>(53)), "");
}

}  // namespace
