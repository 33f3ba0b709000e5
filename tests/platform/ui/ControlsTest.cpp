/*
 * Plays scripted pointer and keyboard input into small canvases and checks how buttons, toggles,
 * sliders and input fields respond. Each test builds the control from boxes, links the graphic,
 * fill or text it drives, and queues input on `ui.script`. The input takes effect only as the
 * engine runs, through Play or single steps, so checks on it come afterwards. Listeners collect
 * notifications in locals, which shows both their number and their order.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiFixture.h"

using namespace uitest;

namespace {

TEST(ControlsTest, AButtonClicksOnlyWhileInteractable) {
    UiScene ui;
    SceneObject* object = UiScene::Box("Btn_Play", ui.canvas, {0, 0}, {200, 100});
    auto* button = object->AddComponent<Button>();
    button->SetTargetGraphic(object->GetComponent<Image>());
    int clicks = 0;
    button->onClick.AddListener(platform::kUnbound, [&] { ++clicks; });

    // Pressed without a release, so that the pressed tint can be seen before the click happens.
    ui.script->Press(kCentre);
    ui.engine.Step();
    ui.engine.Step();  // tints follow before the frame is drawn
    EXPECT_EQ(object->GetComponent<Image>()->tint(), button->colors().pressedColor);
    ui.script->Release();
    ui.Play();
    EXPECT_EQ(clicks, 1);
    // The pointer still rests on the button after the release, so it shows the highlighted colour.
    EXPECT_EQ(object->GetComponent<Image>()->tint(), button->colors().highlightedColor);

    ui.script->Tap(kCentre, PointerButton::Right);
    button->SetInteractable(false);
    ui.script->Tap(kCentre);
    ui.Play();
    EXPECT_EQ(clicks, 1) << "neither a right click nor a disabled button clicks";
    EXPECT_EQ(object->GetComponent<Image>()->tint(), button->colors().disabledColor);

    // Enabled again first, so that only the group can be what stops the next click.
    button->SetInteractable(true);
    ui.canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
    ui.script->Tap(kCentre);
    ui.Play();
    EXPECT_EQ(clicks, 1) << "a group above that is not interactable locks it";
}

TEST(ControlsTest, AToggleFlipsOnClickAndShowsItsMark) {
    UiScene ui;
    SceneObject* object = UiScene::Box("Sound", ui.canvas, {0, 0}, {100, 100});
    SceneObject* mark = UiScene::Box("Checkmark", object, {0, 0}, {50, 50});
    auto* toggle = object->AddComponent<Toggle>();
    toggle->SetGraphic(mark->GetComponent<Image>());
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener(platform::kUnbound, [&](bool on) { changes.push_back(on); });
    ui.script->Tap(kCentre);
    ui.Play();
    EXPECT_FALSE(toggle->isOn());
    // The mark is hidden through the alpha of its tint; its object is not switched off by the
    // test.
    EXPECT_EQ(mark->GetComponent<Image>()->tint().a, 0);
    toggle->SetIsOn(true);
    // The repeated call changes nothing and must not notify, which is why `changes` ends with a
    // single `true`.
    toggle->SetIsOn(true);
    ui.engine.Step();
    EXPECT_EQ(mark->GetComponent<Image>()->tint().a, 1);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST(ControlsTest, ASliderTakesTheValueWherePressedAndStretchesItsFill) {
    UiScene ui;
    SceneObject* object = UiScene::Box("Slider", ui.canvas, {0, 0}, {400, 40}, false);
    SceneObject* area = UiScene::Box("FillArea", object, {0, 0}, {400, 40}, false);
    SceneObject* fill = UiScene::Box("Fill", area, {0, 0}, {0, 0});
    auto* slider = object->AddComponent<Slider>();
    slider->SetFillRect(fill->GetComponent<RectTransform>());
    slider->SetValueWithoutNotify(30);  // kept until the range is set
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);
    EXPECT_EQ(slider->value(), 30);
    // The bar spans -200 to 200 around the centre, so the drag ends at (100.4 + 200) / 400 =
    // 0.751, or 75.1, which rounds to 75. The fill follows the rounded value: its anchor is 0.75,
    // not 0.751.
    ui.script->Drag(kCentre + Vec2{-100, 0}, kCentre + Vec2{100.4f, 0}, 2);
    ui.Play();
    EXPECT_EQ(slider->value(), 75) << "three quarters along, whole numbers";
    EXPECT_EQ(fill->GetComponent<RectTransform>()->anchorMax(), (Vec2{0.75f, 1}));
}

TEST(ControlsTest, AnInputFieldEditsWhileFocusedAndEndsOnReturnOrAPressElsewhere) {
    UiScene ui;
    SceneObject* object = UiScene::Box("Name", ui.canvas, {0, 0}, {300, 60});
    SceneObject* shown = UiScene::Box("Text", object, {0, 0}, {300, 60}, false);
    auto* field = object->AddComponent<InputField>();
    field->SetTextComponent(shown->AddComponent<Text>());
    field->SetCharacterLimit(5);
    std::vector<std::string> ended;
    field->onEndEdit.AddListener(platform::kUnbound, [&](const std::string& text) { ended.push_back(text); });

    ui.script->Tap(kCentre);
    // Six characters against a limit of five: the "!" is dropped. The é takes two bytes in UTF-8
    // but counts as one character.
    ui.script->Type("héllo!");
    ui.script->KeyPress(Key::Backspace);
    ui.Play();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "héll") << "cut at five characters, then one removed";
    // The caret belongs to the displayed text only; the field's own text stays without it.
    EXPECT_EQ(shown->GetComponent<Text>()->text(), "héll|");
    ui.script->KeyPress(Key::Return);
    ui.Play();
    EXPECT_FALSE(field->isFocused());

    ui.script->Tap(kCentre);
    ui.script->Tap(kCentre + Vec2{0, 400});
    ui.Play();
    EXPECT_FALSE(field->isFocused()) << "a press elsewhere ends the edit";
    // One entry for Return and one for the press elsewhere: the second edit is reported although
    // it changed no text.
    EXPECT_EQ(ended, (std::vector<std::string>{"héll", "héll"}));
}

}  // namespace
