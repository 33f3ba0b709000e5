/*
 * Journals the requests made to it and plays replies back to one listener at frame end. The
 * setters change flags and record themselves through Accept; RunStage tests those flags and hands
 * replies to Call, which journals each one and picks its callback. Replies come from two sources:
 * the single conversion answer and the queue that Deliver fills. StartSDK has effect only after an
 * InitSDK with a non-empty key, while the customer id and the wait flag may come before or after
 * it.
 */
#include "platform/sdk/AttributionService.h"

#include <chrono>

#include "platform/core/Log.h"
#include "platform/loop/EngineService.h"
#include "platform/sdk/SdkIds.h"

namespace platform {
namespace {

// A new Reply value needs a case both here, or the journal shows "?", and in Call, which relies on
// its switch to set the callback pointer.
const char* NameOf(AttributionService::Reply reply) {
    switch (reply) {
        case AttributionService::Reply::ConversionDataSuccess:
            return "conversion_data_success";
        case AttributionService::Reply::ConversionDataFail:
            return "conversion_data_fail";
        case AttributionService::Reply::AppOpenAttribution:
            return "app_open_attribution";
        case AttributionService::Reply::AppOpenAttributionFailure:
            return "app_open_attribution_failure";
    }
    return "?";
}

// The service's install id: the install time in milliseconds, a dash and 19 digits.
std::string MakeInstallId() {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return std::to_string(now.count()) + "-" + RandomDigits(19);
}

}  // namespace

AttributionService& AttributionService::Current() {
    return ServiceOf<AttributionService>(Engine::Current());
}

// The members are initialised in declaration order, so stateFile_ is ready when state_ loads from
// it. Both kept keys, "install_id" and "launched", live in state_, so saving one keeps the other.
AttributionService::AttributionService(Engine& engine)
    : journal_(engine.dataDir() / kJournalFile),
      stateFile_(engine.dataDir() / kStateFile),
      state_(stateFile_.Load()) {}

void AttributionService::RunStage() {
    if (ConversionDue()) {
        // Nothing clears this flag, so a second StartSDK brings no second conversion answer in the
        // same run.
        conversionSent_ = true;
        // OrganicConversion is evaluated only without a scripted reply, so a scripted run does not
        // use up the first launch.
        Call(scripted_ ? *scripted_ : std::pair{Reply::ConversionDataSuccess, OrganicConversion()});
    }
    // A reply may queue another; it waits for the next frame.
    for (std::size_t count = queued_.size(); count > 0 && !queued_.empty(); --count) {
        // The reply leaves the queue before its callback runs, because that callback may call
        // Deliver. With two replies queued and the first adding a third, count stays 2 and the
        // third is left over.
        const auto reply = std::move(queued_.front());
        queued_.pop_front();
        Call(reply);
    }
}

void AttributionService::SetIsDebug(bool on) {
    // Set before Accept, so switching debug on is itself echoed to the log and switching it off is
    // not.
    debug_ = on;
    Accept({{"call", "set_is_debug"}, {"on", on}});
}

void AttributionService::InitSDK(std::string_view devKey, std::string_view appId, const Living& owner,
                                 Listener listener) {
    Init(devKey, appId, owner.Life(), std::move(listener));
}

void AttributionService::InitSDK(std::string_view devKey, std::string_view appId, Unbound,
                                 Listener listener) {
    Init(devKey, appId, nullptr, std::move(listener));
}

void AttributionService::Init(std::string_view devKey, std::string_view appId,
                              std::shared_ptr<LifeFlag> owner, Listener listener) {
    // Checked before anything is stored, so an empty key leaves an earlier listener and owner in
    // place and writes no journal entry.
    if (devKey.empty()) {
        Log::Error("Attribution: set-up without a developer key; the client stays off");
        return;
    }
    initialised_ = true;
    listener_ = std::move(listener);
    listenerOwner_ = std::move(owner);
    Accept({{"call", "init"}, {"app_id", appId}});
}

void AttributionService::SetCustomerUserId(std::string_view id) {
    customerId_ = id;
    Accept({{"call", "set_customer_user_id"}, {"id", id}});
}

void AttributionService::StartSDK() {
    if (!initialised_) {
        Log::Warning("Attribution: start before a set-up with a developer key is ignored");
        return;
    }
    started_ = true;
    Accept({{"call", "start"}});
}

void AttributionService::WaitForCustomerUserId(bool wait) {
    waitForCustomerId_ = wait;
    Accept({{"call", "wait_for_customer_user_id"}, {"wait", wait}});
}

void AttributionService::SetOutOfStore(std::string_view source) {
    Accept({{"call", "set_out_of_store"}, {"source", source}});
}

void AttributionService::SendEvent(std::string_view name,
                                   const std::vector<std::pair<std::string, std::string>>& values) {
    Json sent = Json::object();
    // A repeated key keeps its last value: ("a", "1") then ("a", "2") is journaled as {"a": "2"}.
    for (const auto& [key, value] : values) sent[key] = value;
    Accept({{"call", "event"}, {"name", name}, {"values", sent}});
}

std::string AttributionService::GetAppsFlyerId() {
    const auto it = state_.find("install_id");
    // A kept value that is not a string counts as missing and is replaced by a new id, saved at
    // once so that the next run returns the same one.
    if (it != state_.end() && it->is_string()) return it->get<std::string>();
    std::string id = MakeInstallId();
    state_["install_id"] = id;
    stateFile_.Save(state_);
    return id;
}

void AttributionService::AFLog(std::string_view title, std::string_view text) {
    if (debug_) Log::Info("AppsFlyer " + std::string(title) + ": " + std::string(text));
}

void AttributionService::ScriptConversion(Reply reply, std::string text) {
    scripted_ = {reply, std::move(text)};
}

void AttributionService::Deliver(Reply reply, std::string text) {
    queued_.emplace_back(reply, std::move(text));
}

void AttributionService::Collect(std::string_view what, bool on) {
    Accept({{"call", "collect"}, {"id", what}, {"on", on}});
}

void AttributionService::Call(const std::pair<Reply, std::string>& reply) {
    const auto& [kind, text] = reply;
    const std::function<void(const std::string&)>* callback = nullptr;
    switch (kind) {
        case Reply::ConversionDataSuccess:
            callback = &listener_.onConversionDataSuccess;
            break;
        case Reply::ConversionDataFail:
            callback = &listener_.onConversionDataFail;
            break;
        case Reply::AppOpenAttribution:
            callback = &listener_.onAppOpenAttribution;
            break;
        case Reply::AppOpenAttributionFailure:
            callback = &listener_.onAppOpenAttributionFailure;
            break;
    }
    // Written before the checks below, so the journal also shows replies that no callback
    // received.
    journal_.Write({{"call", "reply"}, {"reply", NameOf(kind)}, {"text", text}});
    // The flag is shared with the owner, so it can still be read after the owner is destroyed; a
    // null pointer means there is no owner to check.
    const bool ownerGone = listenerOwner_ && !listenerOwner_->alive;
    if (*callback && !ownerGone) (*callback)(text);
}

// Tested anew at each frame end. With waiting on and an empty customer id the answer is held back;
// once the id is "42", the next frame end sends it.
bool AttributionService::ConversionDue() const {
    return started_ && !conversionSent_ && (!waitForCustomerId_ || !customerId_.empty());
}

std::string AttributionService::OrganicConversion() {
    const bool firstLaunch = !state_.value("launched", false);
    if (firstLaunch) {
        state_["launched"] = true;
        stateFile_.Save(state_);
    }
    return DumpJson(
        {{"af_status", "Organic"}, {"af_message", "organic install"}, {"is_first_launch", firstLaunch}});
}

void AttributionService::Accept(Json entry) {
    if (debug_) Log::Info("Attribution: " + DumpJson(entry));
    journal_.Write(entry);
}

}  // namespace platform
