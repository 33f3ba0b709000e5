/*
 * Connects the shop's dialog classes to the names they are opened by, and registers two components
 * that are not dialogs. Register only fills the registries and opens nothing, so it has to run
 * before the first of these dialogs is requested.
 */
#include "shop/ShopScreens.h"

#include "framework/ui/DialogMgr.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "screens/guide/GuideMask.h"
#include "shop/DayItem.h"
#include "shop/DialogBuyWait.h"
#include "shop/DialogDayReward.h"
#include "shop/DialogRVProcess.h"
#include "shop/DialogShop.h"
#include "shop/DialogShopBoxInfo.h"
#include "shop/DialogShopReward.h"
#include "shop/skin/DialogSkinBuyCoin.h"
#include "shop/skin/DialogSkinGuide.h"
#include "shop/skin/DialogSkinLevelTip.h"
#include "shop/skin/DialogUnlockSkin.h"

void ShopScreens::Register() {
    platform::RegisterComponent<GuideMask>();  // the skin tutorial's cut-out
    DialogMgr::Instance().RegisterDialog<DialogShop>(DialogName::DialogShop);
    DialogMgr::Instance().RegisterDialog<DialogBuyWait>(DialogName::DialogBuyWait);
    // The chests' reward, odds and video-progress dialogs, and the daily reward with its day cells.
    DialogMgr::Instance().RegisterDialog<DialogShopReward>(DialogName::DialogShopReward);
    DialogMgr::Instance().RegisterDialog<DialogShopBoxInfo>(DialogName::DialogShopBoxInfo);
    DialogMgr::Instance().RegisterDialog<DialogRVProcess>(DialogName::DialogRVProcess);
    // The day cell is a plain component rather than a dialog, so it goes to the component registry
    // and gets no dialog name.
    platform::RegisterComponent<DayItem>();
    DialogMgr::Instance().RegisterDialog<DialogDayReward>(DialogName::DialogDayReward);
    DialogMgr::Instance().RegisterDialog<DialogSkinGuide>(DialogName::DialogSkinGuide);
    DialogMgr::Instance().RegisterDialog<DialogSkinLevelTip>(DialogName::DialogSkinLevelTip);
    DialogMgr::Instance().RegisterDialog<DialogUnlockSkin>(DialogName::DialogUnlockSkin);
    // No DialogName of its own: it opens by its class name.
    DialogMgr::Instance().RegisterDialog("DialogSkinBuyCoin",
                                         [](platform::SceneObject& object) -> DialogBase* {
                                             // Registration by string supplies its own factory: it
                                             // adds the dialog's component to the scene object it
                                             // is handed and returns it as the DialogBase.
                                             return object.AddComponent<DialogSkinBuyCoin>();
                                         });
}
