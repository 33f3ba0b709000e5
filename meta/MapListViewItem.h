#pragma once

#include <cstdint>
#include <vector>

#include "meta/MapListCard.h"
#include "platform/data/FieldCopyable.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

// One item view of the home's level list (a page of the map): hands each of its cards to the card
// objects laid out in its template, in level order.
class MapListViewItem : public platform::FieldCopyable<MapListViewItem> {
  public:
    // At least 21 in template 0 and 24 in the others; each carries a MapListItemCard.
    std::vector<platform::Ref<platform::SceneObject>> Cards;

    PLATFORM_JSON_FIELDS(Cards)

    std::vector<MapListCard> _itemData;
    int32_t _itemIndex = -1;

    // Called before each binding; nothing to prepare.
    void Init() {}
    void SetItemData(std::vector<MapListCard> cards, int32_t index);
    // Draws card k on card object k; cards beyond the template's objects are not drawn (logged).
    void BindView();
};
