#pragma once

#include <filesystem>
#include <string_view>

#include "platform/json/Json.h"
#include "platform/sdk/SdkResult.h"

namespace platform {

// The run's script for the SDK stand-ins (--sdk-script FILE): one JSON object with one key per
// stand-in; an absent key keeps that stand-in's defaults. Each stand-in reads its entry when it is
// made, so the script is loaded before the engine runs. Keys read so far:
//
//     {
//       "max":    {...},                            the MAX SDK's units and start-up (MaxSdk.h)
//       "admob":  {...},                            the AdMob SDK's units and start-up (AdmobSdk.h)
//       "prebid": {"fail": false, "seconds": 0.2},  the pre-bid service (PreBid.h)
//       "mrec":   "loaded" | "nofill",              medium rectangles (default "loaded")
//       "open":   "ready" | "none",                 app-open ads (default "none")
//       "banner": 50,                               the adaptive banner's height (default 50)
//       "cmp":    "notrequired" | "required" |      the consent platform (default "notrequired"):
//                 "obtained" | "unknown" |          the status an update finds until a choice is kept;
//                 "updateerror" | "formerror" |     or the update fails; or required and its form fails;
//                 "denied"                          or required, and the player refuses on the form
//     }
//
// Other stand-ins take their own keys ("store", ...). A value a stand-in does not know is
// logged by it and keeps its default.
class SdkScript {
  public:
    SdkScript() = delete;

    // Reads `file`, replacing any script loaded before. A file that cannot be read, is not JSON or not
    // a JSON object is refused with the reason, and the script is left as it was.
    static SdkResult Load(const std::filesystem::path& file);
    // The entry of `key`, or null.
    static const Json* Entry(std::string_view key);
    // Tests: the script as given, or none.
    static void Set(Json script);
    static void Clear() { Set(Json::object()); }
};

}  // namespace platform
