/*
 * Checks the gallery's id list against the kind table, then walks the same list in the open
 * gallery and compares each id's label and bubble with what the factory can build. The B key
 * toggles: the first press hides the demo's canvas and shows the view, the second removes the view
 * and brings the canvas back. Cells are found by name, so the paths used here must match those the
 * gallery builds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "../board/bubble/BubbleFixture.h"
#include "app/BubbleGalleryDemo.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace {

struct BubbleGalleryDemoTest : ::testing::Test, BubbleFixture {
    platform::ScriptedInput* script = nullptr;
    platform::Input input{engine, MakeScript()};
    platform::SceneObject* demoCanvas = platform::SceneObject::Create("Canvas");
    BubbleGalleryDemo* gallery = BubbleGalleryDemo::Open();

    std::unique_ptr<platform::InputSource> MakeScript() {
        auto made = std::make_unique<platform::ScriptedInput>();
        // A borrowed pointer, taken before ownership moves to the input; it is good only while the
        // source lives.
        script = made.get();
        return made;
    }
    void PressB() {
        script->Type("b");
        engine.StepFrames(2);
    }
    platform::SceneObject* View() { return engine.scene().Find("BubbleGalleryView"); }
};

TEST_F(BubbleGalleryDemoTest, ListsEveryIdOfTheKindTableOnce) {
    // The ghost, 1-22, 31-41, six colours with cover codes 1-14, six props.
    const std::vector<int> ids = BubbleGalleryDemo::GalleryIds();
    // 1 + 22 + 11 + 84 + 6 = 124 ids. The size alone would miss a duplicate standing in for a lost
    // id, so the samples below are counted one by one.
    EXPECT_EQ(ids.size(), 1u + 22 + 11 + 6 * 14 + 6);
    for (int id : ids) EXPECT_TRUE(KindClassOf(id).has_value()) << id;
    for (int id : {-1, 7, 10, 22, 41, 101, 305, 108, 612, 414, 614, 1001, 1009})
        EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1) << id;
}

TEST_F(BubbleGalleryDemoTest, BKeyShowsOneLabelledCellPerIdAndGoesBack) {
    PressB();
    ASSERT_TRUE(gallery->shown());
    EXPECT_FALSE(demoCanvas->activeSelf()) << "the demo's canvas would cover the grid";
    platform::SceneObject* view = View();
    ASSERT_NE(view, nullptr);

    for (int id : BubbleGalleryDemo::GalleryIds()) {
        const std::string name = std::to_string(id);
        const auto* label = view->Find("Labels/Label_" + name);
        ASSERT_NE(label, nullptr) << id;
        EXPECT_EQ(label->GetComponent<platform::Text>()->text(), name);
        // Every id whose kind is built shows its bubble; the rest keep an empty cell.
        auto* object = view->Find("Bubbles/Bubble_" + name);
        const bool built = BubbleFactory::MakeKind(*KindClassOf(id)) != nullptr;
        // Fails both ways, on a missing bubble and on one shown for a kind the factory does not
        // make, and stops the test before a null object is read.
        ASSERT_EQ(object != nullptr, built) << id;
        if (!built) continue;
        Bubble* bubble = object->GetComponent<Bubble>();
        ASSERT_NE(bubble->component, nullptr) << id;
        if (id == -1) continue;  // the ghost shows nothing
        // The bomb blocker shows its effect, and the kinds without a body sprite are drawn by their
        // animation components; every other kind shows its body sprite.
        const auto* body = bubble->ShowingPart()->GetComponent<platform::SpriteRenderer>();
        const bool hasBody = bubble->component->_sprite != nullptr && id != 22;
        EXPECT_EQ(body->sprite() != nullptr, hasBody) << id;
        // Only special 1 to 11 must show a cover; 0 and values from 12 up are not checked here.
        if (bubble->special > 0 && bubble->special < 12) {
            EXPECT_TRUE(bubble->CoversBubble->activeSelf()) << id;
        }
    }

    PressB();
    EXPECT_FALSE(gallery->shown());
    EXPECT_EQ(View(), nullptr);
    EXPECT_TRUE(demoCanvas->activeSelf());
}

}  // namespace
