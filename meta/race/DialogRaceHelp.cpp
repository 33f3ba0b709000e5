/*
 * Plays the race's rules as a short animation. OnInit queues one growing step for each picture,
 * arrow and the closing text in a single sequence, in reading order, and a tap on Btn_Close ends
 * the page.
 */
#include "meta/race/DialogRaceHelp.h"

#include <string>

#include "framework/core/MyUtilities.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

DialogRaceHelp::DialogRaceHelp() {
    dynamicLoad.Field(Help1, "Help1");
    dynamicLoad.Field(Arrow1, "Arrow1");
    dynamicLoad.Field(Help2, "Help2");
    dynamicLoad.Field(Arrow2, "Arrow2");
    dynamicLoad.Field(Help3, "Help3");
    dynamicLoad.Field(Text_Click, "Text_Click");
}

void DialogRaceHelp::OnInit(std::vector<std::any> args) {
    alpha(0.9f);
    maskStyle(DialogMaskSytle::Open);
    DialogBase::OnInit(std::move(args));
    platform::Sequence sequence = platform::Sequence::Create(*this);
    for (const platform::Ref<platform::SceneObject>* part :
         {&Help1, &Arrow1, &Help2, &Arrow2, &Help3, &Text_Click}) {
        if (!*part) continue;
        platform::Transform& transform = (*part)->transform();
        // Shrunk at once, not when its turn comes, so parts still waiting stay invisible. Six
        // parts at 0.3 seconds take 1.8 seconds; a missing one adds no pause.
        transform.SetLocalScale(0);
        sequence.Append(platform::Tween::Scale(transform, 1.0f, kGrowSeconds));
    }
}

void DialogRaceHelp::OnClick(platform::Transform& target) {
    if (MyUtilities::IsFastClick()) return;
    if (target.gameObject().name() == "Btn_Close") Close();
}
