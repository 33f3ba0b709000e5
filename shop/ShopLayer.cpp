/*
 * Connects the shop's managers to the service slots through which the shell, home, play flow and
 * board reach them. Install only stores function objects; each one looks up its manager when it is
 * called, so installing loads no record and starts no purchase. Listeners are tracked in two ways:
 * the purchase handlers hand their caller a function that removes them, while the home's ids are
 * kept in a map until the home asks for removal.
 */
#include "shop/ShopLayer.h"

#include <any>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "board/BoardSource.h"
#include "data/tables/PurchasesConfig.h"
#include "framework/core/ServiceSlot.h"
#include "meta/MapListViewMgr.h"
#include "meta/MoreGamesManager.h"
#include "meta/PanelMap.h"
#include "play/FlowServices.h"
#include "shell/ShopServices.h"
#include "shop/DailyRvReward.h"
#include "shop/IAPManager.h"
#include "shop/PromotionManager.h"
#include "shop/ShopManager.h"
#include "shop/skin/PanelSkin.h"
#include "shop/skin/SkinManager.h"

namespace {

// The board's bubbles follow the tagged sets and their emoji covers the chosen skin; the level's
// backgrounds follow the chosen background skin; the debug options reach the skins through the shell.
void InstallSkins() {
    BoardSource& source = BoardSource::Members();
    // The tagged call asks for a given set by its tag; the untagged one below leaves the choice of
    // skin to SkinManager.
    source.GetBubbleSprite = [](std::string_view name, std::string_view tag) {
        return SkinManager::Instance().GetBubbleSprite(name, tag);
    };
    source.GetChosenSkinSprite = [](std::string_view name) {
        return SkinManager::Instance().GetBubbleSprite(name);
    };
    // The paged home's skin page hosts the skin screen; its tutorial step runs there when it does.
    ServiceSlot<PanelMap::Services>::Members().ShowSkinGuide3 = [](platform::SceneObject& skinPage,
                                                                   platform::SceneObject& gameTab) {
        // A page without a PanelSkin skips the tutorial step.
        if (auto* skin = skinPage.GetComponent<PanelSkin>()) skin->ShowSkinGuide3(&gameTab);
    };
    ShopServices& services = ServiceSlot<ShopServices>::Members();
    services.ChangeSkin = [](std::string_view kind, int id) { SkinManager::Instance().ChangeSkin(kind, id); };
    services.UnlockSkin = [](std::string_view kind, int id) { SkinManager::Instance().UnlockSkin(kind, id); };
    // The any holds exactly the type GetCenterObj returns, so a caller must cast to that type.
    // When nothing is found the any is empty, which the caller can test before casting.
    services.SkinCenterObj = [](std::string_view name) -> std::any {
        auto found = SkinManager::Instance().GetCenterObj(name);
        return found ? std::any(std::move(found)) : std::any();
    };
    ServiceSlot<FlowServices>::Members().GetBgSprite = [] { return SkinManager::Instance().GetBgSprite(-1); };
    services.GetCoinByRv = [] { SkinManager::Instance().GetCoinByRv(nullptr); };
    services.GetDiamondByRv = [] { SkinManager::Instance().GetDiamondByRv(nullptr); };
}

// The debug options' pack and chest checks.
void InstallDebugAsks() {
    ShopServices& services = ServiceSlot<ShopServices>::Members();
    // The offer returned is dropped on purpose: these checks are called for what they do inside
    // PromotionManager.
    services.EnterGamePop = [] { static_cast<void>(PromotionManager::Instance().GetEnterGamePop()); };
    services.CheckLimit2 = [](int level) {
        static_cast<void>(PromotionManager::Instance().CheckLimit2(level));
    };
    // The difficulty pack comes on every second call for a hard level, so a call from the debug
    // options counts like one from play.
    services.CheckDifficulty = [](int level) {
        static_cast<void>(PromotionManager::Instance().CheckDifficulty(level));
    };
    services.ResetBox1Data = [] { ShopManager::Instance().ResetBox1Data(); };
}

}  // namespace

namespace {

// The home's listener ids on the promotion manager's lists, per live home.
struct PromotionListeners {
    int updateTimer = 0, limitClose = 0, promotionPay = 0;
};
// Created on first use and shared by the add and remove callbacks. The home's address serves only
// as a key and is not dereferenced through the map.
std::map<const MapListViewMgr*, PromotionListeners>& HomeListeners() {
    static std::map<const MapListViewMgr*, PromotionListeners> listeners;
    return listeners;
}

void InstallHomeServices() {
    MapListViewMgr::Services& home = ServiceSlot<MapListViewMgr::Services>::Members();
    home.DisptcherMapMessage = [] { ShopManager::Instance().DisptcherMapMessage(); };
    // Handed out as a plain Component, so the home needs no knowledge of the class; the two
    // callbacks below cast it back.
    home.PromotionManager = []() -> platform::Component* { return &PromotionManager::Instance(); };
    // The first of these loads the record (creating it, or starting the 18-hour pack).
    home.GetCurrentPromotion = [] { return PromotionManager::Instance().GetCurrentPromotion(); };
    home.GetCurrentLimtim = [] { return PromotionManager::Instance().GetCurrentLimtim(); };
    // Unlike the two calls above, this does not load the record, and gives an empty text until one
    // is loaded.
    home.GetLimtimTime = [] { return PromotionManager::Instance().GetLimtimTime(); };
    home.AddPromotionCallbacks = [](MapListViewMgr& view) {
        // The home must have stored the manager in _promotionManager before this call. Otherwise
        // nothing is registered, and the later removal finds no entry.
        auto* promotion = dynamic_cast<PromotionManager*>(view._promotionManager.Get());
        if (!promotion) return;
        platform::Ref<MapListViewMgr> self(&view);
        // Braced values are evaluated left to right and must stay in the field order of
        // PromotionListeners, because an id belongs to the list that issued it. The entry holds
        // one set of ids, so each add should be matched by a removal before the next.
        HomeListeners()[&view] = {
            promotion->UpdateTimer.AddListener(view,
                                               [self](const std::string& text) { self->UpdateTimer(text); }),
            promotion->LimitClose.AddListener(view, [self] { self->LimitClose(); }),
            promotion->PromotionPay.AddListener(view, [self] { self->PaySuccess(); }),
        };
    };
    home.RemovePromotionCallbacks = [](MapListViewMgr& view) {
        const auto found = HomeListeners().find(&view);
        // A home that never registered, or was already removed, has no entry and needs no work.
        if (found == HomeListeners().end()) return;
        // The manager may already be gone with its engine; its lists went with it.
        if (auto* promotion = dynamic_cast<PromotionManager*>(view._promotionManager.Get())) {
            promotion->UpdateTimer.RemoveListener(found->second.updateTimer);
            promotion->LimitClose.RemoveListener(found->second.limitClose);
            promotion->PromotionPay.RemoveListener(found->second.promotionPay);
        }
        // Erased last, because found supplies the ids used above. It also runs when the manager is
        // gone, so no entry is left for a dead home.
        HomeListeners().erase(found);
    };
    // The daily rewarded-video button.
    home.InitDaily = [](MapListViewMgr&) { DailyRvReward::InitDaily(); };
    home.ShowDailyIcon = [](MapListViewMgr& view, int value, int flag) {
        DailyRvReward::GetShopBoxRefreshDayIcon(view, value, flag);
    };
    home.StartDailyRv = [](MapListViewMgr&) { DailyRvReward::DailyRewardClick(); };
}

}  // namespace

void ShopLayer::Install() {
    ShopServices& services = ServiceSlot<ShopServices>::Members();
    services.SetPurchaseDebug = [](bool on) { IAPManager::SetIsDebug(on); };
    // Subscribes the five handlers and returns the function that takes them off again; the caller
    // has to keep it to unsubscribe early. The handlers arrive by value, so each can be moved into
    // its listener.
    services.AddPurchaseHandlers = [](const platform::Living& owner, PurchaseHandlers handlers) {
        IAPManager& iap = IAPManager::Instance();
        // Position is the only link between an id and its event: 0 init success, 1 init failure, 2
        // pay failure, 3 pay success, 4 restore. Reordering this list means reordering the
        // removals below.
        const int ids[] = {
            iap.IAPInitSuccessEvent.AddListener(owner, std::move(handlers.initSucceeded)),
            iap.IAPInitFailedEvent.AddListener(owner,
                                               [failed = std::move(handlers.initFailed)](
                                                   IAPManager::Store::InitializationFailureReason reason) {
                                                   // The wrapper around the handler is always callable,
                                                   // so an empty handler has to be tested here. The
                                                   // wrapper turns the store's reason into text,
                                                   // sparing the shell the purchase types.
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
        // Copies the ids into the closure, since the local array is gone by the time the function
        // is called.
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
    // Gives a copy of the PurchaseTableData row, or an empty any for an unknown table id.
    services.PurchaseRow = [](int tableId) -> std::any {
        if (auto row = IAPManager::Instance().__GetPurchaseTableData(tableId)) return *row;
        return {};
    };
    // An id missing from the table does nothing. A known one takes the same PayIfReady path as a
    // tap on a gold item.
    services.Buy = [](int tableId) {
        if (const PurchasesConfig* row = PurchasesConfig::Get(tableId)) IAPManager::PayIfReady(*row);
    };
    services.PackBought = [](int tableId) { PromotionManager::Instance().BuySuccess(tableId); };
    services.RefreshShop = [] { ShopManager::Init(); };
    services.PromotionLogin = [](std::function<void(bool)> handler) {
        // The backend's record is dropped here; the shell hears only whether the backend answered.
        PromotionManager::Instance().Login(
            [handler = std::move(handler)](bool answered, const std::optional<PromotionModel>&) {
                if (handler) handler(answered);
            });
    };

    InstallHomeServices();

    ServiceSlot<MoreGamesManager::Services>::Members().GetMoreGameRaward = [] {
        return ShopManager::Instance().GetMoreGameRaward();
    };

    // These two fill further members of the same ShopServices object and overwrite none of those
    // set above.
    InstallSkins();
    InstallDebugAsks();
}
