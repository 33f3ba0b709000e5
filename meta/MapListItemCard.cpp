/*
 * Draws one level card from its saved stars, the level table and the player's current level, and
 * reacts to taps. SetItemData or the page view stores the card data and calls BindView, which
 * switches parts off as well as on, since a card object is reused for other levels. Centring runs
 * through a message: the card sends its rectangle and the home passes it on to the list.
 */
#include "meta/MapListItemCard.h"

#include <memory>
#include <string>

#include "board/MapData.h"
#include "data/analytics/DotManager.h"
#include "data/backend/CommHttpManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "play/GameSceneController.h"

namespace {

void Show(const platform::Component* part, bool show) {
    if (part) part->gameObject().SetActive(show);
}

}  // namespace

// Hard levels share one sprite for passed and current, so hardness is tested first there;
// otherwise passed wins over current.
int32_t MapListItemCard::SpriteSlot(bool passed, bool current, bool hard) {
    if (passed || current) return hard ? kHardPassedOrCurrent : passed ? kPassed : kCurrent;
    return hard ? kHardLocked : kLocked;
}

void MapListItemCard::Awake() {
    if (auto* button = GetComponent<platform::Button>())
        button->onClick.AddListener(*this, [this] { OnClickUpgrade(); });
}

void MapListItemCard::SetItemData(const MapListCard& card, int32_t index) {
    _itemData = card;
    _itemIndex = index;
    BindView();
}

void MapListItemCard::BindView() {
    const int level = _itemData.levelNetInfo.level;
    const int star = _itemData.levelNetInfo.star;
    const LevelConfig* row = MapData::Instance().GetRealityLevelInfo(level);
    const bool hard = row && row->difficult == 1;
    // OnClickUpgrade later hands this same record to the start dialog, so the shot count is filled
    // in here; without a table row it keeps the value it came with.
    if (row) _itemData.NumBubbles = row->step;
    const bool passed = star >= 1;
    // A level that already has a star counts as passed even when it is the current one, so it gets
    // no buoy and no centring.
    const bool current = !passed && level == CommHttpManager::CurrentLevel();

    Show(Buoy.Get(), current);
    Show(Stars.Get(), passed);
    if (passed && Stars) {
        const platform::SceneObject& group = Stars->gameObject();
        for (int k = 0; k < 3; ++k) {
            const platform::SceneObject* slot = group.GetChild(static_cast<size_t>(k));
            // Lit star k needs more than k stars: with 2 stars, slots 0 and 1 light up and slot 2
            // goes dark.
            if (platform::SceneObject* lit = slot ? slot->GetChild(0) : nullptr) lit->SetActive(star > k);
        }
    }
    if (current) Invoke([this] { SlideToSpecificPoint(); }, kCentreDelay);

    if (LevelImage) {
        const auto slot = static_cast<size_t>(SpriteSlot(passed, current, hard));
        if (slot < IconSprites.size()) LevelImage->SetSprite(IconSprites[slot]);
        LevelImage->SetNativeSize();
    }
    Show(Skeleton.Get(), hard);
    Show(Level.Get(), row != nullptr);
    if (Level) Level->SetText(std::to_string(level));
}

void MapListItemCard::OnClickUpgrade() {
    const int level = _itemData.levelNetInfo.level;
    if (level > CommHttpManager::CurrentLevel()) return;
    DotManager::Instance().sendEvent("home_click", DottingType::Tga,
                                     DotManager::EventValues{{"home_click_type", std::string("Btn_Level")}});
    AudioManager::Instance().PlaySounds("ui.button");
    GameSceneController::OpenGameStartView(std::make_shared<MapListCard>(_itemData), level);
    SlideToSpecificPoint();
}

void MapListItemCard::SlideToSpecificPoint() {
    // A card put back in the list's pool is nowhere on screen.
    if (!gameObject().activeInHierarchy()) return;
    auto* rect = GetComponent<platform::RectTransform>();
    if (!rect) return;
    MsgDispatcher::SendMsg(this, MsgName::MSG_MAP_SCORLL, {rect});
}
