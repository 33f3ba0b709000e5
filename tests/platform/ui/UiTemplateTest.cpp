/*
 * Checks that JSON templates become live component trees. A template is read into a detached
 * object, copied under a canvas with Instantiate, and dumped as text, which shows parsing, layout
 * and references in one comparison. Component types have to be registered before reading. Bad
 * input takes two paths: an unknown enum name fails the whole read with an error text, while a
 * missing sprite is only logged and the object is still made.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/data/TemplateReader.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/Button.h"
#include "platform/ui/SceneDump.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiComponents.h"
#include "tests/platform/ui/UiFixture.h"

using namespace uitest;

namespace {

// Keys in an awkward order on purpose: the anchored position comes before the anchors it is
// measured from, and the toggle names its mark before the mark exists.
constexpr const char* kSettings = R"({"name": "DialogSetting", "components": [
  {"type": "RectTransform", "sizeDelta": [600, 400]},
  {"type": "Image", "sprite": "Atlas/Demo#panel", "color": [1, 1, 1, 0.5]}],
 "children": [
  {"name": "Title", "components": [
    {"type": "RectTransform", "anchoredPosition": [0, -40], "anchorMin": [0, 1], "anchorMax": [1, 1],
     "pivot": [0.5, 1], "sizeDelta": [-40, 60]},
    {"type": "Text", "text": "Settings\nand more", "fontSize": 36, "alignment": "MiddleCenter"}]},
  {"name": "Btn_Sound", "components": [
    {"type": "Toggle", "graphic": "Btn_Sound/Mark", "isOn": false},
    {"type": "RectTransform", "sizeDelta": [100, 100], "anchoredPosition": [-100, 0]},
    {"type": "Image"}],
   "children": [{"name": "Mark", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "Atlas/Demo#star"}]}]},
  {"name": "Btn_Close", "active": true, "components": [
    {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [80, 80], "anchoredPosition": [-40, -40]},
    {"type": "Image", "imageType": "Filled", "fillMethod": "Radial360", "fillAmount": 0.25},
    {"type": "Button", "interactable": false}]}]})";

TEST(UiTemplateTest, ATemplateReadsIntoComponentsAndDumpsAsLaidOut) {
    RegisterUiComponents();
    std::string error;
    const auto dialog = ReadTemplateText(kSettings, &error);
    ASSERT_NE(dialog, nullptr) << error;
    UiScene ui;
    SceneObject* copy = Instantiate(*dialog, ui.canvas);
    // Sets the name explicitly, so the dump does not depend on what Instantiate calls a copy.
    copy->SetName("DialogSetting");
    // Brackets hold the left and bottom edges, then the size. The 600 x 400 dialog centred on
    // (360, 640) starts at (60, 440). Title is 600 - 40 = 560 wide and hangs 40 below the top at
    // 840, so its bottom is 800 - 60 = 740. Mark gives no rectangle fields and gets 100 x 100 at
    // its parent's centre. An alpha of 0.5 shows as 80 in hex.
    EXPECT_EQ(DumpTree(*copy),
              "DialogSetting [60,440 600x400] image=panel #FFFFFF80\n"
              "  Title [80,740 560x60] text=\"Settings\\nand more\" size=36\n"
              "  Btn_Sound [210,590 100x100] toggle=off image=none #FFFFFFFF\n"
              "    Mark [210,590 100x100] image=star #FFFFFFFF\n"
              "  Btn_Close [580,760 80x80] image=none #FFFFFFFF fill=0.25 button(disabled)\n");
    auto* toggle = copy->Find("Btn_Sound")->GetComponent<Toggle>();
    // The graphic must be the Mark under this copy, not the one in the template it was copied
    // from.
    EXPECT_TRUE(toggle->graphic() && &toggle->graphic()->gameObject() == copy->Find("Btn_Sound/Mark"))
        << "a reference follows the copy";
}

TEST(UiTemplateTest, ABadFieldValueNamesTheObjectAndTheField) {
    RegisterUiComponents();
    std::string error;
    const auto broken = ReadTemplateText(
        R"({"name": "T", "components": [{"type": "RectTransform"}, {"type": "Text", "alignment": "Sideways"}]})",
        &error);
    EXPECT_EQ(broken, nullptr);
    EXPECT_NE(error.find("alignment"), std::string::npos) << error;
    EXPECT_NE(error.find("MiddleCenter"), std::string::npos) << "the message lists the names: " << error;

    // Starts capturing before the read, since the missing sprite is reported through the log and
    // not through a null result.
    LogCapture log;
    const auto missing = ReadTemplateText(
        R"({"name": "T", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "Atlas/Demo#nothing"}]})",
        &error);
    ASSERT_NE(missing, nullptr) << "a missing sprite leaves the image blank";
    EXPECT_EQ(missing->GetComponent<Image>()->sprite(), nullptr);
    EXPECT_TRUE(log.Contains("nothing"));
}

TEST(UiTemplateTest, TheDemoPanelHasItsButtonAndGreeting) {
    RegisterUiComponents();
    // Loads the panel without an engine or canvas, so only its structure is checked. Paths given
    // to Find start below the loaded root.
    const auto panel = Resources().LoadTemplate("Panel/DemoPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->Find("Panel/Btn_Change")->GetComponent<Button>(), nullptr);
    EXPECT_NE(panel->Find("Panel/Greeting")->GetComponent<Text>(), nullptr);
}

}  // namespace
