/*
 * Finds bubble sprites in two stages: the skin behind BoardSource is asked by a text name, and a
 * list of the editor's asset answers when the skin has none. The emoji look-up has no second
 * stage.
 */
#include "board/BubbleSetting.h"

#include "board/BoardSource.h"
#include "data/player/DataManager.h"
#include "framework/core/ProfileMgr.h"
#include "platform/data/Resources.h"

namespace {

platform::SpritePtr SkinSprite(const std::string& name) {
    return BoardSource::Current().GetBubbleSprite(name, BubbleSetting::SkinTag());
}

platform::SpritePtr Entry(const std::vector<platform::SpritePtr>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

const BubbleSetting& BubbleSetting::Ins() {
    static const BubbleSetting empty;
    // The resource cache keeps the record, so it is read once.
    const auto record = platform::Resources().LoadRecord<BubbleSetting>(kAssetName);
    return record ? *record : empty;
}

// Worked out at each look-up, so a changed setting or BallSkin counts from the next sprite asked
// for.
std::string BubbleSetting::SkinTag() {
    if (ProfileMgr::VibrateState()) return "sm";
    return std::to_string(DataManager::CommConfig().BallSkin);
}

platform::SpritePtr BubbleSetting::GetBubbleSprite(int id, bool shift) const {
    // Id 3 with shift gives k = 2: skin name "2", then entry 2. Id 0 gives -1, for which Entry
    // returns none.
    const int k = shift ? id - 1 : id;
    if (auto skin = SkinSprite(std::to_string(k))) return skin;
    return Entry(BubbleSprites, k);
}

platform::SpritePtr BubbleSetting::GetBubbleCoversSprite(int id) const {
    if (auto skin = SkinSprite(std::to_string(id - 1) + "-half")) return skin;
    return Entry(BubbleCovers, id - 1);
}

platform::SpritePtr BubbleSetting::GetBubbleEmojiCovers(int id) const {
    return BoardSource::Current().GetChosenSkinSprite(std::to_string(id - 1) + "-emoji");
}
