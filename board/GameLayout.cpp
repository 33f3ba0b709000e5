#include "board/GameLayout.h"

#include "platform/data/Resources.h"

const GameLayout& GameLayout::Ins() {
    static const GameLayout defaults;
    // The resource cache keeps the record, so it is read once.
    const auto layout = platform::Resources().LoadRecord<GameLayout>(kAssetName);
    return layout ? *layout : defaults;
}
