/*
 * Shows two promotion banners and keeps their reward badges current while the dialog lives.
 * ShowBadges draws them once at opening and again on each badge message, asking MoreGamesManager
 * every time instead of keeping a state here. Clicks are handed to the same manager.
 */
#include "meta/DialogMoreGame.h"

#include "data/analytics/DotManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "meta/MoreGamesManager.h"
#include "platform/scene/SceneObject.h"

namespace {

constexpr int kFromHome = 1;

}  // namespace

DialogMoreGame::DialogMoreGame() {
    dynamicLoad.Field(Img_Box_Game1, "Img_Box_Game1");
    dynamicLoad.Field(Img_Box_Game2, "Img_Box_Game2");
}

void DialogMoreGame::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    // Taken before args is moved away; without an argument the event reports the home.
    const int from = ArgOr<int>(args, 0, kFromHome);
    DialogBase::OnInit(std::move(args));
    DotManager::Instance().sendEvent("mg_page_show", DottingType::Tga,
                                     DotManager::EventValues{{"from", from}});
    // The message only covers later changes, so the first state is drawn here.
    ShowBadges();
    // The bus keeps one registration per receiver and name, so a re-opening adds none.
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_MORE_GAMES_VIEW_RED_SHOW,
                               [this](const VoidDelegate::Params&) { ShowBadges(); });
    // Called after the registration, so a badge message sent from within it would already find the
    // handler.
    MoreGamesManager::Instance().ShowMoreGamesUI();
}

void DialogMoreGame::ShowBadges() {
    const MoreGamesManager& moreGames = MoreGamesManager::Instance();
    ComponentEx::SetActive(Img_Box_Game1, moreGames.CheckHaveReward(1));
    ComponentEx::SetActive(Img_Box_Game2, moreGames.CheckHaveReward(2));
}

void DialogMoreGame::OnClick(platform::Transform& target) {
    if (MyUtilities::IsFastClick()) return;
    DialogBase::OnClick(target);
    const std::string& name = target.gameObject().name();
    if (name == "Btn_Close") {
        AudioManager::Instance().PlaySounds("ui_back");
        Close();
    } else if (name == "Btn_Game1" || name == "Btn_Game2") {
        AudioManager::Instance().PlaySounds("ui.button");
        // Banner numbers start at 1 and match those ShowBadges asks about.
        MoreGamesManager::Instance().ClickBanner(name == "Btn_Game1" ? 1 : 2);
    }
}

void DialogMoreGame::OnDestroy() {
    // The handler captures this, so it must be gone before the dialog is.
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_MORE_GAMES_VIEW_RED_SHOW);
    DialogBase::OnDestroy();
}
