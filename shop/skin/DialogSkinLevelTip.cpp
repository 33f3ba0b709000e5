/*
 * Tells the player how many levels are missing for a skin and offers a way to play on. Both
 * buttons close the dialog; "Btn_Ok" then sends two messages that lead into the game.
 */
#include "shop/skin/DialogSkinLevelTip.h"

#include "framework/core/AnyArgs.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "framework/text/LocalizationText.h"
#include "platform/scene/SceneObject.h"

DialogSkinLevelTip::DialogSkinLevelTip() {
    dynamicLoad.Field(Text_Info, "Text_Info");
}

void DialogSkinLevelTip::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    DialogBase::OnInit(std::move(args));
    const auto& given = dialogArgs();
    if (given.empty()) return;
    // An argument that is not a number is shown as 0.
    const int missing = static_cast<int>(AnyNumber(given[0]).value_or(0));
    if (Text_Info) Text_Info->SetText(kTextLevelsLeft, {missing});
}

void DialogSkinLevelTip::OnClick(platform::Transform& target) {
    if (MyUtilities::IsFastClick()) return;
    const std::string& name = target.gameObject().name();
    if (name == "Btn_Close") {
        Close();
    } else if (name == "Btn_Ok") {
        Close();
        // The tab change goes out before the play message, so the map tab is requested first.
        MsgDispatcher::SendMsg(this, MsgName::CHANGE_MAP_TAB, {1});
        MsgDispatcher::SendMsg(this, MsgName::CLICK_MAP_PLAY, {});
    }
}
