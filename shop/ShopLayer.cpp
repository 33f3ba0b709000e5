#include "shop/ShopLayer.h"

#include <any>
#include <array>
#include <functional>
#include <string>
#include <utility>

#include "framework/core/ServiceSlot.h"
#include "meta/MoreGamesManager.h"
#include "shell/ShopServices.h"
#include "shop/IAPManager.h"
#include "shop/PromotionManager.h"
#include "shop/ShopManager.h"

void ShopLayer::Install() {
    ShopServices& services = ServiceSlot<ShopServices>::Members();
    services.SetPurchaseDebug = [](bool on) { IAPManager::SetIsDebug(on); };
    services.AddPurchaseHandlers = [](const platform::Living& owner, PurchaseHandlers handlers) {
        IAPManager& iap = IAPManager::Instance();
        const int ids[] = {
            iap.IAPInitSuccessEvent.AddListener(owner, std::move(handlers.initSucceeded)),
            iap.IAPInitFailedEvent.AddListener(owner,
                                               [failed = std::move(handlers.initFailed)](
                                                   IAPManager::Store::InitializationFailureReason reason) {
                                                   if (failed)
                                                       failed(std::string(IAPManager::Store::NameOf(reason)));
                                               }),
            iap.IAPPayFailedEvent.AddListener(
                owner,
                [failed = std::move(handlers.payFailed)](int id, IAPFailedReason reason) {
                    if (failed) failed(id, std::string(NameOf(reason)));
                }),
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
    services.Buy = [](int tableId) {
        if (const PurchasesConfig* row = PurchasesConfig::Get(tableId)) IAPManager::PayIfReady(*row);
    };
    services.PackBought = [](int tableId) { PromotionManager::BuySuccess(tableId); };
    services.RefreshShop = [] { ShopManager::Init(); };
    services.PromotionLogin = [](std::function<void(bool)> handler) {
        PromotionManager::Login(std::move(handler));
    };

    ServiceSlot<MoreGamesManager::Services>::Members().GetMoreGameRaward = [] {
        return ShopManager::Instance().GetMoreGameRaward();
    };
}
