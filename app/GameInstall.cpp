/*
 * Installs the service layers first, then initialises the language, and registers the screens
 * last, so that a screen finds both ready when it opens.
 */
#include "app/GameInstall.h"

#include "ads/AdManager.h"
#include "framework/text/LanguageManager.h"
#include "meta/MetaServices.h"
#include "shell/GameStartup.h"
#include "shop/ShopLayer.h"
#include "shop/ShopScreens.h"

void InstallGame() {
    GameStartup::InstallServices();
    MetaServices::Install();
    ShopLayer::Install();
    AdManager::Install();
    LanguageManager::Instance().InitLanguage();
    GameStartup::RegisterScreens();
    ShopScreens::Register();
}
