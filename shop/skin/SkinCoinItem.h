#pragma once

#include <optional>

#include "data/tables/SkinBoxInfo.h"
#include "platform/data/FieldCopyable.h"
#include "platform/scene/Ref.h"

class LocalizationText;
namespace platform {
class SceneObject;
}

// One row of the coin-pack list: a free pack paid by a rewarded video (its label a text id) or a store
// pack (its label the product's amount, its price the store's text once the store knows it).
class SkinCoinItem : public platform::Copyable<SkinCoinItem> {
  public:
    platform::Ref<platform::SceneObject> mFree;
    platform::Ref<LocalizationText> mInfo;
    platform::Ref<LocalizationText> mTextBuy;
    bool isFree = false;
    std::optional<SkinBoxInfo> boxInfo;
    bool isSaveGold = false;

    // Row `index` (the SkinBoxInfo row of Id index + 1); `show`: the dialog shows the shortfall, and
    // then a free pack's coins are not saved here.
    void Init(int index, bool show);
    void OnClick();

  private:
    bool clickBound_ = false;
};
