/*
 * Offers a random booster for watching a video at the start of a level. A press on the watch
 * button only requests the ad; the dialog stays up until the reward callback reaches OnReward,
 * which closes it, draws the booster and sends it off by message. The booster is not added to the
 * saved counts here.
 */
#include "screens/defeat/DialogLoseStart.h"

#include <string>
#include <utility>

#include "board/GlobalData.h"
#include "data/backend/CommHttpManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/loop/Engine.h"
#include "screens/AdServices.h"
#include "screens/defeat/BonusProp.h"
#include "screens/defeat/DefeatDialogTools.h"

using namespace DefeatDialogTools;

namespace {

constexpr int kWatchText = 1329;

void ClickReport(std::string_view location) {
    Tga("game_props_click", DotManager::EventValues{{"game_level", GlobalData::CurrentLevel},
                                                    {"click_location", std::string(location)}});
}

}  // namespace

DialogLoseStart::DialogLoseStart() {
    dynamicLoad.Field(Btn_Watch, "Btn_Watch");
    dynamicLoad.Field(Text_Watch, "Text_Watch");
}

void DialogLoseStart::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    maskStyle(DialogMaskSytle::Open);
    alpha(kMaskAlpha);
    DialogBase::OnInit(std::move(args));
    SetKeyText(Text_Watch, kWatchText);
    Tga("game_props_page", DotManager::EventValues{{"game_level", GlobalData::CurrentLevel}});
}

void DialogLoseStart::OnClick(platform::Transform& target) {
    if (isClose) return;
    const std::string& name = target.gameObject().name();
    if (name == "Btn_Close") {
        ClickReport("close");
        Close();
    } else if (name == "Btn_Watch") {
        ClickReport("watch");
        const auto& show = AdServices::Get().ShowRv;
        // Without an ad service the press is still reported, but the offer stays open and gives
        // nothing.
        if (!show) return;
        show({RewardLocation::StartProps, 0},
             [self = platform::Ref<DialogLoseStart>(this)](const Reward&) { OnReward(self); });
    }
}

// Static because it may run with no dialog left, which is also why the message names no sender.
// The reference is tested again after Close instead of being taken as still valid. While the
// dialog exists its Type serves as the previous choice and then stores the new one; otherwise the
// previous choice is 0.
void DialogLoseStart::OnReward(const platform::Ref<DialogLoseStart>& dialog) {
    if (dialog && !dialog->isClose) dialog->Close();
    const int previous = dialog ? dialog->Type : 0;
    const int type =
        BonusProp::Choose(CommHttpManager::GetUserInfo(), previous, platform::Engine::Current().random());
    if (dialog) dialog->Type = type;
    // The panel's fly group adds the booster when its icon lands.
    MsgDispatcher::SendMsg(nullptr, MsgName::GAME_VIEW_FLY_PROP, {BonusProp::PropId(type), 1});
}

void DialogLoseStart::Close() {
    if (isClose) return;
    DialogBase::Close();
}
