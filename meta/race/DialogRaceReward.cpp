/*
 * Shows one reward row as copies of a template item and pays it into the player's store on the
 * first showing. OnInit takes the row from the arguments or keeps the one it holds, clears earlier
 * copies, then has ShowItems parse, draw and grant entry by entry. The flag paid_ separates
 * showing from paying and is set once ShowItems has used it. Closing resets the race, then tells
 * the race UI.
 */
#include "meta/race/DialogRaceReward.h"

#include <charconv>

#include "board/GlobalData.h"
#include "data/player/DataManager.h"
#include "data/tables/PropsConfig.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "framework/ui/DynamicLoad.h"
#include "meta/MapManager.h"
#include "meta/race/RaceManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Takes a whole decimal int: from_chars stops at the first foreign character, so leftover text
// fails the end check, and a number too large for int sets the error. A leading minus is read; a
// plus sign or a space is not.
std::optional<int> Decimal(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<DialogRaceReward::Item> DialogRaceReward::ParseItem(const std::string& entry) {
    const size_t split = entry.find('_');
    if (split == std::string::npos) return std::nullopt;
    // Cutting at the first underscore leaves a further one in the amount, so "1005_50_2" yields
    // "50_2" and is refused.
    const auto id = Decimal(std::string_view(entry).substr(0, split));
    const auto amount = Decimal(std::string_view(entry).substr(split + 1));
    if (!id || !amount) return std::nullopt;
    return Item{*id, *amount};
}

void DialogRaceReward::Grant(const Item& item) {
    switch (item.id) {
        case GlobalData::PropBomb:
            DataManager::SaveBomb(item.amount);
            break;
        case GlobalData::PropLight:
            DataManager::SaveLight(item.amount);
            break;
        case GlobalData::PropRainbow:
            DataManager::SaveRainbow(item.amount);
            break;
        case GlobalData::PropFire:
            DataManager::SaveFire(item.amount);
            break;
        case GlobalData::Gold:
            DataManager::SaveGold(item.amount, "竞速赛获得", true);
            break;
        case GlobalData::Diamond:
            DataManager::SaveDiamond(item.amount, true);
            break;
        default:
            break;
    }
}

DialogRaceReward::DialogRaceReward() {
    dynamicLoad.Field(RewardGroup, "RewardGroup");
    dynamicLoad.Field(RewardItem, "RewardItem");
}

void DialogRaceReward::OnInit(std::vector<std::any> args) {
    alpha(0.9f);
    showStyle(DialogShowStyle::CenterToBigAlpha);
    // Read before the arguments are moved away, since afterwards the vector no longer tells
    // whether it held any.
    const bool given = !args.empty();
    DialogBase::OnInit(std::move(args));
    if (RewardItem) RewardItem->SetActive(false);
    if (given) {
        const auto* row = ArgPtr<std::vector<std::string>>(dialogArgs(), 0);
        // Arguments that do not start with a string vector drop the row held before, which leads
        // to the error below instead of an old reward.
        rewards_ = row ? std::optional(*row) : std::nullopt;
    }
    ClearItems();
    if (!rewards_) {
        DebugUtils::LogError({std::string("DialogRaceReward"), std::string("rewards = null")});
        return;
    }
    // Shown again (with its row or a new one) it only shows: a race pays its reward once.
    ShowItems(!paid_);
    paid_ = true;
}

void DialogRaceReward::ClearItems() {
    if (!RewardGroup) return;
    for (platform::SceneObject* child : RewardGroup->children()) {
        // The template may sit in the same group, and destroying it would leave ShowItems nothing
        // to copy.
        if (child != RewardItem.Get()) platform::Destroy(child);
    }
}

void DialogRaceReward::ShowItems(bool pay) {
    if (!RewardGroup || !RewardItem) return;
    for (const std::string& entry : *rewards_) {
        const std::optional<Item> item = ParseItem(entry);
        if (!item) {
            platform::Log::Warning("Race reward: \"" + entry + "\" is not an item id and an amount; skipped");
            continue;
        }
        platform::SceneObject* copy = platform::Instantiate(*RewardItem, RewardGroup.Get());
        copy->SetActive(true);
        if (platform::SceneObject* icon = DynamicLoad::FindObject(*copy, "Image")) {
            const PropsConfig* props = PropsConfig::Get(item->id);
            if (auto* image = icon->GetComponent<platform::Image>())
                image->SetSprite(props ? MapManager::Instance().GetIcon(props->Icon) : nullptr);
        }
        if (platform::SceneObject* label = DynamicLoad::FindObject(*copy, "Text")) {
            if (auto* text = label->GetComponent<platform::Text>())
                text->SetText("x" + std::to_string(item->amount));
        }
        // Paying depends on the parsed entry alone: a missing icon or label does not hold it back,
        // while a malformed entry was skipped above.
        if (pay) Grant(*item);
    }
}

void DialogRaceReward::OnClick(platform::Transform& target) {
    if (MyUtilities::IsFastClick()) return;
    if (target.gameObject().name() == "Btn_Close") CloseThis();
}

void DialogRaceReward::Close() {
    DialogBase::Close();
    // The new race has to be in place before the message goes out, so that receivers do not redraw
    // from the finished one.
    RaceManager::Instance().ResetRace(true);
    MsgDispatcher::SendMsg(this, MsgName::REFRESH_RACE_UI, {});
}
