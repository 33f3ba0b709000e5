#pragma once

#include <optional>
#include <string>

#include "FixtureResources.h"
#include "data/backend/SysConfigMgr.h"
#include "platform/json/Json.h"

// A channel record for the backend tests: debug values in force, the given base URL and cipher key,
// and any further fields of `extra`. The built-in channel records are back in force after it; one
// lives at a time.
class ChannelFixture {
  public:
    static constexpr const char* kKey = "bubbles-test-key";

    explicit ChannelFixture(const std::string& appUrl = "http://backend.test/", const std::string& key = kKey,
                            const platform::Json& extra = platform::Json::object()) {
        platform::Json record = {
            {"Id", 1},           {"channel", "Google"}, {"packageName", "com.test.bubbles"},
            {"appVersion", 127}, {"debugID", 11},       {"releaseID", 22},
            {"debugKey", key},   {"releaseKey", key},   {"debugUrl", appUrl},
            {"isRelease", false}};
        record.update(extra);
        resources_.emplace();
        resources_->Write("SysConfig", platform::DumpJson({{"datas", {record}}, {"currentId", 1}}));
        SysConfigMgr::Init();
    }
    ~ChannelFixture() {
        resources_.reset();
        SysConfigMgr::Init();
    }
    ChannelFixture(const ChannelFixture&) = delete;
    ChannelFixture& operator=(const ChannelFixture&) = delete;

  private:
    std::optional<FixtureResources> resources_;
};
