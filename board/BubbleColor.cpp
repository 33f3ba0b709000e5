#include "board/BubbleColor.h"

#include "platform/data/Resources.h"

namespace {

// Entry `index`, the first entry when it lies outside the list, null when the list is empty.
template <class T>
const T* EntryOrFirst(const std::vector<T>& list, int index) {
    if (list.empty()) return nullptr;
    const bool inside = index >= 0 && static_cast<std::size_t>(index) < list.size();
    return &list[inside ? static_cast<std::size_t>(index) : 0];
}

}  // namespace

const BubbleColor& BubbleColor::Ins() {
    static const BubbleColor empty;
    // The resource cache keeps the record, so it is read once.
    const auto record = platform::Resources().LoadRecord<BubbleColor>(kAssetName);
    return record ? *record : empty;
}

platform::Color BubbleColor::GetColor(int id) const {
    const platform::Color* const color = EntryOrFirst(colors, id - 1);
    return color ? *color : platform::Color::White();
}

platform::SpritePtr BubbleColor::GetSprite(int id) const {
    const platform::SpritePtr* const sprite = EntryOrFirst(sprites, id);
    return sprite ? *sprite : nullptr;
}

const platform::TemplateRef* BubbleColor::GetTrail(int id) const {
    return EntryOrFirst(trails, id - 1);
}

const platform::TemplateRef* BubbleColor::GetPropsTrail(int propId) const {
    return EntryOrFirst(propsTrails, propId % 1000 - 1);
}

const platform::TemplateRef* BubbleColor::GetPropsSelect(int propId) const {
    return EntryOrFirst(propsSelect, propId % 1000 - 1);
}
