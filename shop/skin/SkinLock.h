#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonRecord.h"

// Which skins are unlocked, per kind: entry i is 0 when skin i is unlocked, 1 while it is locked.
struct SkinLock {
    std::vector<int32_t> Bubble;
    std::vector<int32_t> Bg;

    PLATFORM_JSON_FIELDS(Bubble, Bg)

    // Five skins of each kind, only skin 0 unlocked: the state of a fresh install.
    static SkinLock Default() { return {{0, 1, 1, 1, 1}, {0, 1, 1, 1, 1}}; }
    // The record in `json`; the default when it does not parse (logged).
    static SkinLock Parse(std::string_view json);

    // The list of a kind ("Bubble" or "Bg"); null for any other kind.
    std::vector<int32_t>* List(std::string_view kind);
    const std::vector<int32_t>* List(std::string_view kind) const;
    // False for a skin the list of its kind has no entry for.
    bool IsLocked(std::string_view kind, int id) const;
};
