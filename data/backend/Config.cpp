#include "data/backend/Config.h"

#include "data/backend/SysConfigMgr.h"

const SysConfig& Config::Current() {
    // The kept record lives in the manager's records, so it is taken again only when they are reloaded.
    static const SysConfig* kept = nullptr;
    static int keptLoad = 0;
    if (!kept || keptLoad != SysConfigMgr::LoadCount()) {
        const SysConfig& current = SysConfigMgr::CurrentConfig();
        // A broken resource fixes nothing: the next read tries again.
        if (!SysConfigMgr::IsLoaded()) return current;
        kept = &current;
        keptLoad = SysConfigMgr::LoadCount();
    }
    return *kept;
}
