#pragma once

#include <cstdint>

#include "framework/core/VoidDelegate.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"

// The home's level list: 10,000 items of level cards on the recycling list of its object, opened at
// the item of the current level, and the centring of a card in the view. Once the player has dragged
// the list by hand, nothing centres it any more until the home is opened again.
class MapListView : public platform::Copyable<MapListView> {
  public:
    static constexpr int32_t kItemCount = 10000;
    static constexpr float kCentringSeconds = 0.8f;
    static constexpr int32_t kDefaultPageCount = 24;
    // The template of the list, and the folder of its item templates "MapListViewItem0".."4".
    static constexpr const char* kPrefab = "Prefab/MapListView";

    // Makes the list's component types nameable in templates.
    static void RegisterComponents();
    // A list made from its template, spanning `parent`; null (logged) when the template is missing.
    static MapListView* Create(platform::SceneObject& parent);

    platform::RecyclingList* list() const { return GetComponent<platform::RecyclingList>(); }
    // Builds the list once, `mapPageCount` levels to every item after the first, and moves the item
    // of the current level to the start edge.
    void InitMapListView(int32_t mapPageCount);
    // The handler of "MSG_MAP_SCORLL" [card rectangle]: centres the list on that card.
    void SlideToSpecificPoint(const VoidDelegate::Params& params);
    // Tweens the list so that the card's centre comes to the viewport's centre, on each axis where
    // the list is longer than the view; a running centring stops for the new one.
    void Nevigate(const platform::RectTransform& card);
    bool dragged() const { return dragged_; }
    bool isCentring() const { return centring_.IsPlaying(); }

  private:
    platform::RecyclingListItem* MakeItem(platform::RecyclingList& list, int32_t index) const;
    void OnPlayerDrag(bool begins);

    int32_t pageCount_ = kDefaultPageCount;
    bool dragged_ = false;
    platform::Tween centring_;
};
