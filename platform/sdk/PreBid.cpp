/*
 * Answers bid requests from a script instead of a network: the constructor takes the script's
 * entry over the defaults, and each request is journaled, waits the scripted seconds on the
 * engine's timers and then runs at most one of its two callbacks, with a made-up bid or a fixed
 * error. Initialize only records settings; requests are answered the same with or without it.
 */
#include "platform/sdk/PreBid.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/loop/EngineService.h"
#include "platform/sdk/MaxSdk.h"
#include "platform/sdk/SdkScript.h"

namespace platform {

PreBid& PreBid::Current() {
    return ServiceOf<PreBid>(Engine::Current());
}

PreBid::PreBid(Engine& engine) : engine_(engine), journal_(engine.dataDir() / MaxSdk::kJournalFile) {
    const Json* entry = SdkScript::Entry("prebid");
    if (!entry) return;
    // The entry is taken whole or not at all: with a good "seconds" beside a "fail" that is not a
    // boolean, both keep their defaults. An absent member passes the check.
    const bool known = entry->is_object() && (!entry->contains("fail") || (*entry)["fail"].is_boolean()) &&
                       (!entry->contains("seconds") || (*entry)["seconds"].is_number());
    if (!known) {
        Log::Error("Ads: the script's \"prebid\" entry " + DumpJson(*entry) +
                   " is not one it knows; it is ignored");
        return;
    }
    if (entry->contains("fail")) script_.fail = (*entry)["fail"].get<bool>();
    if (entry->contains("seconds")) script_.seconds = std::max(0.0, (*entry)["seconds"].get<double>());
}

void PreBid::Initialize(const Settings& settings) {
    initialized_ = true;
    geolocation_ = settings.geolocation;
    journal_.Write({{"call", "prebid_init"},
                    {"t", engine_.time().unscaledTime()},
                    {"app_id", settings.appId},
                    {"test_mode", settings.testMode},
                    {"logging", settings.logging},
                    {"geolocation", settings.geolocation},
                    {"mraid_policy", settings.mraidPolicy},
                    {"network", settings.network},
                    {"mraid_versions", settings.mraidVersions}});
}

bool PreBid::UseGeoLocation() {
    journal_.Write(
        {{"call", "prebid_geolocation"}, {"t", engine_.time().unscaledTime()}, {"enabled", geolocation_}});
    return geolocation_;
}

void PreBid::Request(int width, int height, std::string_view slot, std::function<void(const Json&)> success,
                     std::function<void(const Json&)> failure) {
    const double now = engine_.time().unscaledTime();
    journal_.Write({{"call", "prebid"}, {"t", now}, {"width", width}, {"height", height}, {"slot", slot}});
    // The outcome and the number are fixed as the request is made, so a script changed while it
    // waits does not alter its answer. Failing requests use up numbers too: one failure and then a
    // success yields "bid-2".
    const bool fails = script_.fail;
    const int id = ++answered_;
    // slot is copied into the callback because the view it came in may not outlive this call.
    engine_.timers().After(
        script_.seconds, kUnbound,
        [this, fails, id, slot = std::string(slot), success = std::move(success),
         failure = std::move(failure)] {
            journal_.Write({{"call", "prebid_answer"},
                            {"t", engine_.time().unscaledTime()},
                            {"slot", slot},
                            {"ok", !fails}});
            if (fails) {
                if (failure) failure(Json{{"code", 1}, {"message", "no bid"}});
            } else if (success) {
                success(Json{{"bid", "bid-" + std::to_string(id)}, {"slot", slot}});
            }
        },
        true);
}

}  // namespace platform
