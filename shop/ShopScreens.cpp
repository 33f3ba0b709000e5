#include "shop/ShopScreens.h"

#include "framework/ui/DialogMgr.h"
#include "shop/DialogShop.h"

void ShopScreens::Register() {
    DialogMgr::Instance().RegisterDialog<DialogShop>(DialogName::DialogShop);
}
