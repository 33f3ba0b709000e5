#pragma once

#include <any>
#include <functional>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"
#include "screens/guide/GuidePointer.h"

// The challenge tutorial's pointer: a hand over a target with a rectangular cut-out around it and an
// optional text window. Arguments: [target object, step number, close action or none, click action or
// none, unused number, y of the text window, text id (a ChallengeGuideType or an int), optional show
// the text window, optional the close button confirms]. Numbers may come as any numeric type, since
// its openers box them differently.
class DialogDailyChallengeGuide : public GuidePointerDialog {
  public:
    using Action = std::function<void()>;
    static constexpr int kCloseButtonText = 1289;  // the step whose window can be closed
    static constexpr size_t kRequiredArgs = 7;

    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogDailyChallengeGuide"); }
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void OnDestroy() override;

    Action CloseCallback, ClickCallback;
    int CurGuideIndex = 0;
    int id = -1;
    bool isShowWindow = true;
    bool closeAndConfirm = false;

  private:
    void Place();
    // Closes, then runs `action` when there is one.
    void CloseAndRun(const Action& action);

    platform::Sequence sequence_;
    platform::Ref<platform::SceneObject> target_;
    float windowY_ = 0;
};
