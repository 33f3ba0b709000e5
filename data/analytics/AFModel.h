#pragma once

#include <optional>
#include <string>
#include <string_view>

// The attribution service's conversion data of this install, as the ad layer reads it.
struct AFModel {
    std::optional<std::string> af_channel;
    std::optional<std::string> media_source;
    std::optional<std::string> campaign;
    std::optional<std::string> campaign_id;
    std::optional<std::string> af_adset;
    std::optional<std::string> af_adset_id;
    std::optional<std::string> af_siteid;
    std::optional<std::string> af_status;
    std::optional<std::string> af_ad;
    std::optional<std::string> ad_id;
    bool is_first_launch = false;

    // The conversion data's JSON object; none when the text is not one. A field missing or null is
    // absent; a number or boolean where text is expected is taken as its JSON text.
    static std::optional<AFModel> Parse(std::string_view text);
};
