#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Ref.h"

// The purchase manager's results, as its events deliver them.
struct PurchaseHandlers {
    std::function<void()> initSucceeded;
    std::function<void(const std::string& reason)> initFailed;
    std::function<void(int tableId, const std::string& reason)> payFailed;
    std::function<void(int tableId)> paySucceeded;
    std::function<void(bool success)> restored;
};

// What the shell asks of the shop, which lives above it and installs its answers at start-up. An
// empty member answers as noted after it.
struct ShopServices {
    // The purchase manager's log switch. Nothing.
    std::function<void(bool on)> SetPurchaseDebug;
    // Adds the handlers to the purchase manager's events, in the order of PurchaseHandlers, bound to
    // `owner`; returns what removes them again. Empty: nothing is added.
    std::function<std::function<void()>(const platform::Living& owner, PurchaseHandlers)> AddPurchaseHandlers;
    // Builds the product table and starts the store connection; results come through the events. Nothing.
    std::function<void()> InitPurchases;
    // The product row that "MSG_IAP_PAY_SUCESS" carries for a table id. Empty: the PurchasesConfig row.
    std::function<std::any(int tableId)> PurchaseRow;
    // Buys the product of a table id as a buy button does (the store not ready: toast 1078). Nothing.
    std::function<void(int tableId)> Buy;
    // Records a delivered pack purchase with the limited-time packs. Nothing.
    std::function<void(int tableId)> PackBought;
    // Refreshes the shop's chest state for the day. Nothing.
    std::function<void()> RefreshShop;
    // Loads the local promotion record, asks the backend for the newer one; the handler is told whether
    // the backend answered. Empty: the handler is called with false.
    std::function<void(std::function<void(bool answered)>)> PromotionLogin;

    // Skins ("Bubble" or "Bg"): puts one in use; unlocks one (an id outside the lock lists is refused);
    // a skin's preview template by name (none without one). Nothing, nothing, none.
    std::function<void(std::string_view kind, int id)> ChangeSkin;
    std::function<void(std::string_view kind, int id)> UnlockSkin;
    std::function<std::any(std::string_view name)> SkinCenterObj;

    // The debug options' asks: the packs' entry offer and the limited and difficulty pack checks for a
    // level (answers dropped); the free lucky box renewed; the skin screen's coin and diamond videos
    // with no callback. Nothing each.
    std::function<void()> EnterGamePop;
    std::function<void(int level)> CheckLimit2;
    std::function<void(int level)> CheckDifficulty;
    std::function<void()> ResetBox1Data;
    std::function<void()> GetCoinByRv;
    std::function<void()> GetDiamondByRv;

    // Installed by the shop at start-up; tests install their own.
    static void Set(ShopServices services);
    static const ShopServices& Get();
};
