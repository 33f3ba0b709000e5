#pragma once

#include "platform/data/FieldCopyable.h"
#include "platform/render/ComponentFields.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

struct DailyRewardItem;

// One day cell of the daily reward dialog: the row's icon and amount (or chest name), and whether it
// is taken, offers the next video or is still to come. Its buttons are wired to the cell itself.
class DayItem : public platform::FieldCopyable<DayItem> {
  public:
    platform::Ref<platform::SceneObject> mReceive, mBtn_Eva, mNot, mCheck, mBox, mBtn_BoxInfo;
    platform::Ref<platform::Image> mIconBg;
    platform::Ref<platform::Text> mIconText;
    platform::Ref<platform::Toggle> mToggle;

    PLATFORM_JSON_FIELDS(mReceive, mBtn_Eva, mNot, mCheck, mIconBg, mBox, mIconText, mToggle, mBtn_BoxInfo)

    // Names the cell by its index, draws the row and its state.
    void Init(const DailyRewardItem& row, int index);
    // The state from the stored day index: taken up to it, the next video after it, the rest to come.
    void RefreshUI(int index);
    void OnClick(platform::Transform& clicked);

  private:
    void WireButton(const platform::Ref<platform::SceneObject>& button);
};
