#pragma once

#include <any>
#include <vector>

#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"

class LocalizationText;

namespace platform {
class Text;
}

// The level-failed dialog, opened by the level flow once the player gave up (at once on a lost
// daily-challenge stage): the score and the bubbles left, the aggressive lose page's medium
// rectangle when that page is on, and restart or home. Any close but a restart records the level
// as failed and goes home. Arguments: [is daily challenge (bool)].
class DialogLose : public DialogBase {
  public:
    enum class CloseType { Close = 0, Restart = 1 };

    static constexpr float kMrecDelay = 0.2f;

    DialogLose();

    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void Close() override;
    void EscapeEvent() override;

    bool isChallenge = false;
    bool _isShowAd = false;
    CloseType closeType = CloseType::Close;

    platform::Ref<platform::Text> Text_Score_Num;
    platform::Ref<LocalizationText> Text_Ball, Text_Ball_Ad;
    platform::Ref<platform::SceneObject> ticketContent, trs_OldGroup, Img_Over_Ad, img_ad_NotFill,
        DialogGroup;

  private:
    void ShowMrec();
    void Restart();
};
