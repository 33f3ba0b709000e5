#include "shop/ShopLayer.h"

#include <any>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "data/tables/PurchasesConfig.h"
#include "framework/core/ServiceSlot.h"
#include "framework/text/LocalizationText.h"
#include "meta/MapListViewMgr.h"
#include "meta/MoreGamesManager.h"
#include "shell/ShopServices.h"
#include "shop/IAPManager.h"
#include "shop/PromotionManager.h"
#include "shop/ShopManager.h"

namespace {

constexpr int kTextPackBonus = 1113;  // [the limited pack's bonus percent]

// The home's listener ids on the promotion manager's lists, per live home.
struct PromotionListeners {
    platform::Ref<PromotionManager> manager;
    int updateTimer = 0, limitClose = 0, promotionPay = 0;
};
std::map<const MapListViewMgr*, PromotionListeners>& HomeListeners() {
    static std::map<const MapListViewMgr*, PromotionListeners> listeners;
    return listeners;
}

void InstallHomeServices() {
    MapListViewMgr::Services& home = ServiceSlot<MapListViewMgr::Services>::Members();
    home.DisptcherMapMessage = [] { ShopManager::Instance().DisptcherMapMessage(); };
    home.GetLimtimTime = [] {
        // The home's entry loads the record (creating it, or starting the 18-hour pack).
        PromotionManager& promotion = PromotionManager::Instance();
        promotion.Model();
        return promotion.GetLimtimTime();
    };
    home.AddPromotionCallbacks = [](MapListViewMgr& view) {
        PromotionManager& promotion = PromotionManager::Instance();
        // The pack buttons show what is on offer; the callbacks below hide them when it ends.
        if (view.pack1) view.pack1->SetActive(promotion.GetCurrentPromotion().has_value());
        const std::optional<Promotion> limit = promotion.GetCurrentLimtim();
        if (view.pack2) view.pack2->SetActive(limit.has_value());
        if (const PurchasesConfig* row = limit ? PurchasesConfig::Get(limit->configId) : nullptr;
            row && view.Text_Red2)
            view.Text_Red2->SetText(kTextPackBonus, {row->Self});
        platform::Ref<MapListViewMgr> self(&view);
        HomeListeners()[&view] = {
            &promotion,
            promotion.UpdateTimer.AddListener(view,
                                              [self](const std::string& text) { self->UpdateTimer(text); }),
            promotion.LimitClose.AddListener(view, [self] { self->LimitClose(); }),
            promotion.PromotionPay.AddListener(view, [self] { self->PaySuccess(); }),
        };
    };
    home.RemovePromotionCallbacks = [](MapListViewMgr& view) {
        const auto found = HomeListeners().find(&view);
        if (found == HomeListeners().end()) return;
        // The manager may already be gone with its engine; its lists went with it.
        if (PromotionManager* promotion = found->second.manager.Get()) {
            promotion->UpdateTimer.RemoveListener(found->second.updateTimer);
            promotion->LimitClose.RemoveListener(found->second.limitClose);
            promotion->PromotionPay.RemoveListener(found->second.promotionPay);
        }
        HomeListeners().erase(found);
    };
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
        PromotionManager::Instance().Login(
            [handler = std::move(handler)](bool answered, const std::optional<PromotionModel>&) {
                if (handler) handler(answered);
            });
    };

    InstallHomeServices();

    ServiceSlot<MoreGamesManager::Services>::Members().GetMoreGameRaward = [] {
        return ShopManager::Instance().GetMoreGameRaward();
    };
}
