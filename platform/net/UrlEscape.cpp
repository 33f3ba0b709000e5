#include "platform/net/UrlEscape.h"

#include <curl/curl.h>

#include <memory>

namespace platform {

std::string EscapeUrl(std::string_view text) {
    if (text.empty()) return {};
    // curl_easy_escape needs no handle; it escapes every byte but the unreserved ones (RFC 3986).
    const std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), &curl_free);
    return escaped ? std::string(escaped.get()) : std::string();
}

}  // namespace platform
