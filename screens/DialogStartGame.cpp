/*
 * Presents a level before it starts and passes the player's choice to the opener's callbacks.
 * OnInit reads the level card and callbacks from the arguments, then fills the view from the card,
 * the map data and the step count. OnClick reports the press and either runs the start action or
 * closes. The flags isClickStart and isClose are shared by OnClick and Close: they block repeated
 * presses and decide whether the close action runs.
 */
#include "screens/DialogStartGame.h"

#include <string>
#include <utility>

#include "board/MapData.h"
#include "data/analytics/DotManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/ServiceSlot.h"
#include "framework/text/LocalizationText.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "play/DynamicDifficultyManagerNew.h"

namespace {

using Slot = ServiceSlot<DialogStartGame::Services>;

std::optional<DialogStartGame::Card> ReadCard(const std::any& value) {
    // An installed reader has the final word: if it returns nothing, the plain cast below is not
    // tried.
    if (const auto& read = Slot::Get().ReadCard) return read(value);
    if (const auto* card = std::any_cast<DialogStartGame::Card>(&value)) return *card;
    return std::nullopt;
}

}  // namespace

void DialogStartGame::SetServices(Services services) {
    Slot::Set(std::move(services));
}

DialogStartGame::DialogStartGame() {
    dynamicLoad.Field(Text_Title, "Text_Title");
    dynamicLoad.Field(Text_Des1, "Text_Des1");
    dynamicLoad.Field(Img_Start1, "Img_Start1");
    dynamicLoad.Field(Img_Start2, "Img_Start2");
    dynamicLoad.Field(Img_Start3, "Img_Start3");
    dynamicLoad.Field(Img_bg_s, "Img_bg_s");
    dynamicLoad.Field(Img_bg_d, "Img_bg_d");
    dynamicLoad.Field(img_icon_d, "img_icon_d");
}

void DialogStartGame::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    DialogBase::OnInit(std::move(args));
    // Has to come before the view is filled, since everything below works from MapListCard.
    ReadArgs();
    // The counterpart of the message with true that Close sends.
    MsgDispatcher::SendMsg(this, MsgName::MSG_START_DIALOG, {false});

    const int level = MapListCard.levelNetInfo.level;
    if (Text_Title) Text_Title->SetText(std::vector<std::any>{level});
    if (Text_Des1) Text_Des1->SetText(std::vector<std::any>{StepCount()});
    const int star = MapListCard.levelNetInfo.star;
    // The stars add up: a result of 2 shows the first and second image and hides the third.
    ComponentEx::SetActive(Img_Start1, star >= 1);
    ComponentEx::SetActive(Img_Start2, star >= 2);
    ComponentEx::SetActive(Img_Start3, star >= 3);
    const LevelConfig* row = MapData::Instance().GetRealityLevelInfo(level);
    // A level without a row counts as not hard and gets the normal background.
    const bool hard = row && row->difficult == 1;
    ComponentEx::SetActive(Img_bg_d, hard);
    ComponentEx::SetActive(img_icon_d, hard);
    ComponentEx::SetActive(Img_bg_s, !hard);
    DotManager::Instance().sendEvent("battle_show", DottingType::Tga,
                                     DotManager::EventValues{{"game_level", level}});
}

void DialogStartGame::ReadArgs() {
    const auto& args = dialogArgs();
    if (args.empty()) {
        platform::Log::Error("DialogStartGame: opened without a level card");
        return;
    }
    if (std::optional<Card> card = ReadCard(args[0])) {
        MapListCard = *card;
    } else {
        // MapListCard keeps its initial value, and the remaining arguments are still read.
        platform::Log::Error("DialogStartGame: the first argument is no level card; shown as level 0");
    }
    // The challenge flag and the start action are read only as a pair: with two arguments both
    // keep their initial values.
    if (args.size() >= 3) {
        isChallenge = ArgOrLog<bool>(args, 1, false, "DialogStartGame");
        startAction = ArgOrLog<StartAction>(args, 2, {}, "DialogStartGame");
    }
    // The close action is optional, so three arguments are a complete call.
    if (args.size() >= 4) _closeAction = ArgOrLog<CloseAction>(args, 3, {}, "DialogStartGame");
}

int DialogStartGame::StepCount() const {
    const int level = MapListCard.levelNetInfo.level;
    int realLevel = level;
    // A level whose file cannot be read starts with the card's own count.
    if (!MapData::Instance().GetLevelInfo(level, realLevel, false)) return MapListCard.NumBubbles;
    return DynamicDifficultyManagerNew::GetStepCount(level, realLevel, MapListCard.NumBubbles, false);
}

void DialogStartGame::OnClick(platform::Transform& target) {
    // On its way out, and once started, the dialog takes no more presses.
    if (isClose || MyUtilities::IsFastClick()) return;
    const std::string& name = target.gameObject().name();
    // Returns before the event is sent, so repeated presses on start are reported once.
    if (name == "Btn_Start" && isClickStart) return;
    // The event carries the part after the first underscore: "Btn_Start" is reported as "Start",
    // and a name without an underscore is reported whole. This happens for the close button too.
    const size_t underscore = name.find('_');
    DotManager::Instance().sendEvent(
        "level_start", DottingType::Tga,
        DotManager::EventValues{
            {"start_type", underscore == std::string::npos ? name : name.substr(underscore + 1)}});
    if (name == "Btn_Start") {
        // Set before the action runs, because the action may close the dialog straight away and
        // Close must then already see that the level was started.
        isClickStart = true;
        if (!startAction) return;
        // The start action may keep this callback and call it later, so it holds a Ref and tests
        // it instead of relying on `this`.
        CloseAction close = [self = platform::Ref<DialogStartGame>(this)] {
            if (self) self->CloseThis();
        };
        startAction(close);
    } else if (name == "Btn_Close") {
        Close();
        AudioManager::Instance().PlaySounds("ui_back");
    }
}

void DialogStartGame::Close() {
    // A second call stops here, so the close action and the message below are not repeated.
    if (isClose) return;
    DialogBase::Close();
    // The close action is for leaving without starting; after a press on start it is skipped.
    if (!isClickStart && _closeAction) _closeAction();
    MsgDispatcher::SendMsg(this, MsgName::MSG_START_DIALOG, {true});
}
