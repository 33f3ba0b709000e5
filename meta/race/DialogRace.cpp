/*
 * Shows the running race and keeps it moving while the dialog is open. OnInit builds one row per
 * racer from the RankSlider template, then starts two timers: one rewrites the countdown, the
 * other refreshes the rows and checks whether the race is over. REFRESH_RACE_UI redraws the rows
 * between ticks. The race's state lives in RaceManager; the dialog holds only rows_, whose index
 * must stay equal to the racer key.
 */
#include "meta/race/DialogRace.h"

#include <string>

#include "data/analytics/DotManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "framework/text/LocalizationText.h"
#include "framework/ui/DialogMgr.h"
#include "meta/race/RaceItem.h"
#include "meta/race/RaceManager.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

RaceManager& Race() {
    return RaceManager::Instance();
}

}  // namespace

DialogRace::DialogRace() {
    dynamicLoad.Field(Text_Countdown, "Text_Countdown");
    dynamicLoad.Field(Text_Tips, "Text_Tips");
    dynamicLoad.Field(RankSlider, "RankSlider");
    dynamicLoad.Field(Ranks, "Ranks");
}

void DialogRace::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::FromLeft);
    maskStyle(DialogMaskSytle::None);
    DialogBase::OnInit(std::move(args));
    const bool isInitPassTime = ArgOr<bool>(dialogArgs(), 0, false);
    callBack_ = ArgOr<std::function<void()>>(dialogArgs(), 1);
    DotManager::Instance().sendEvent("moon_show", DottingType::Tga);
    if (RankSlider) RankSlider->SetActive(false);
    // Set before the rows are built and ranked, so that the first drawing already uses the new
    // clock.
    if (isInitPassTime) Race().SetPassTime(TimeUtils::GetNowDateTime());
    if (!registered_) {
        registered_ = true;
        MsgDispatcher::RegisterMsg(this, MsgName::REFRESH_RACE_UI,
                                   [this](const VoidDelegate::Params&) { RefreshRows(); });
    }
    BuildRows();
    RefreshRank();
    if (Text_Tips) Text_Tips->SetText(kTextTips, {Race().GetPassLevel()});
    // Shown once by hand, since the timer's first call comes only after a full period.
    ShowCountdown();
    countdownTick_.Dispose();
    countdownTick_ = platform::Engine::Current().timers().Every(RaceManager::kCountdownPeriod, *this,
                                                                [this] { ShowCountdown(); });
    StartOpen();
    // A race that had already ended before the dialog opened is restarted here instead of waiting
    // for the first tick.
    CheckPass();
}

void DialogRace::OnDestroy() {
    if (registered_) MsgDispatcher::CancelLogicMsg(this, MsgName::REFRESH_RACE_UI);
    DialogBase::OnDestroy();
}

void DialogRace::BuildRows() {
    // Shown again: the rows of the first showing go first.
    for (const platform::Ref<RaceItem>& row : rows_) {
        if (row) platform::Destroy(&row->gameObject());
    }
    rows_.clear();
    if (!RankSlider || !Ranks) return;
    RaceManager& race = Race();
    const int goal = race.GetPassLevel();
    // One more than the configured rivals, for the player: with 4 rivals the keys run from 0 to 4.
    const int racers = static_cast<int>(RaceManager::raceClass().AiPassLevels.size()) + 1;
    for (int key = 0; key < racers; ++key) {
        platform::SceneObject* object = platform::Instantiate(*RankSlider, Ranks.Get());
        auto* row = object->GetComponent<RaceItem>();
        // A restored race that holds fewer rivals than the configuration names has no row for them.
        if (!row || !race.HasRacer(key)) {
            platform::Destroy(object);
            // An empty entry keeps the place, so that rows_[key] still finds the right racer for
            // the keys after it.
            rows_.emplace_back();
            continue;
        }
        if (row->slider) {
            row->slider->SetMinValue(0);
            row->slider->SetMaxValue(static_cast<float>(goal));
            row->slider->SetValueWithoutNotify(0);
        }
        row->Init(key);
        object->SetActive(true);
        rows_.emplace_back(row);
    }
}

// Places lists racer keys from the leader down. With {2, 0, 1}, row 2 gets rank 0, row 0 rank 1
// and row 1 rank 2. Keys without a row are skipped, and their rank goes to no other row.
void DialogRace::RefreshRank() {
    const std::vector<int> places = Race().Places();
    for (size_t rank = 0; rank < places.size() && rank < 3; ++rank) {
        const int key = places[rank];
        if (key < 0 || key >= static_cast<int>(rows_.size()) || !rows_[key]) continue;
        rows_[key]->RefreshRank(static_cast<int>(rank));
    }
}

void DialogRace::RefreshRows() {
    for (const platform::Ref<RaceItem>& row : rows_) {
        if (row) row->Refresh();
    }
    RefreshRank();
}

// The old tick is disposed first, so calling this again never leaves two running.
void DialogRace::StartOpen() {
    refreshTick_.Dispose();
    refreshTick_ = platform::Engine::Current().timers().Every(RaceManager::TickSeconds(), *this, [this] {
        RefreshRows();
        CheckPass();
    });
}

// The tick stops before the reset and starts again after the redraw, so the new race gets a full
// interval before its first move.
void DialogRace::CheckPass() {
    if (Race().mAllPass.size() < kRacersThroughToRestart) return;
    refreshTick_.Dispose();
    Race().ResetRace(true);
    RefreshRows();
    StartOpen();
}

void DialogRace::ShowCountdown() {
    if (Text_Countdown) Text_Countdown->SetText(Race().countdownShow);
}

void DialogRace::OnClick(platform::Transform& target) {
    if (MyUtilities::IsFastClick()) return;
    const std::string& name = target.gameObject().name();
    if (name == "Btn_Close") {
        // Runs before Close, while the dialog is still open.
        if (callBack_) callBack_();
        Close();
    } else if (name == "Btn_Help") {
        DialogMgr::Instance().ShowDialog(DialogName::DialogRaceHelp, {});
    }
}
