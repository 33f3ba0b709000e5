/*
 * Holds the channel records of one resource in a single static State and answers reads from it.
 * Config and the other accessors that need a record go through Loaded, which calls Init when
 * nothing is held, so no explicit start-up call is needed. References handed out point into that
 * State or to a static empty record, so do not keep one across Init, which replaces the records.
 */
#include "data/backend/SysConfigMgr.h"

#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/Resources.h"

namespace {

struct State {
    std::optional<SysConfigTotal> total;
    int loadCount = 0;
};

State& Stored() {
    static State state;
    return state;
}

// Only warns; the record stays in use with the key as it is.
void ReportBadKeyLength(const SysConfig& record, const char* field, const std::string& key) {
    const auto length = key.size();
    if (length == 16 || length == 24 || length == 32) return;
    platform::Log::Warning("Channel record " + std::to_string(record.Id) + " (\"" + record.channel +
                           "\"): " + field + " is " + std::to_string(length) +
                           " bytes; the payload cipher needs 16, 24 or 32");
}

// The resource's records; none when it is missing or malformed.
std::optional<SysConfigTotal> ReadTotal() {
    const auto asset = platform::Resources().LoadText(SysConfigMgr::configName);
    if (!asset) {
        platform::Log::Error("Channel configuration \"SysConfig\" is missing; no channel record");
        return std::nullopt;
    }
    SysConfigTotal total;
    std::string error;
    if (!platform::FromJsonText(asset->text, total, &error)) {
        platform::Log::Error("Channel configuration \"SysConfig\" is malformed (" + error +
                             "); no channel record");
        return std::nullopt;
    }
    // An empty list still counts as loaded, so IsLoaded is true and later reads do not try again.
    if (total.datas.empty())
        platform::Log::Error("Channel configuration \"SysConfig\" has no channel record");
    for (const SysConfig& record : total.datas) {
        ReportBadKeyLength(record, "debugKey", record.debugKey);
        ReportBadKeyLength(record, "releaseKey", record.releaseKey);
    }
    return total;
}

// The loaded records, loading them when none are held; null while the resource is broken.
SysConfigTotal* Loaded() {
    // While the resource is broken, each read tries the load again and logs again.
    if (!Stored().total) SysConfigMgr::Init();
    return Stored().total ? &*Stored().total : nullptr;
}

}  // namespace

const SysConfigTotal& SysConfigMgr::Config() {
    static const SysConfigTotal none;
    const SysConfigTotal* total = Loaded();
    return total ? *total : none;
}

void SysConfigMgr::Init() {
    Stored().total = ReadTotal();
    // Failed loads count too.
    ++Stored().loadCount;
}

int SysConfigMgr::CurrentID() {
    SysConfigTotal* total = Loaded();
    if (!total) return 1;
    if (total->currentId <= 0) total->currentId = 1;
    return total->currentId;
}

void SysConfigMgr::SetCurrentID(int id) {
    // The id is not checked against the records, is dropped when nothing can be loaded, and is
    // replaced by the resource's own at the next Init.
    if (SysConfigTotal* total = Loaded()) total->currentId = id;
}

bool SysConfigMgr::IsLoaded() {
    return Stored().total.has_value();
}

const SysConfig& SysConfigMgr::CurrentConfig() {
    const int id = CurrentID();
    const std::vector<SysConfig>& records = Datas();
    for (const SysConfig& record : records) {
        if (record.Id == id) return record;
    }
    if (!records.empty()) return records.front();
    static const SysConfig none;
    return none;
}

int SysConfigMgr::LoadCount() {
    return Stored().loadCount;
}
