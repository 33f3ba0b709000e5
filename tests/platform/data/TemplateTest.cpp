/*
 * Follows a template from JSON text to live objects: reading it into a SceneObject tree, caching
 * that tree by path, and copying it with Instantiate. The cached tree is const, stays outside the
 * scene and runs no Awake; an instance has its own objects, and its references lead to its own
 * parts. The fault tests skip the files and pass text to ReadTemplateText, where null and a
 * message in `error` mean failure. UseAssets has to come before any template that names Tint or
 * Marker, because component types are looked up in the registry.
 */
#include <gtest/gtest.h>

#include "FixtureAssets.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/data/TemplateReader.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Instantiate.h"

using namespace platform;
using fixture::Marker;
using fixture::Tint;

namespace {

TEST(TemplateTest, LoadsTheTreeWithFlagsPosesComponentsAndReferences) {
    const fixture::UseAssets assets;
    const std::shared_ptr<const SceneObject> dialog = Resources().LoadTemplate("Dialog/DialogTest");
    ASSERT_NE(dialog, nullptr);

    EXPECT_EQ(dialog->name(), "DialogTest");
    EXPECT_EQ(dialog->layer(), 5);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_FALSE(dialog->activeInHierarchy()) << "a template stays outside the scene";
    EXPECT_EQ(dialog->transform().localPosition(), (Vec3{0, 10, 0}));
    EXPECT_EQ(dialog->transform().localScale(), Vec3::One()) << "a pose left out is the identity";
    ASSERT_EQ(dialog->childCount(), 2u);

    const SceneObject* panel = dialog->GetChild(0);
    EXPECT_EQ(panel->name(), "Panel");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->tag(), "Finish");
    EXPECT_EQ(panel->transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(panel->transform().localEulerAngles(), (Vec3{0, 0, 90}));
    EXPECT_EQ(panel->transform().localScale(), (Vec3{2, 2, 1}));
    // The path starts below the root and leaves out the root's own name; inactive objects on the
    // way, such as Panel, are searched too.
    const SceneObject* button = dialog->Find("Panel/Btn_Ok");
    ASSERT_NE(button, nullptr);
    // This is the button's own flag, which the inactive Panel above it does not change.
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(button->tag(), "Untagged");
    EXPECT_NE(button->GetComponent<Marker>(), nullptr);
    const SceneObject* title = dialog->GetChild(1);
    EXPECT_EQ(title->name(), "Title");

    const Tint* rootTint = dialog->GetComponent<Tint>();
    ASSERT_NE(rootTint, nullptr);
    EXPECT_EQ(rootTint->hue, 3);
    EXPECT_EQ(rootTint->label, "root");
    EXPECT_EQ(rootTint->color, (Color{1, 0, 0, 1})) << "alpha defaults to 1";
    EXPECT_EQ(rootTint->size, (Vec2{200, 80}));
    EXPECT_EQ(rootTint->steps, (std::vector<int>{1, 2, 3})) << "a list is appended to the default";
    EXPECT_EQ(rootTint->awakes, 0) << "loading runs no hooks";
    const Tint* buttonTint = button->GetComponent<Tint>();
    EXPECT_EQ(buttonTint->hue, 7) << "field keys match in any letter case";
    EXPECT_EQ(title->GetComponent<Tint>()->color, (Color{0, 0, 1, 0.5f}));

    // The root's component names an object further down the tree, so its path can be resolved only
    // once that object exists.
    EXPECT_TRUE(rootTint->target.Is(button));
    EXPECT_TRUE(rootTint->buddy.Is(buttonTint)) << "a component reference takes the object's component";
    EXPECT_TRUE(title->GetComponent<Tint>()->buddy.Is(buttonTint)) << "references may point at later objects";
    EXPECT_TRUE(buttonTint->target.Is(dialog.get())) << "an empty path is the root";
    ASSERT_EQ(buttonTint->marks.size(), 2u);
    EXPECT_TRUE(buttonTint->marks[0].Is(panel));
    EXPECT_TRUE(buttonTint->marks[1].Is(title));
    EXPECT_FALSE(title->GetComponent<Tint>()->target) << "a reference left out stays empty";
}

TEST(TemplateTest, InstancesCopyTheTreeAndFollowTheirReferences) {
    const fixture::UseAssets assets;
    Engine engine;
    const std::shared_ptr<const SceneObject> dialog = Resources().LoadTemplate("Dialog/DialogTest");
    ASSERT_NE(dialog, nullptr);
    SceneObject* parent = SceneObject::Create("Layer");

    SceneObject* copy = Instantiate(*dialog, parent);
    EXPECT_EQ(copy->name(), "DialogTest(Clone)");
    EXPECT_EQ(copy->layer(), 5);
    SceneObject* button = copy->Find("Panel/Btn_Ok");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(copy->Find("Panel")->activeSelf());
    auto* rootTint = copy->GetComponent<Tint>();
    auto* buttonTint = button->GetComponent<Tint>();
    ASSERT_NE(buttonTint, nullptr);
    EXPECT_NE(button->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(rootTint->hue, 3);
    EXPECT_EQ(rootTint->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rootTint->awakes, 1) << "the instance wakes in the scene";
    EXPECT_EQ(buttonTint->awakes, 0) << "under an inactive parent it does not";
    // References are moved over to the copy's own parts. Had they been copied as they were, the
    // instance would reach into the shared template and change it for every later copy.
    EXPECT_TRUE(rootTint->target.Is(button));
    EXPECT_TRUE(rootTint->buddy.Is(buttonTint));
    EXPECT_TRUE(buttonTint->target.Is(copy));
    EXPECT_TRUE(buttonTint->marks[1].Is(copy->Find("Title")));
    EXPECT_EQ(dialog->GetComponent<Tint>()->awakes, 0) << "the template itself stays asleep";

    EXPECT_NE(Instantiate(*dialog, parent), copy) << "every instance is a new tree";
    // The second instance was made only for the comparison above, but it stays under the parent as
    // well.
    EXPECT_EQ(parent->childCount(), 2u);
}

TEST(TemplateTest, TheCacheHandsOutOneTreeAndMissesAreLogged) {
    const fixture::UseAssets assets;
    EXPECT_EQ(Resources().LoadTemplate("Dialog/DialogTest"), Resources().LoadTemplate("Dialog/DialogTest"));

    LogCapture log;
    EXPECT_EQ(Resources().LoadTemplate("Dialog/Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("no template 'Dialog/Nowhere'"));
}

TEST(TemplateTest, AMalformedFileGivesNoneAndNamesTheFile) {
    const fixture::UseAssets assets;
    LogCapture log;
    EXPECT_EQ(Resources().LoadTemplate("Dialog/Broken"), nullptr);
    // The caller passed a name without extension; the message gives the real file, which is the
    // one to open and mend.
    EXPECT_TRUE(log.Contains("Dialog/Broken.json")) << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains("malformed"));
}

TEST(TemplateTest, FaultsInATemplateAreReportedWithTheirPlace) {
    const fixture::UseAssets assets;
    // Each text has one fault, and `message` is the telling part of the error. Where an object is
    // nested, the place is its path from the root, as in 'A/B'.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"name": "A", )", "malformed JSON"},
        {R"([{"name": "A"}])", "the root object: expected an object"},
        {R"({"active": true})", "the root object has no \"name\""},
        {R"({"name": "A", "children": [{"name": "B", "layer": "UI"}]})", "a child of 'A': field 'layer'"},
        {R"({"name": "A", "children": {"name": "B"}})", "object 'A': \"children\" must be a list"},
        {R"({"name": "A", "transform": {"localScale": [1, 1]}})",
         "field 'transform.localScale': expected an array of 3"},
        {R"({"name": "A", "components": [{"hue": 1}]})", "object 'A': a component needs a \"type\""},
        {R"({"name": "A", "components": [{"type": "Sprite"}]})", "unknown component type 'Sprite'"},
        {R"({"name": "A", "components": [{"type": "Tint", "hue": "red"}]})",
         "object 'A', component Tint: field 'hue': expected an integer"},
        {R"({"name": "A", "components": [{"type": "Tint", "color": [1, 1, 1, 1, 1]}]})", "3 or 4 numbers"},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Tint", "target": "C"}]}]})",
         "object 'A/B', component Tint: field 'target': no object at path 'C'"},
        {R"({"name": "A", "components": [{"type": "Tint", "buddy": "B"}], "children": [{"name": "B"}]})",
         "object 'B' has no component"},
        {R"({"name": "A", "components": [{"type": "Tint", "marks": ["", 3]}]})",
         "field 'marks[1]': expected an object path"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so a message from an earlier case cannot satisfy this one.
        std::string error;
        EXPECT_EQ(ReadTemplateText(c.text, &error), nullptr) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << "\n  gave: " << error;
    }
}

// `levels` objects, each the only child of the one before.
std::string NestedObjects(int levels) {
    // For 2 levels this gives {"name": "n", "children": [{"name": "n", "children": []}]}, so the
    // innermost object has an empty list.
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

std::string NestedArrays(int levels) {
    // For 2 levels this gives [[]].
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

TEST(TemplateTest, DeepNestingIsRefusedWithAMessageAndLongValuesAreQuotedShort) {
    const fixture::UseAssets assets;
    std::string error;
    // 64 is the deepest tree that is still accepted; the cases below begin one level above it.
    const std::unique_ptr<SceneObject> deepest = ReadTemplateText(NestedObjects(64), &error);
    ASSERT_NE(deepest, nullptr) << error;
    // Starts at 1 for the root and adds one for each step down, so it counts objects and not the
    // links between them.
    int levels = 1;
    for (const SceneObject* node = deepest.get(); node->childCount() > 0; node = node->GetChild(0)) ++levels;
    EXPECT_EQ(levels, 64);

    // Ends up as 501 ones in 1,003 characters, far more than the 80 that the error message quotes.
    std::string flat = "[1";
    for (int i = 0; i < 500; ++i) flat += ",1";
    flat += "]";
    // 65 levels is the first depth refused. 50,000 levels would use up the stack of a reader that
    // recursed without a limit, so those cases also show that reading stops early. Arrays have a
    // smaller limit of 8 levels when they are quoted in a message.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {NestedObjects(65), ": objects nest deeper than 64 levels"},
        {NestedObjects(50'000), ": objects nest deeper than 64 levels"},
        {R"({"name": "A", "components": [{"type": "Tint", "color": )" + NestedArrays(50'000) + "}]}",
         "object 'A', component Tint: field 'color': expected an array of 3 or 4 numbers, got array nested "
         "deeper than 8 levels"},
        {R"({"name": "A", "components": [)" + NestedArrays(50'000) + "]}",
         "object 'A': a component needs a \"type\" text, got array nested deeper than 8 levels"},
        {R"({"name": "A", "components": [{"type": "Tint", "size": )" + flat + "}]}",
         "field 'size': expected an array of 2 numbers, got " + flat.substr(0, 80) + "..."},
    };
    for (const auto& c : cases) {
        // This string lives across the cases, so the text of the previous one is removed first.
        error.clear();
        EXPECT_EQ(ReadTemplateText(c.text, &error), nullptr) << c.message;
        // The message must end right here, which a value quoted in full would not do. The cut to
        // 300 characters keeps the output short if the check fails.
        EXPECT_TRUE(error.ends_with(c.message)) << "gave: " << error.substr(0, 300);
    }
}

// Has the same kind of reference as Tint, but in a plain record that belongs to no object tree.
struct Holder {
    Ref<SceneObject> target;
    PLATFORM_JSON_FIELDS(target)
};

TEST(TemplateTest, ReferencesOutsideATemplateFailCleanly) {
    Holder holder;
    std::string error;
    // A path such as "A" is looked up from a template's root, and here there is none. Reading
    // fails with a message, so the reference does not quietly stay empty.
    EXPECT_FALSE(FromJsonText(R"({"target": "A"})", holder, &error));
    EXPECT_NE(error.find("read only inside a template"), std::string::npos) << error;
}

}  // namespace
