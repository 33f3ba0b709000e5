#pragma once

#include <any>
#include <functional>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"
#include "screens/guide/GuidePointer.h"

// The skin tutorial's pointer: an invisible mask that lets touches through, a hand over the target
// and a rectangular cut-out around it. Arguments: [target, step, close action or none, tap action or
// none, text id]. The hand closes, then runs the close action and then the tap action.
class DialogSkinGuide : public GuidePointerDialog {
  public:
    using Action = std::function<void()>;

    void OnInitSkinFront() override { SetMainSkinPath("Dialog/DialogSkinGuide"); }
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void OnDestroy() override;

    platform::Sequence Sequence;
    Action CloseCallback, ClickCallback;
    int CurGuideIndex = 0;

  private:
    void Place();

    platform::Ref<platform::SceneObject> target_;
};
