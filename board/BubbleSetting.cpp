#include "board/BubbleSetting.h"

#include "board/BoardSource.h"
#include "data/DataManager.h"
#include "framework/ProfileMgr.h"
#include "platform/data/Resources.h"

namespace {

std::optional<std::string> SkinSprite(const std::string& name) {
    return BoardSource::Current().GetBubbleSprite(name, BubbleSetting::SkinTag());
}

std::optional<std::string> Entry(const std::vector<std::string>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return std::nullopt;
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

const BubbleSetting& BubbleSetting::Ins() {
    static const BubbleSetting empty;
    // The resource cache keeps the record, so it is read once.
    const auto record = platform::Resources().LoadRecord<BubbleSetting>(kAssetName);
    return record ? *record : empty;
}

std::string BubbleSetting::SkinTag() {
    if (ProfileMgr::VibrateState()) return "sm";
    return std::to_string(DataManager::CommConfig().BallSkin);
}

std::optional<std::string> BubbleSetting::GetBubbleSprite(int id, bool shift) const {
    const int k = shift ? id - 1 : id;
    if (auto skin = SkinSprite(std::to_string(k))) return skin;
    return Entry(BubbleSprites, k);
}

std::optional<std::string> BubbleSetting::GetBubbleCoversSprite(int id) const {
    if (auto skin = SkinSprite(std::to_string(id - 1) + "-half")) return skin;
    return Entry(BubbleCovers, id - 1);
}
