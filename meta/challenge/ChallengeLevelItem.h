#pragma once

#include <vector>

#include "framework/ui/DynamicLoad.h"
#include "platform/data/FieldCopyable.h"
#include "platform/render/ComponentFields.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class DialogDailyChallenge;
class LocalizationText;

namespace platform {
class Image;
}

// One stage of the challenge dialog: its image shows the stage's state, and a tap on it opens the
// level start dialog while it is the current stage.
class ChallengeLevelItem : public platform::FieldCopyable<ChallengeLevelItem, platform::Component> {
  public:
    static constexpr int kCurrent = 0, kAhead = 1, kCleared = 2;
    static constexpr int kUnset = -1;  // before the dialog gave it a state: taps do nothing

    int LevelId = 0;
    platform::Ref<platform::Image> Img_icon;
    std::vector<platform::SpritePtr> mStateSprite;  // by state: current, ahead, cleared
    int state = kUnset;
    platform::Ref<platform::Image> Img_Box;       // optional
    std::vector<platform::SpritePtr> mBoxSprite;  // 0 normal, 1 the current stage
    platform::Ref<DialogDailyChallenge> mDialogChallenge;
    platform::Ref<LocalizationText> Text_Stage;  // optional caption "Stage N"

    PLATFORM_JSON_FIELDS(mStateSprite, mBoxSprite)

    ChallengeLevelItem();
    ChallengeLevelItem(const ChallengeLevelItem& other);

    static constexpr int kStageCaptionText = 2946;

    void Init(DialogDailyChallenge& dialog, int stage);
    void RefreshUI(int newState);
    void OnClickItem();

  protected:
    void Awake() override;

  private:
    void MarkFields();

    DynamicLoad dynamicLoad;
};
