#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"
#include "platform/loop/Engine.h"
#include "platform/sdk/SdkJournal.h"

namespace platform {

// The desktop stand-in for the pre-bid service that the MAX loads ask first: a request of a size and
// slot answers, on the main thread after scripted seconds, with a payload or an error. Its calls go to
// the MAX journal ("call" "prebid_init", "prebid_geolocation", "prebid" and "prebid_answer"). The
// --sdk-script file's entry "prebid": {"fail": false, "seconds": 0.2} scripts it. Callbacks are dropped with
// the engine.
class PreBid {
  public:
    static constexpr Stage kStage = Stage::FrameEnd;

    // What the service is started with.
    struct Settings {
        std::string appId;
        bool testMode = false;
        bool logging = false;
        bool geolocation = false;
        std::string mraidPolicy;
        std::string network;
        std::vector<std::string> mraidVersions;
    };

    struct Script {
        bool fail = false;
        double seconds = 0.2;
    };

    static PreBid& Current();
    explicit PreBid(Engine& engine);
    void RunStage() {}

    Script& script() { return script_; }

    void Initialize(const Settings& settings);
    bool initialized() const { return initialized_; }
    // Whether location may be used, as the service was started; asking is journaled.
    bool UseGeoLocation();

    void Request(int width, int height, std::string_view slot,
                 std::function<void(const Json& payload)> success,
                 std::function<void(const Json& error)> failure);

  private:
    Engine& engine_;
    SdkJournal journal_;
    Script script_;
    int answered_ = 0;
    bool initialized_ = false;
    bool geolocation_ = false;
};

}  // namespace platform
