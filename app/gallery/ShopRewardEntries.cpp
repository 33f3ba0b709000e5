// The chests' reward, odds and video-progress dialogs, and the daily rewarded-video reward.
#include <memory>
#include <vector>

#include "app/gallery/Gallery.h"
#include "data/player/DataManager.h"
#include "framework/ui/DialogMgr.h"
#include "shop/ShopManager.h"

namespace {

constexpr int kChestFrames = 120;      // the chest has opened and the reward scaled in
constexpr int kGroupFrames = 330;      // the third chest of the group is shown
constexpr int kDayRewardFrames = 240;  // the coins have landed and the total counted up

bool Open(DialogName name, std::vector<std::any> args) {
    return DialogMgr::Instance().ShowDialog(name, std::move(args)) != nullptr;
}

const GalleryRegistrar kOneChest(
    "DialogShopReward-chest",
    [] {
        ShopManager::Init();
        auto box = std::make_shared<ShopBoxDataItem>(ShopManager::Instance().GetLuckBox3Data());
        return Open(DialogName::DialogShopReward,
                    {1, box, ShopManager::Instance().Progress(), 0, std::function<void()>{}});
    },
    kChestFrames);

const GalleryRegistrar kGroup(
    "DialogShopReward-group",
    [] {
        ShopManager::Init();
        auto group = std::make_shared<ShopBoxGroup>(ShopManager::Instance().GetCrazyBoxData());
        return Open(DialogName::DialogShopReward,
                    {0, group, ShopManager::Instance().Progress(), 0, std::function<void()>{}});
    },
    kGroupFrames);

const GalleryRegistrar kOddsLucky("DialogShopBoxInfo-0",
                                  [] { return Open(DialogName::DialogShopBoxInfo, {0}); });
const GalleryRegistrar kOddsMedium("DialogShopBoxInfo-1",
                                   [] { return Open(DialogName::DialogShopBoxInfo, {1}); });
const GalleryRegistrar kOddsAdvanced("DialogShopBoxInfo-2",
                                     [] { return Open(DialogName::DialogShopBoxInfo, {2}); });

const GalleryRegistrar kProgress("DialogRVProcess", [] {
    return Open(DialogName::DialogRVProcess, {true, std::string("4/10"), false, 4});
});

// The second day video: 1000 coins before its five diamonds, the first cell taken.
const GalleryRegistrar kDayReward(
    "DialogDayReward",
    [] {
        DataManager::SetGold(1000, false);
        DataManager::SetDailyRvIndex(1);
        return Open(DialogName::DialogDayReward, {});
    },
    kDayRewardFrames);

}  // namespace
