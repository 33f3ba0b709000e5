/*
 * Looks effects up by a linear, case-sensitive search of the cached asset; the returned pointer
 * refers into that record, so callers don't own it.
 */
#include "board/EffectList.h"

#include "platform/data/Resources.h"

const EffectList& EffectList::Ins() {
    static const EffectList empty;
    // The resource cache keeps the record, so it is read once.
    const auto list = platform::Resources().LoadRecord<EffectList>(kAssetName);
    return list ? *list : empty;
}

const EffectM* EffectList::GetPs(std::string_view name) {
    if (name.empty()) return nullptr;
    for (const EffectM& effect : Ins().pss) {
        if (effect.name == name) return &effect;
    }
    return nullptr;
}

// A value outside EffectDef yields an empty name and so null.
const EffectM* EffectList::GetPs(EffectDef effect) {
    return GetPs(EffectDefName(effect));
}
