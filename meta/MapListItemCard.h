#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/IMsgSender.h"
#include "meta/MapListCard.h"
#include "platform/data/FieldCopyable.h"
#include "platform/render/ComponentFields.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// One level card of the home's level list: draws its level's state (locked, current, passed with
// stars) in the normal or hard look, and opens the level start dialog when an unlocked card is tapped.
class MapListItemCard : public platform::FieldCopyable<MapListItemCard>, public IMsgSender {
  public:
    // The IconSprites slots.
    static constexpr int32_t kLocked = 0;
    static constexpr int32_t kCurrent = 1;
    static constexpr int32_t kPassed = 2;
    static constexpr int32_t kHardPassedOrCurrent = 3;
    static constexpr int32_t kHardLocked = 4;
    // Seconds after drawing the current level before its card asks to be centred.
    static constexpr double kCentreDelay = 1;

    platform::Ref<platform::Text> Level;
    platform::Ref<platform::Image> LevelImage;
    platform::Ref<platform::Image> Skeleton;
    // Three children, each holding its lit star as its first child.
    platform::Ref<platform::Image> Stars;
    platform::Ref<platform::Image> Buoy;
    std::vector<platform::SpritePtr> StarSprites;
    std::vector<platform::SpritePtr> IconSprites;

    PLATFORM_JSON_FIELDS(Level, LevelImage, Skeleton, Stars, Buoy, StarSprites, IconSprites)

    MapListCard _itemData;
    int32_t _itemIndex = -1;

    // The body sprite's slot for a level's state.
    static int32_t SpriteSlot(bool passed, bool current, bool hard);

    void SetItemData(const MapListCard& card, int32_t index);
    // Draws the bound card from the level table and the player's current level (no level file read).
    void BindView();
    // The tap: opens the level start dialog for any level up to the current one.
    void OnClickUpgrade();
    // Asks the home to centre the list on this card ("MSG_MAP_SCORLL" with this card's rectangle).
    void SlideToSpecificPoint();

  protected:
    void Awake() override;
};
