/*
 * Runs one stage button of the daily challenge. Awake binds the widgets and the click, Init gives
 * the item its dialog and stage number, and RefreshUI sets the state that decides both its
 * pictures and whether a click does anything.
 */
#include "meta/challenge/ChallengeLevelItem.h"

#include "framework/text/LocalizationText.h"
#include "framework/ui/ButtonEx.h"
#include "meta/DailyChallengeManager.h"
#include "meta/challenge/DialogDailyChallenge.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

ChallengeLevelItem::ChallengeLevelItem() {
    MarkFields();
}

// The binding marks are the class's, and the references are wired again on the copy.
ChallengeLevelItem::ChallengeLevelItem(const ChallengeLevelItem& other)
    : FieldCopyable(other), mStateSprite(other.mStateSprite), mBoxSprite(other.mBoxSprite) {
    MarkFields();
}

void ChallengeLevelItem::MarkFields() {
    dynamicLoad.Field(Img_Box, "Img_Box");
    dynamicLoad.Field(Text_Stage, "Text_Stage");
}

void ChallengeLevelItem::Awake() {
    Img_icon = GetComponent<platform::Image>();
    dynamicLoad.BindAll(gameObject(), true);
    auto* button = gameObject().GetOrAddComponent<ButtonEx>();
    button->onLeftClick = [this](platform::Transform&) { OnClickItem(); };
}

void ChallengeLevelItem::Init(DialogDailyChallenge& dialog, int stage) {
    mDialogChallenge = &dialog;
    LevelId = stage;
    // The caption is skipped while Text_Stage is unbound, so the binding in Awake has to come
    // first.
    if (Text_Stage) Text_Stage->SetText(kStageCaptionText, {stage});
}

void ChallengeLevelItem::RefreshUI(int newState) {
    state = newState;
    const bool known = state == kCurrent || state == kAhead || state == kCleared;
    // The state itself is the index into the three sprites, so their order must follow the state
    // values. An unknown state or a list of another size leaves the picture unchanged.
    if (known && mStateSprite.size() == 3 && Img_icon)
        Img_icon->SetSprite(mStateSprite[static_cast<size_t>(state)]);
    if (Img_Box && Img_Box->sprite() && mBoxSprite.size() >= 2)
        Img_Box->SetSprite(mBoxSprite[state == kCurrent ? 1 : 0]);
}

void ChallengeLevelItem::OnClickItem() {
    // Clicks on cleared stages and on those still ahead are ignored.
    if (state == kCurrent) DailyChallengeManager::Instance().OpenStartDialog();
}
