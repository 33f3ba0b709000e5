#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <type_traits>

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
//       "ironsource": {...},                        IronSource's ads and start-up (IronSourceSdk.h)
//       "prebid": {"fail": false, "seconds": 0.2},  the pre-bid service (PreBid.h)
//       "mrec":   "loaded" | "nofill",              medium rectangles fill as "max" says, or never
//       "open":   "ready" | "none",                 app-open ads fill as "max" says, or never
//       "banner": 50,                               the banner's height (default 50, a tablet's 90)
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

    // Takes `key` of a stand-in's `entry` into `into` when it holds a value of `into`'s kind. False
    // when it holds another kind (the stand-in logs it and keeps its value); true when taken or absent.
    template <class T>
    static bool Take(const Json& entry, std::string_view key, T& into) {
        if (!entry.contains(key)) return true;
        const Json& value = entry[key];
        bool fits = false;
        if constexpr (std::is_same_v<T, bool>) {
            fits = value.is_boolean();
        } else if constexpr (std::is_same_v<T, std::string>) {
            fits = value.is_string();
        } else if constexpr (std::is_same_v<T, uint64_t>) {
            fits = value.is_number_unsigned();
        } else if constexpr (std::is_integral_v<T>) {
            fits = value.is_number_integer();
        } else {
            fits = value.is_number();
        }
        if (fits) into = value.get<T>();
        return fits;
    }
};

}  // namespace platform
