#include "board/EffectList.h"

#include "platform/data/Resources.h"

const EffectM* EffectList::GetPs(std::string_view name) {
    // The resource cache keeps the asset, so it is read once per assets root.
    const auto list = platform::Resources().LoadRecord<EffectList>(kAssetName);
    if (!list) return nullptr;
    for (const EffectM& effect : list->pss) {
        if (effect.name == name) return &effect;
    }
    return nullptr;
}
