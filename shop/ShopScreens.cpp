#include "shop/ShopScreens.h"

#include "framework/ui/DialogMgr.h"
#include "shop/DialogBuyWait.h"
#include "shop/DialogShop.h"

void ShopScreens::Register() {
    DialogMgr::Instance().RegisterDialog<DialogShop>(DialogName::DialogShop);
    DialogMgr::Instance().RegisterDialog<DialogBuyWait>(DialogName::DialogBuyWait);
}
