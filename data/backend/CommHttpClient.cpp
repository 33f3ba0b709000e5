/*
 * Holds the parts of the HTTP client that do not depend on the payload type. The POST and GET
 * templates in the header hand their requests to Send, and their reply handlers come back here to
 * parse the text and to log. The backend calls resolve their URL through checkUrl first, while the
 * tag service's GET passes its URL straight on. The helpers keep no state; only Send reads a
 * member, the time-out.
 */
#include "data/backend/CommHttpClient.h"

#include <algorithm>
#include <chrono>

#include "data/backend/Config.h"
#include "framework/core/DebugUtils.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"

// Rebuilt for each request, so a change in the channel record shows in the next one.
std::vector<std::pair<std::string, std::string>> CommHttpClient::getHeaders() {
    return {
        {"lang", "cn"},
        {"iv", std::string(AesCbcUtil::IV)},
        {"Content-Type", "application/json;charset=utf-8"},
        {"Pkg-Name", Config::Current().packageName},
        {"app_id", std::to_string(Config::appId())},
        {"Version-Code", std::to_string(Config::Current().appVersion)},
    };
}

// One leading slash is dropped and the base gets one if it lacks it, so "en/afevent/list" and
// "/en/afevent/list" give the same URL. The scheme test is case-sensitive.
std::string CommHttpClient::checkUrl(std::string_view url) {
    if (url.starts_with("http://") || url.starts_with("https://")) return std::string(url);
    if (url.starts_with('/')) url.remove_prefix(1);
    std::string base = Config::appUrl();
    if (!base.ends_with('/')) base += '/';
    return base + std::string(url);
}

void CommHttpClient::Send(const std::string& method, const std::string& url, std::string body,
                          platform::WebClient::Callback onReply) const {
    platform::Engine::Current().web().Send({.method = method,
                                            .url = url,
                                            .headers = getHeaders(),
                                            .body = std::move(body),
                                            .timeout = std::chrono::seconds(TIMEOUT),
                                            .maxReplyBytes = kMaxReplyBytes},
                                           *this, std::move(onReply));
}

std::optional<platform::Json> CommHttpClient::ParseReply(const std::string& text) {
    const bool blank = std::all_of(text.begin(), text.end(),
                                   [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    // An empty text counts as blank too. Decipher returns one when it fails, so an undecipherable
    // reply ends up as "no record" and not as malformed.
    if (blank) return platform::Json();
    std::string error;
    std::optional<platform::Json> json = platform::ParseJson(text, &error);
    if (!json) LogLine("解析错误", error, "white");
    return json;
}

// Compact JSON has no line breaks or tabs outside its strings, and the indented feedback body keeps
// its spaces, so no text inside a value is ever touched.
std::string CommHttpClient::CleanBody(std::string_view param) {
    std::string body(param);
    std::erase_if(body, [](char c) { return c == '\n' || c == '\t' || c == '\r'; });
    return body;
}

// The base is compared as configured. If it has no final slash, the rest keeps its leading one; a
// URL outside the base, as the tag service's may be, stays whole.
std::string CommHttpClient::WithoutBase(std::string_view url) {
    const std::string& base = Config::appUrl();
    if (!base.empty() && url.starts_with(base)) url.remove_prefix(base.size());
    return std::string(url);
}

std::string CommHttpClient::Operation(std::string_view method, std::string_view url) {
    std::string path = WithoutBase(url);
    // find gives npos when there is no '?', and erase would throw on that position; capped at the
    // size, it removes nothing. "en/x?a=1" becomes "en/x".
    path.erase(std::min(path.find('?'), path.size()));
    return std::string(method) + " " + path;
}

// A reply with envelope code 3 reads "backend request GET en/x failed: status 200, code 3"; an
// empty reason leaves out the comma as well.
void CommHttpClient::LogFailure(std::string_view operation, long status, std::string_view why) {
    std::string line =
        "backend request " + std::string(operation) + " failed: status " + std::to_string(status);
    if (!why.empty()) line += ", " + std::string(why);
    platform::Log::Warning(line);
}

void CommHttpClient::LogLine(std::string_view tag, std::string_view line, std::string_view color) {
    DebugUtils::Log(tag, std::string(line), color);
}

// The backend's reply handlers call this before they test the status, so failed requests are
// logged here too.
void CommHttpClient::LogStatus(std::string_view method, const std::string& url,
                               const platform::WebReply& reply) {
    LogLine(TAG,
            std::string(method) + " responseCode===>" + WithoutBase(url) + "===>" +
                std::to_string(reply.status) + "====" + reply.error,
            "green");
}

// Reached from Resolve for POST only: a GET with a non-zero code returns the envelope's message
// before this call.
void CommHttpClient::LogHttpCode(int code) {
    DebugUtils::Log("HttpCode", code, "yellow");
}
