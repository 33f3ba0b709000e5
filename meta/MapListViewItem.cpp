/*
 * Passes a page's card records on to the card objects of its template and has each one redraw
 * itself.
 */
#include "meta/MapListViewItem.h"

#include <string>

#include "meta/MapListItemCard.h"
#include "platform/core/Log.h"

void MapListViewItem::SetItemData(std::vector<MapListCard> cards, int32_t index) {
    _itemData = std::move(cards);
    _itemIndex = index;
    BindView();
}

void MapListViewItem::BindView() {
    for (size_t k = 0; k < _itemData.size(); ++k) {
        MapListItemCard* card =
            k < Cards.size() && Cards[k] ? Cards[k]->GetComponent<MapListItemCard>() : nullptr;
        // The first gap ends the whole binding, so card objects after it keep what they last
        // showed.
        if (!card) {
            platform::Log::Error("MapListViewItem " + gameObject().name() + ": no card object " +
                                 std::to_string(k) + " for item " + std::to_string(_itemIndex));
            return;
        }
        card->_itemData = _itemData[k];
        // The card gets its place within the page, not the index of the page.
        card->_itemIndex = static_cast<int32_t>(k);
        card->BindView();
    }
}
