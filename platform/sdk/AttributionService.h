#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json/Json.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/sdk/SdkJournal.h"
#include "platform/sdk/SdkStateFile.h"

namespace platform {

// The desktop stand-in for the attribution service's client (it plays the Android client): set-up with
// a developer key and app id, the customer user id, start, out-of-store source, device-id collection,
// events, the install id, and the conversion-data and app-open callbacks. The conversion data of a run
// reaches the listener at the first frame end after the start (once the customer id is set, when told
// to wait for it): a scripted reply, else the organic answer, with "is_first_launch" true only on the
// install's first start. Everything it is asked goes to its journal; the developer key never does.
// Main thread only; every callback runs on the main thread.
class AttributionService {
  public:
    static constexpr std::string_view kJournalFile = "attribution_journal.jsonl";
    static constexpr std::string_view kStateFile = "attribution_state.json";
    static constexpr Stage kStage = Stage::FrameEnd;

    struct Listener {
        std::function<void(const std::string&)> onConversionDataSuccess;
        std::function<void(const std::string&)> onConversionDataFail;
        std::function<void(const std::string&)> onAppOpenAttribution;
        std::function<void(const std::string&)> onAppOpenAttributionFailure;
    };
    enum class Reply {
        ConversionDataSuccess,
        ConversionDataFail,
        AppOpenAttribution,
        AppOpenAttributionFailure
    };

    static AttributionService& Current();
    explicit AttributionService(Engine& engine);
    void RunStage();

    // Echoes every call to the platform log, and lets AFLog write.
    void SetIsDebug(bool on);
    // An empty developer key leaves the client off (logged); Start then does nothing.
    // The listener's callbacks are bound to `owner`: once it is destroyed they are no longer called.
    void InitSDK(std::string_view devKey, std::string_view appId, const Living& owner, Listener listener);
    void InitSDK(std::string_view devKey, std::string_view appId, Unbound, Listener listener);
    void SetCustomerUserId(std::string_view id);
    void StartSDK();
    void WaitForCustomerUserId(bool wait);
    void SetOutOfStore(std::string_view source);
    void SetCollectIMEI(bool on) { Collect("imei", on); }
    void SetCollectAndroidID(bool on) { Collect("android_id", on); }
    void SetCollectOaid(bool on) { Collect("oaid", on); }
    bool IsAndroid() const { return true; }
    void SendEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& values);
    // The install id, made on first use and kept for the install.
    std::string GetAppsFlyerId();
    // The client's own log, written while debug is on.
    void AFLog(std::string_view title, std::string_view text);

    // Scripting: the reply of this run's conversion-data request, instead of the organic answer.
    void ScriptConversion(Reply reply, std::string text);
    // Scripting: a reply the listener gets at the next frame end.
    void Deliver(Reply reply, std::string text);
    std::vector<Json> Journal() const { return journal_.Read(); }

  private:
    void Collect(std::string_view what, bool on);
    void Call(const std::pair<Reply, std::string>& reply);
    bool ConversionDue() const;
    std::string OrganicConversion();
    void Accept(Json entry);
    void Init(std::string_view devKey, std::string_view appId, std::shared_ptr<LifeFlag> owner,
              Listener listener);

    SdkJournal journal_;
    SdkStateFile stateFile_;
    Json state_;
    Listener listener_;
    std::shared_ptr<LifeFlag> listenerOwner_;  // null: unbound
    bool debug_ = false;
    bool initialised_ = false;
    bool started_ = false;
    bool waitForCustomerId_ = false;
    bool conversionSent_ = false;
    std::string customerId_;
    std::optional<std::pair<Reply, std::string>> scripted_;
    std::deque<std::pair<Reply, std::string>> queued_;
};

}  // namespace platform
