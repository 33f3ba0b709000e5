/*
 * Sells one prop for gold while the level waits. OnInit reads the prop id and copies its table row
 * into `config`; an empty `config` then marks the request as refused. OnShowed fills the view or
 * closes a refused dialog, and OnClick leads to Buy or Close. Each way out passes through Close,
 * which also resumes the level.
 */
#include "screens/DialogGameBuyProp.h"

#include <string>

#include "board/GlobalData.h"
#include "data/analytics/DotManager.h"
#include "data/player/DataManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "framework/device/AndroidManager.h"
#include "framework/text/LanguageManager.h"
#include "framework/text/LocalizationText.h"
#include "framework/ui/DialogMgr.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/GamePlayCtr.h"
#include "play/GameSceneController.h"

namespace {

constexpr int kTextNotEnoughGold = 1191;

// The saved count of a prop + 1; the count before.
int SaveOneMore(int id) {
    switch (id) {
        case GlobalData::PropBomb:
            return DataManager::SaveBomb(1);
        case GlobalData::PropLight:
            return DataManager::SaveLight(1);
        case GlobalData::PropRainbow:
            return DataManager::SaveRainbow(1);
        case GlobalData::PropFire:
            return DataManager::SaveFire(1);
        case GlobalData::PropFrozen:
            return DataManager::SaveFrozen(1);
        case GlobalData::PropClock:
            return DataManager::SaveClock(1);
        // An id outside the six saves nothing; Buy does not get here with one, because `config` is
        // then empty.
        default:
            return 0;
    }
}

}  // namespace

DialogGameBuyProp::DialogGameBuyProp() {
    dynamicLoad.Field(Text_Title, "Text_Title");
    dynamicLoad.Field(Text_Des, "Text_Des");
    dynamicLoad.Field(Text_Coin, "Text_Coin");
    dynamicLoad.Field(Img_Rew, "Img_Rew");
}

void DialogGameBuyProp::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    DialogBase::OnInit(std::move(args));
    // `args` has been moved into the base by now, so InitData reads dialogArgs() instead.
    InitData();
}

void DialogGameBuyProp::InitData() {
    const auto& args = dialogArgs();
    if (args.empty()) return;
    id = ArgOr<int>(args, 0);
    // Both tests must pass: an id that the level cannot load is refused even if the table has a
    // row for it.
    const PropsConfig* row = GamePlayCtr::IsPropId(id) ? PropsConfig::Get(id) : nullptr;
    config = row ? std::optional<PropsConfig>(*row) : std::nullopt;
}

void DialogGameBuyProp::OnShowed() {
    DialogBase::OnShowed();
    // Closing goes through this class's Close, so a refused request does not leave the level
    // paused.
    if (!config) {
        platform::Log::Error("DialogGameBuyProp: " + std::to_string(id) + " is no prop for sale; closed");
        Close();
        return;
    }
    if (Text_Title) Text_Title->SetText(config->Name, {});
    if (Text_Des) Text_Des->SetText(config->Description, {});
    if (Text_Coin) Text_Coin->SetText(std::to_string(config->Price));
    if (Img_Rew) {
        Img_Rew->SetSprite(GlobalData::GetPropIcon(config->Icon));
        // The native size comes from the sprite, so the sprite has to be set first.
        Img_Rew->SetNativeSize();
    }
}

void DialogGameBuyProp::OnClick(platform::Transform& target) {
    if (MyUtilities::IsFastClick()) return;
    DialogBase::OnClick(target);
    const std::string& name = target.gameObject().name();
    if (name == "Btn_Close") {
        Close();
        AudioManager::Instance().PlaySounds("ui_back");
    } else if (name == "Btn_coin") {
        Buy();
    }
}

void DialogGameBuyProp::Buy() {
    if (!config) return;
    const int price = config->Price;
    // Gold equal to the price is enough: with a price of 100, 100 buys and 99 does not.
    if (DataManager::GetGold() < price) {
        // The shop is only tried when IsShowAppStore allows it. The toast appears both when it
        // does not and when the shop dialog fails to open.
        const bool shop =
            GlobalData::IsShowAppStore() && DialogMgr::Instance().ShowDialog(DialogName::DialogShop, {false});
        if (!shop) AndroidManager::ShowToast(LanguageManager::GetStr(kTextNotEnoughGold));
        return;
    }
    // The level resumes before the prop is loaded onto the launcher. `id` and `this` are still
    // used below, so Close must not destroy the dialog on the spot.
    Close();
    // The event reports the count before the purchase: with 2 saved, props_number is 2 and the
    // player now has 3.
    const int before = SaveOneMore(id);
    DotManager::Instance().sendEvent("props_buy", DottingType::Tga,
                                     DotManager::EventValues{{"game_level", GlobalData::CurrentLevel},
                                                             {"props_number", before},
                                                             {"props_type", id},
                                                             {"props_get_location", std::string("game")}});
    GamePlayCtr::Instance().ChangePropBall(id);
    // The amount is a change, so the price is passed as a negative number.
    DataManager::SaveGold(-price, "道具购买:" + std::to_string(id), true);
    AudioManager::Instance().PlaySounds("ui_buycoins");
    // Sent last, so that receivers find the prop count and the gold already updated.
    MsgDispatcher::SendMsg(this, MsgName::MSG_GAME_PROP, {});
}

void DialogGameBuyProp::Close() {
    DialogBase::Close();
    GameSceneController::Instance().RecoverGame();
}
