#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/core/IMsgSender.h"
#include "framework/core/SingletonGetMono.h"

// Starts the outside services in their fixed order when the loading panel initialises, turns the
// purchase manager's results into coins, sounds, messages, analytics and toasts, and offers the
// game-wide toast. The analytics service must run before the attribution service starts, which is
// given the analytics distinct id as its customer user id.
class ThirdPluginManager : public SingletonGetMono<ThirdPluginManager>, public IMsgSender {
  public:
    // The ad layer's defaults, analytics, attribution, Firebase, then purchases; nothing is awaited.
    // Once per run: a second call would add the purchase handlers twice.
    void InitSdk();
    // The purchase manager's log follows the debug log switch; the five handlers are added (removed
    // again when this component goes); then the purchase manager starts.
    void InitIAP();

    // A short system toast. A failing bridge is logged ("ShowToast error:") and the game goes on.
    static void ShowToast(std::string_view text);
    // Makes sure the Android calls' manager exists; nothing installs packages on this platform.
    void InstallApk();

    void IAPInitSuccessEventDelegate() {}
    void IAPInitFailedEventDelegate(const std::string& /*reason*/) {}
    // "MSG_IAP_PAY_FAIL", the event "pay_fail" {"pay_fail_type": reason} and the toast of text 1080.
    void IAPPayFailedEventDelegate(int tableId, const std::string& reason);
    // The row's coins (and a pack's items, recorded with the limited-time packs), the sound
    // "ui_buycoins", "MSG_IAP_PAY_SUCESS" [row], the toast of text 1079 and the purchase user
    // properties. An id without a product row is logged and grants nothing.
    void IAPPaySuccessEventDelegate(int tableId);
    void IAPTransactionsRestoredEventDelegate(bool /*success*/) {}

  protected:
    void OnDestroy() override;

  private:
    std::function<void()> removePurchaseHandlers_;
};
