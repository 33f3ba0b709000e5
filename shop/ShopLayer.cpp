#include "shop/ShopLayer.h"

#include <any>
#include <array>
#include <functional>
#include <utility>

#include "board/BoardSource.h"
#include "framework/core/ServiceSlot.h"
#include "meta/MoreGamesManager.h"
#include "play/FlowServices.h"
#include "shell/ShopServices.h"
#include "shop/IAPManager.h"
#include "shop/PromotionManager.h"
#include "shop/ShopManager.h"
#include "shop/skin/SkinManager.h"

namespace {

// The board's bubbles follow the tagged sets and their emoji covers the chosen skin; the level's
// backgrounds follow the chosen background skin; the debug options reach the skins through the shell.
void InstallSkins() {
    BoardSource& source = BoardSource::Members();
    source.GetBubbleSprite = [](std::string_view name, std::string_view tag) {
        return SkinManager::Instance().GetBubbleSprite(name, tag);
    };
    source.GetChosenSkinSprite = [](std::string_view name) {
        return SkinManager::Instance().GetBubbleSprite(name);
    };
    ShopServices& services = ServiceSlot<ShopServices>::Members();
    services.ChangeSkin = [](std::string_view kind, int id) { SkinManager::Instance().ChangeSkin(kind, id); };
    services.UnlockSkin = [](std::string_view kind, int id) { SkinManager::Instance().UnlockSkin(kind, id); };
    services.SkinCenterObj = [](std::string_view name) -> std::any {
        auto found = SkinManager::Instance().GetCenterObj(name);
        return found ? std::any(std::move(found)) : std::any();
    };
    ServiceSlot<FlowServices>::Members().GetBgSprite = [] { return SkinManager::Instance().GetBgSprite(-1); };
}

}  // namespace

void ShopLayer::Install() {
    ShopServices& services = ServiceSlot<ShopServices>::Members();
    services.SetPurchaseDebug = [](bool on) { IAPManager::IsDebug = on; };
    services.AddPurchaseHandlers = [](const platform::Living& owner, PurchaseHandlers handlers) {
        IAPManager& iap = IAPManager::Instance();
        const int ids[] = {
            iap.IAPInitSuccessEvent.AddListener(owner, std::move(handlers.initSucceeded)),
            iap.IAPInitFailedEvent.AddListener(owner, std::move(handlers.initFailed)),
            iap.IAPPayFailedEvent.AddListener(owner, std::move(handlers.payFailed)),
            iap.IAPPaySuccessEvent.AddListener(owner, std::move(handlers.paySucceeded)),
            iap.IAPTransactionsRestoredEvent.AddListener(owner, std::move(handlers.restored)),
        };
        return std::function<void()>([i = std::to_array(ids)] {
            IAPManager& events = IAPManager::Instance();
            events.IAPInitSuccessEvent.RemoveListener(i[0]);
            events.IAPInitFailedEvent.RemoveListener(i[1]);
            events.IAPPayFailedEvent.RemoveListener(i[2]);
            events.IAPPaySuccessEvent.RemoveListener(i[3]);
            events.IAPTransactionsRestoredEvent.RemoveListener(i[4]);
        });
    };
    services.InitPurchases = [] { IAPManager::Instance().Init(); };
    services.PurchaseRow = [](int tableId) -> std::any {
        if (auto row = IAPManager::Instance().__GetPurchaseTableData(tableId)) return *row;
        return {};
    };
    services.RefreshShop = [] { ShopManager::Init(); };
    services.PromotionLogin = [](std::function<void(bool)> handler) {
        PromotionManager::Login(std::move(handler));
    };

    ServiceSlot<MoreGamesManager::Services>::Members().GetMoreGameRaward = [] {
        return ShopManager::Instance().GetMoreGameRaward();
    };

    InstallSkins();
}
