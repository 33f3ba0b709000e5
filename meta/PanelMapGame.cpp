/*
 * Keeps the home panel's gold text and cross-promotion marks up to date and opens dialogs from its
 * buttons. InitData subscribes to two messages and then calls UpdateUI for the first drawing;
 * after that the messages call ChangeGold and SettingRed on their own. Both subscriptions end in
 * OnDestroy.
 */
#include "meta/PanelMapGame.h"

#include <string>

#include "board/GlobalData.h"
#include "data/analytics/DotManager.h"
#include "data/player/DataManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/StringAddUnit.h"
#include "framework/ui/DialogMgr.h"
#include "meta/HomePanel.h"
#include "meta/MoreGamesManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

PanelMapGame::PanelMapGame() {
    dynamicLoad.Field(Text_Gold, "Text_Gold");
    dynamicLoad.Field(Btn_MoreGames, "Btn_MoreGames");
    dynamicLoad.Field(img_SettingRed, "img_SettingRed");
    dynamicLoad.Field(img_MoreGames_Box, "img_MoreGames_Box");
}

void PanelMapGame::OnInit(std::vector<std::any> args) {
    PanelBase::OnInit(std::move(args));
    InitData();
}

void PanelMapGame::OnInitSkin() {
    PanelBase::OnInitSkin();
    HomePanel::FitToCanvas(*this);
}

void PanelMapGame::InitData() {
    HomePanel::StoreIsStartGame(panelArgs());
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_CHANGE_GOLD, [this](const VoidDelegate::Params& a) {
        // An empty message or an argument that is not an int falls back to the stored gold, so the
        // text never shows a made-up figure.
        const int* gold = a.empty() ? nullptr : std::any_cast<int>(&a[0]);
        ChangeGold(gold ? *gold : DataManager::GetGold());
    });
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_MORE_GAMES_VIEW_RED_SHOW,
                               [this](const VoidDelegate::Params&) { SettingRed(); });
    UpdateUI();
}

// The handlers capture this, so they are cancelled before the base destroys the panel; a message
// added to InitData needs its line here.
void PanelMapGame::OnDestroy() {
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_CHANGE_GOLD);
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_MORE_GAMES_VIEW_RED_SHOW);
    PanelBase::OnDestroy();
}

// Draws everything once and reports that the cross-promotion button was displayed. The event
// belongs here and not in SettingRed, which runs again with each red-mark message.
void PanelMapGame::UpdateUI() {
    ChangeGold(DataManager::GetGold());
    SettingRed();
    const MoreGamesManager& moreGames = MoreGamesManager::Instance();
    if (moreGames.IsOpen()) {
        // The status is 1 while a reward is waiting to be collected and 2 otherwise.
        DotManager::Instance().sendEvent(
            "mg_icon_show", DottingType::Tga,
            DotManager::EventValues{{"status", moreGames.IsHaveNotReceive() ? 1 : 2}});
    }
}

// Reads all three states afresh, so it can be called at any time and in any order.
void PanelMapGame::SettingRed() {
    const MoreGamesManager& moreGames = MoreGamesManager::Instance();
    ComponentEx::SetActive(Btn_MoreGames, moreGames.IsOpen());
    ComponentEx::SetActive(img_SettingRed, moreGames.IsShowRed());
    ComponentEx::SetActive(img_MoreGames_Box, moreGames.IsHaveNotReceive());
}

void PanelMapGame::ChangeGold(int gold) {
    if (Text_Gold) Text_Gold->SetText(StringAddUnit::AddUnit(gold));
}

// The sound plays for every click, including names that open nothing.
void PanelMapGame::OnClick(platform::Transform& target) {
    PanelBase::OnClick(target);
    AudioManager::Instance().PlaySounds("ui.button");
    const std::string& name = target.gameObject().name();
    DialogMgr& dialogs = DialogMgr::Instance();
    if (name == "Btn_Setting") {
        dialogs.ShowDialog(DialogName::DialogSetting, {false});
    } else if (name == "Btn_Help") {
        dialogs.ShowDialog(DialogName::DialogHelp, {});
    } else if (name == "Btn_Gold") {
        dialogs.ShowDialog(DialogName::DialogShop, {});
    } else if (name == "Btn_MoreGames") {
        dialogs.ShowDialog(DialogName::DialogMoreGame, {1});
    }
}
