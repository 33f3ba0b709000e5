/*
 * Shows a short notice with the video progress, sliding in from the top without a mask. OnInit
 * sets the dialog's style and hands over to InitData, which unpacks the arguments into the slider,
 * the title and the progress text.
 */
#include "shop/DialogRVProcess.h"

#include <algorithm>

#include "framework/core/AnyArgs.h"
#include "framework/core/ComponentEx.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

constexpr size_t kArgCount = 4;
constexpr float kOpenSeconds = 0.5f;

}  // namespace

DialogRVProcess::DialogRVProcess() {
    dynamicLoad.Field(Text_Title, "Text_Title");
    dynamicLoad.Field(Text_Progress, "Text_Progress");
    dynamicLoad.Field(Img_topTip, "Img_topTip");
    dynamicLoad.Field(RewardProgress, "RewardProgress");
}

void DialogRVProcess::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::FromTop);
    maskStyle(DialogMaskSytle::None);
    layerType(LayerType::Notice);
    openDuration(kOpenSeconds);
    alpha(0);
    DialogBase::OnInit(std::move(args));
    InitData();
}

void DialogRVProcess::InitData() {
    const std::vector<std::any>& args = dialogArgs();
    // With any other number of arguments the template's own texts and slider value stay as they
    // are.
    if (args.size() != kArgCount) return;
    // Progress outside the range is held at its ends, so 12 shows as 10 and -1 as 0, while the
    // progress text is shown exactly as passed.
    if (RewardProgress)
        RewardProgress->SetValue(static_cast<float>(std::clamp(ArgOr<int>(args, 3), 0, kSliderMax)));
    OnShowRVTopTip(ArgOr<bool>(args, 2), ArgOr<std::string>(args, 1));
}

void DialogRVProcess::OnShowRVTopTip(bool ready, const std::string& progress) {
    if (Text_Title) Text_Title->SetText(ready ? kTextReady : kTextNotReady, {});
    if (Text_Progress) Text_Progress->SetText(progress);
    ComponentEx::SetActive(Img_topTip, true);
}
