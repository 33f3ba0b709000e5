/*
 * Reads the saved lock record and answers lookups in it by kind and skin id.
 */
#include "shop/skin/SkinLock.h"

#include "platform/core/Log.h"

// A failed parse may have filled part of lock, so that record is dropped and a fresh default
// returned.
SkinLock SkinLock::Parse(std::string_view json) {
    SkinLock lock;
    std::string error;
    if (platform::FromJsonText(json, lock, &error)) return lock;
    platform::Log::Warning("SkinLock: the saved unlock state does not parse (" + error +
                           "); the default is used");
    return Default();
}

// Points into this record, so a write through the result changes the lock state itself.
std::vector<int32_t>* SkinLock::List(std::string_view kind) {
    if (kind == "Bubble") return &Bubble;
    if (kind == "Bg") return &Bg;
    return nullptr;
}

const std::vector<int32_t>* SkinLock::List(std::string_view kind) const {
    return const_cast<SkinLock*>(this)->List(kind);
}

// With the list 0, 1, 1, 1, 1, id 2 is locked, while ids 0, 5 and -1 are not.
bool SkinLock::IsLocked(std::string_view kind, int id) const {
    const std::vector<int32_t>* list = List(kind);
    return list && id >= 0 && id < static_cast<int>(list->size()) && (*list)[id] == 1;
}
