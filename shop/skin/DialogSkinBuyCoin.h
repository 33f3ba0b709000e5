#pragma once

#include <any>
#include <vector>

#include "framework/core/VoidDelegate.h"
#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"

class LocalizationText;
namespace platform {
class RecyclingList;
}

// The coin packs for a skin the player cannot yet pay: a free pack by rewarded video and the store's
// coin packs. Arguments: [show the shortfall, coins needed, optional: show the title]. It has no
// DialogName: it opens by its class name.
class DialogSkinBuyCoin : public DialogBase {
  public:
    static constexpr int kTextEnough = 1284;
    static constexpr int kTextShortfall = 1256;

    DialogSkinBuyCoin();
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogSkinBuyCoin"); }
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void Close() override;

    // "REFRESH_SKIN_BUY_CION_UI": the shortfall against the coins held now.
    void RefreshUI(const VoidDelegate::Params& args = {});
    // "MSG_IAP_PAY_SUCESS" [row].
    void IAPPaySuccess(const VoidDelegate::Params& args);

    platform::Ref<LocalizationText> Text_Title;
    platform::Ref<LocalizationText> Text_Des;
    platform::Ref<platform::RecyclingList> BuyScrollView;
    bool isShow = false;
    bool isShowTital = true;

  private:
    int coinsNeeded_ = 0;
};
