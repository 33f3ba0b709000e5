#pragma once

#include "platform/json/JsonRecord.h"

// The consent-platform switch of the remote configuration.
struct CMP {
    bool IsOpen = false;  // the consent flow runs
    int OpenLevel = 0;    // not before this level; 0 = at once

    PLATFORM_JSON_FIELDS(IsOpen, OpenLevel)
};
