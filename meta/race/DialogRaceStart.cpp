/*
 * Invites the player into the race with a countdown that is copied from RaceManager's
 * countdownShow, not worked out here. A timer repeats the copy, so the text is as fresh as the
 * manager's own last write. The two arguments are held until a button uses them or passes them on
 * to DialogRace.
 */
#include "meta/race/DialogRaceStart.h"

#include <string>

#include "data/analytics/DotManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/MyUtilities.h"
#include "framework/ui/DialogMgr.h"
#include "meta/race/RaceManager.h"
#include "platform/loop/Engine.h"
#include "platform/ui/Text.h"

DialogRaceStart::DialogRaceStart() {
    dynamicLoad.Field(Text_Countdown, "Text_Countdown");
}

void DialogRaceStart::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    DialogBase::OnInit(std::move(args));
    isInitPassTime_ = ArgOr<bool>(dialogArgs(), 0, false);
    callBack_ = ArgOr<std::function<void()>>(dialogArgs(), 1);
    DotManager::Instance().sendEvent("moon_window_show", DottingType::Tga);
    ShowCountdown();
    // OnInit can run again on the same dialog; without this flag each showing would add another
    // timer.
    if (ticking_) return;
    ticking_ = true;
    platform::Engine::Current().timers().Every(RaceManager::kCountdownPeriod, *this,
                                               [this] { ShowCountdown(); });
}

void DialogRaceStart::ShowCountdown() {
    if (Text_Countdown) Text_Countdown->SetText(RaceManager::Instance().countdownShow);
}

void DialogRaceStart::OnClick(platform::Transform& target) {
    if (MyUtilities::IsFastClick()) return;
    const std::string& name = target.gameObject().name();
    DotManager::Instance().sendEvent("moon_click", DottingType::Tga,
                                     DotManager::EventValues{{"moon_type", name}});
    if (name == "Btn_Close") {
        // The callback runs here on closing; starting the race hands it to DialogRace unrun.
        if (callBack_) callBack_();
        Close();
    } else if (name == "Btn_Start") {
        Close();
        DialogMgr::Instance().ShowDialog(DialogName::DialogRace, {isInitPassTime_, callBack_});
    }
}
