/*
 * Turns the conversion text into a model field by field, so one missing or oddly typed field never
 * fails the whole parse; only an unparsable text or a non-object root does.
 */
#include "data/analytics/AFModel.h"

#include "platform/json/Json.h"

namespace {

// Absent and empty stay apart: a missing key or null gives nullopt, "" gives an empty string.
std::optional<std::string> Text(const platform::Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    return platform::DumpJson(*it);
}

}  // namespace

std::optional<AFModel> AFModel::Parse(std::string_view text) {
    const std::optional<platform::Json> json = platform::ParseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    AFModel model;
    model.af_channel = Text(*json, "af_channel");
    model.media_source = Text(*json, "media_source");
    model.campaign = Text(*json, "campaign");
    model.campaign_id = Text(*json, "campaign_id");
    model.af_adset = Text(*json, "af_adset");
    model.af_adset_id = Text(*json, "af_adset_id");
    model.af_siteid = Text(*json, "af_siteid");
    model.af_status = Text(*json, "af_status");
    model.af_ad = Text(*json, "af_ad");
    model.ad_id = Text(*json, "ad_id");
    const auto first = json->find("is_first_launch");
    // Only a JSON true counts; the text "true" or the number 1 leaves this false.
    model.is_first_launch = first != json->end() && first->is_boolean() && first->get<bool>();
    return model;
}
