#pragma once

#include <optional>
#include <string>

#include "framework/core/IMsgReceiver.h"
#include "framework/core/IMsgSender.h"
#include "framework/core/VoidDelegate.h"
#include "platform/data/FieldCopyable.h"
#include "platform/scene/Ref.h"

class LocalizationText;
namespace platform {
class RecyclingList;
class SceneObject;
}  // namespace platform

// The display copy of a skin's row of either kind.
struct SkinInfoConfig {
    int Id = 0;
    int SkinGet = 0;
    int SkinActive = 0;
    std::string SkinIcon;
    int SKinTitle = 0;

    // The row of skin `id` of the kind; none without one.
    static std::optional<SkinInfoConfig> Of(std::string_view kind, int id);
    // Rows of the kind's table.
    static int Count(std::string_view kind);
};

// One kind's sub-page of the skin page ("Bubble" or "Bg", its own object name): the list of skins, the
// preview of the one shown, and the button that unlocks it by its price or puts it in use.
class PanelSkinSelectViewMgr : public platform::Copyable<PanelSkinSelectViewMgr>,
                               public IMsgReceiver,
                               public IMsgSender {
  public:
    static constexpr int kTextUse = 1249;
    static constexpr int kTextInUse = 1250;

    platform::Ref<platform::SceneObject> mBtnUnlock, mCenter;
    platform::Ref<LocalizationText> mTitleText, mBtnUnlockText, mBtnUNlockNum;
    platform::Ref<platform::RecyclingList> mSelectView;
    int mGetConfigCount = 0;
    std::string mSelectName = "Bubble";
    int mSelectId = 0;
    std::optional<SkinInfoConfig> curConfig;

    // Binds the children and fills the list; once, also when the engine has not started it yet.
    void SetUp();
    // Shows the selected skin of this kind, as the page does when this sub-page comes into view.
    void ChangeData();
    void RefreshUI(const std::string& kind);
    // The button: puts an unlocked skin in use, or unlocks a locked one by its price.
    void OnUnlockSkin();
    void OnSelectItem(const VoidDelegate::Params& args);
    void UseSkin(bool inUse);

  protected:
    void Start() override { SetUp(); }
    void OnDestroy() override;

  private:
    bool IsInUse() const;
    void ChangeSkin();
    // The price is paid or the level reached; false when the unlock stops (shop, tip or shop page).
    bool TryPay();
    void ShowNumber(const std::string& text, const char* icon);

    bool setUp_ = false;
};
