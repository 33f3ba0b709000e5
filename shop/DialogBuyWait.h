#pragma once

#include <any>
#include <vector>

#include "framework/ui/DialogBase.h"

// The wait overlay a purchase opens, over every other dialog; it closes with the purchase's answer
// ("MSG_IAP_PAY_SUCESS" or "MSG_IAP_PAY_FAIL"), or when its mask is tapped. No arguments.
class DialogBuyWait : public DialogBase {
  public:
    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogBuyWait"); }
    void OnInit(std::vector<std::any> args) override;
    void Close() override;
    void OnDestroy() override;

    void IAPPayEnd();

  private:
    void CancelMessages();
};
