#pragma once

#include <any>
#include <vector>

#include "framework/core/VoidDelegate.h"
#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

// The shop, opened by name from every place that sells gold; it takes any arguments and reads none.
// Its view holds the page components: PanelShop over the pack, chest and gold sections.
class DialogShop : public DialogBase {
  public:
    DialogShop();
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogShop"); }
    // The base's set-up, then the page components on their objects of the view.
    void OnInitSkin() override;
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;

    void InitData();
    void AddEvent();
    void UpdateUI();
    // The settings button's red dot follows cross-promotion's.
    void SettingRed(const VoidDelegate::Params& args = {});
    // "MSG_CHANGE_GOLD" [balance].
    void ChangeGold(const VoidDelegate::Params& args);

    platform::Ref<platform::Text> Text_Gold;
    platform::Ref<platform::Image> img_SettingRed;

  protected:
    void OnDestroy() override;

  private:
    void AddPages();
};
