#pragma once

#include <any>
#include <functional>
#include <vector>

#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"

class LocalizationText;

// The generic yes-or-no question. Arguments: [0] the question's text key, [1] the action on "Btn_Ok",
// [2] the action on "Btn_Close", [3] an action on every close; each optional. It acts once per
// opening: the close action runs once, also when a second press lands while it closes.
class DialogConfirm : public DialogBase {
  public:
    using Action = std::function<void()>;

    DialogConfirm();
    void OnInitSkinFront() override;
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void Close() override;

    int openType = 0;
    Action callbackOk, callbackNo, CloseCallback;
    platform::Ref<LocalizationText> txt_Des;

  private:
    // Closes and then runs `then`; nothing once closing.
    void CloseThen(const Action& then);
};
