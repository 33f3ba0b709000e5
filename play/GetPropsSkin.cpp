#include "play/GetPropsSkin.h"

#include "platform/data/Resources.h"

namespace {

// Entry `index` of `list`, or its first entry when the index is out of range; null for an empty list.
template <class T>
const T* EntryOrFirst(const std::vector<T>& list, int index) {
    if (list.empty()) return nullptr;
    const bool inRange = index >= 0 && index < static_cast<int>(list.size());
    return &list[inRange ? static_cast<size_t>(index) : 0];
}

}  // namespace

const GetPropsSkin& GetPropsSkin::Instance() {
    if (!_instance) _instance = platform::Resources().LoadRecord<GetPropsSkin>("Data/GetPropsSkin");
    static const GetPropsSkin none;
    return _instance ? *_instance : none;
}

const PropsSkin* GetPropsSkin::GetSkin(int type) const {
    return EntryOrFirst(PropsSkins, type - 1);
}

platform::SpritePtr GetPropsSkin::GetProp(int id) const {
    const platform::SpritePtr* sprite = EntryOrFirst(Props, id % 1000 - 1);
    return sprite ? *sprite : nullptr;
}
