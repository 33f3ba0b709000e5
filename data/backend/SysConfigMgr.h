#pragma once

#include <vector>

#include "data/backend/SysConfig.h"

// Loads the channel records on first use and picks the one in force. Main thread only.
class SysConfigMgr {
  public:
    static constexpr const char* configName = "SysConfig";

    // The loaded records; the first access loads them.
    static const SysConfigTotal& Config();
    // Reads the resource again, replacing the records. A missing or malformed resource logs an error
    // and stores nothing, so the next read tries again; a cipher key of the wrong length is reported,
    // without the key.
    static void Init();
    // Records are held (the last load found the resource readable).
    static bool IsLoaded();
    static const std::vector<SysConfig>& Datas() { return Config().datas; }

    // The id of the record in force; 0 or below reads (and is stored) as 1; 1 while nothing is loaded.
    static int CurrentID();
    static void SetCurrentID(int id);

    // The first record whose Id is the current id, else the first record; with no record at all, an
    // empty record (the load has logged why).
    static const SysConfig& CurrentConfig();

    // Rises with every load, so a cache of a record can tell that the records were replaced.
    static int LoadCount();
};
