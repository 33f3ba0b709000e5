#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/ui/DialogBase.h"
#include "platform/scene/Ref.h"

// The player's race reward: the items of the place's reward row, paid when the dialog first shows
// them. Closing it starts a new race. Argument: [std::vector<std::string> the reward row, each entry
// an item id and an amount joined by "_"]; shown again without arguments it shows the row it holds.
class DialogRaceReward : public DialogBase {
  public:
    struct Item {
        int id = 0;
        int amount = 0;
    };
    // "1005_50" as {1005, 50}; none for anything else.
    static std::optional<Item> ParseItem(const std::string& entry);
    // Adds the item to the player's store; ids outside 1001 .. 1006 are shown but not granted.
    static void Grant(const Item& item);

    DialogRaceReward();
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;
    void Close() override;

    platform::Ref<platform::SceneObject> RewardGroup, RewardItem;

  private:
    void ClearItems();
    void ShowItems(bool pay);

    std::optional<std::vector<std::string>> rewards_;
    bool paid_ = false;
};
