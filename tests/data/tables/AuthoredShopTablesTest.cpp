// The shipped chest, product and skin tables against what the shop, the purchase flow, the
// limited-time packs and the skin screens rely on.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/data/ShippedTables.h"

namespace {

class AuthoredShopTables : public ::testing::Test {
  protected:
    AuthoredShopTables() { LoadShippedTables(); }
};

// What a chest gives, by item, as the shop draws it with every item unlocked: a quality group by its
// quality value, then a row of the group weighted by its own Id.
struct ItemOdds {
    double percent = 0;
    int minNumber = 0;
    int maxNumber = 0;
};

struct RewardRow {
    int id;
    int item;
    int amount;
    int quality;
};

std::map<int, ItemOdds> DrawOdds(const std::vector<RewardRow>& rows) {
    std::map<int, std::vector<const RewardRow*>> groups;
    for (const RewardRow& row : rows) groups[row.quality].push_back(&row);
    double qualities = 0;
    for (const auto& [quality, members] : groups) qualities += quality;
    std::map<int, ItemOdds> odds;
    for (const auto& [quality, members] : groups) {
        double ids = 0;
        for (const RewardRow* row : members) ids += row->id;
        for (const RewardRow* row : members) {
            ItemOdds& item = odds[row->item];
            const bool first = item.percent == 0;
            item.percent += 100.0 * quality / qualities * row->id / ids;
            item.minNumber = first ? row->amount : std::min(item.minNumber, row->amount);
            item.maxNumber = first ? row->amount : std::max(item.maxNumber, row->amount);
        }
    }
    return odds;
}

template <class Table, class Quality>
std::vector<RewardRow> RewardRows(Quality quality) {
    std::vector<RewardRow> rows;
    for (const Table& row : Table::Datas())
        rows.push_back({row.Id, row.rewardid, row.rewardnum, row.*quality});
    return rows;
}

void ExpectChestIsSound(const char* chest, const std::vector<RewardRow>& rows, float BoxInfo::*column) {
    SCOPED_TRACE(chest);
    ASSERT_FALSE(rows.empty());
    std::set<int> ids;
    bool alwaysOpen = false;
    for (const RewardRow& row : rows) {
        EXPECT_TRUE(ids.insert(row.id).second) << "Id " << row.id << " twice";
        EXPECT_GT(row.id, 0);
        EXPECT_GT(row.quality, 0) << row.id;
        EXPECT_GT(row.amount, 0) << row.id;
        EXPECT_GE(row.item, 1001) << row.id;
        EXPECT_LE(row.item, 1006) << row.id;
        EXPECT_NE(PropsConfig::Get(row.item), nullptr) << row.id;
        alwaysOpen = alwaysOpen || row.item == 1005 || row.item == 1006;
    }
    // A fresh player has no booster unlocked: coins or diamonds must remain to draw.
    EXPECT_TRUE(alwaysOpen);

    // The odds dialog lists this chest's lines: one per item, with the draw's amounts and chance.
    std::map<int, ItemOdds> shown;
    double total = 0;
    for (const BoxInfo& line : BoxInfo::Datas()) {
        if (line.*column == 0.0f) continue;
        EXPECT_FALSE(shown.contains(line.PropId)) << "item " << line.PropId << " listed twice";
        shown[line.PropId] = {line.*column, line.MinNumber,
                              line.MaxNumber == 0 ? line.MinNumber : line.MaxNumber};
        total += line.*column;
    }
    EXPECT_NEAR(total, 100.0, 0.01);
    const std::map<int, ItemOdds> drawn = DrawOdds(rows);
    ASSERT_EQ(shown.size(), drawn.size());
    for (const auto& [item, odds] : drawn) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(shown.contains(item));
        EXPECT_NEAR(shown[item].percent, odds.percent, 0.05);
        EXPECT_EQ(shown[item].minNumber, odds.minNumber);
        EXPECT_EQ(shown[item].maxNumber, odds.maxNumber);
    }
}

TEST_F(AuthoredShopTables, EachChestsOddsLinesShowItsDrawAndSumToAHundred) {
    ExpectChestIsSound("ordinary", RewardRows<BoxRewardPt>(&BoxRewardPt::ptboxquality), &BoxInfo::PtBox);
    ExpectChestIsSound("medium", RewardRows<BoxRewardMid>(&BoxRewardMid::midboxquality), &BoxInfo::MidBox);
    ExpectChestIsSound("advanced", RewardRows<BoxRewardPro>(&BoxRewardPro::midboxquality), &BoxInfo::ProBox);
    for (const BoxInfo& line : BoxInfo::Datas()) {
        EXPECT_NE(PropsConfig::Get(line.PropId), nullptr) << line.Id;
        EXPECT_TRUE(line.MaxNumber == 0 || line.MaxNumber > line.MinNumber) << line.Id;
    }
}

std::optional<int> ReadInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

TEST_F(AuthoredShopTables, ProductsAreNumberedByPositionWithDistinctStoreIds) {
    const std::vector<PurchasesConfig>& products = PurchasesConfig::Datas();
    // The limited-time packs name products 12 to 20.
    ASSERT_GE(products.size(), 20u);
    std::set<std::string> storeIds;
    for (std::size_t i = 0; i < products.size(); ++i) {
        const PurchasesConfig& row = products[i];
        SCOPED_TRACE(row.Id);
        EXPECT_EQ(row.Id, static_cast<int>(i) + 1);
        EXPECT_FALSE(row.AndroidProductID.empty());
        EXPECT_TRUE(storeIds.insert(row.AndroidProductID).second);
        EXPECT_GE(row.ProductType, 0);
        EXPECT_LE(row.ProductType, 2);
        EXPECT_GT(row.Price, 0.0f);
        EXPECT_FALSE(row.Currency.empty());
        EXPECT_TRUE(row.RewardType == "Gold" || row.RewardType == "Pack") << row.RewardType;
    }
}

TEST_F(AuthoredShopTables, CoinPacksAndTheirFollowUpsAreConsumables) {
    // Packs 1 to 5 give way to pack Id + 6 once bought; pack 6 stays.
    for (int id = 1; id <= 11; ++id) {
        const PurchasesConfig* row = PurchasesConfig::Get(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->RewardType, "Gold") << id;
        EXPECT_EQ(row->ProductType, 0) << id;
    }
    for (const PurchasesConfig& row : PurchasesConfig::Datas()) {
        if (row.RewardType != "Gold") continue;
        SCOPED_TRACE(row.Id);
        EXPECT_GT(row.Reward, 0);
        EXPECT_GE(row.Self, 0);
        // The skin screen labels a coin pack with its store id up to the first "_".
        EXPECT_EQ(row.AndroidProductID.substr(0, row.AndroidProductID.find('_')), std::to_string(row.Reward));
        EXPECT_TRUE(row.propIds.empty());
    }
}

TEST_F(AuthoredShopTables, BundlesNameTheirTextsAndGrantItemsTheShopKnows) {
    const std::set<int> grantable = {1001, 1002, 1003, 1004, 1008, 1009};
    int shopBundles = 0;
    for (const PurchasesConfig& row : PurchasesConfig::Datas()) {
        if (row.RewardType != "Pack") continue;
        SCOPED_TRACE(row.Id);
        EXPECT_TRUE(HasTextInEveryLanguage(row.LanguageID)) << row.LanguageID;
        EXPECT_TRUE(HasTextInEveryLanguage(row.HotStr)) << row.HotStr;
        EXPECT_FALSE(row.HotIcon.empty());
        EXPECT_FALSE(row.propIds.empty());
        for (const std::string& entry : row.propIds) {
            const std::size_t cut = entry.find('_');
            ASSERT_NE(cut, std::string::npos) << entry;
            const std::optional<int> item = ReadInt(std::string_view(entry).substr(0, cut));
            const std::optional<int> count = ReadInt(std::string_view(entry).substr(cut + 1));
            ASSERT_TRUE(item && count) << entry;
            EXPECT_TRUE(grantable.contains(*item)) << entry;
            EXPECT_GT(*count, 0) << entry;
        }
        shopBundles += row.ProductType == 1;
    }
    // The shop's pack list shows the non-consumable bundles.
    EXPECT_GT(shopBundles, 0);
}

TEST_F(AuthoredShopTables, TimedPacksAreBundlesKeptOutOfTheShopsList) {
    // Daily packs 12-17, the 18- and 6-hour packs 18 and 19, the hard level pack 20. The shop lists
    // every non-consumable bundle, which would offer these outside their time.
    for (int id = 12; id <= 20; ++id) {
        const PurchasesConfig* row = PurchasesConfig::Get(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->RewardType, "Pack") << id;
        EXPECT_EQ(row->ProductType, 0) << id;
    }
    // The home's limited-pack badge shows the bonus.
    EXPECT_GT(PurchasesConfig::Get(18)->Self, 0);
    EXPECT_GT(PurchasesConfig::Get(19)->Self, 0);
}

TEST_F(AuthoredShopTables, TheShopHasACoinPackWithoutTheStore) {
    int offline = 0;
    for (const PurchasesConfig& row : PurchasesConfig::Datas()) {
        offline += row.RewardType == "Gold" && (row.Id == 6 || row.ProductType == 1);
    }
    EXPECT_GT(offline, 0);
}

TEST_F(AuthoredShopTables, SkinCoinOffersAreAFreeOfferAndCoinPacksByPosition) {
    const std::vector<SkinBoxInfo>& offers = SkinBoxInfo::Datas();
    ASSERT_FALSE(offers.empty());
    bool free = false;
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const SkinBoxInfo& offer = offers[i];
        SCOPED_TRACE(offer.Id);
        EXPECT_EQ(offer.Id, static_cast<int>(i) + 1);
        if (offer.BoxType == 0) {
            free = true;
            EXPECT_TRUE(HasTextInEveryLanguage(offer.BoxId));
            continue;
        }
        const PurchasesConfig* product = PurchasesConfig::Get(offer.BoxId);
        ASSERT_NE(product, nullptr);
        EXPECT_EQ(product->RewardType, "Gold");
    }
    EXPECT_TRUE(free);
}

// The default lock lists: five skins of each kind, only skin 0 open.
constexpr int kSkinsPerKind = 5;

struct SkinRow {
    int id;
    int get;
    int active;
    int title;
};

void ExpectSkinsMatchTheLockList(const char* kind, const std::vector<SkinRow>& skins, int levels,
                                 int skinLevel) {
    SCOPED_TRACE(kind);
    ASSERT_EQ(static_cast<int>(skins.size()), kSkinsPerKind);
    for (int i = 0; i < kSkinsPerKind; ++i) {
        const SkinRow& skin = skins[i];
        SCOPED_TRACE(skin.id);
        EXPECT_EQ(skin.id, i);
        EXPECT_TRUE(HasTextInEveryLanguage(skin.title));
        if (i == 0) continue;
        // A locked skin has a way to open it: coins, diamonds, or a level the game has beyond the one
        // that opens the skin screen.
        ASSERT_TRUE(skin.get == 1 || skin.get == 2 || skin.get == 3) << skin.get;
        EXPECT_GT(skin.active, 0);
        if (skin.get == 2) {
            EXPECT_GT(skin.active, skinLevel);
            EXPECT_LE(skin.active, levels);
        }
    }
}

TEST_F(AuthoredShopTables, SkinRowsMatchTheDefaultLockLists) {
    const int levels = ShippedLevelCount();
    const std::shared_ptr<const SkinConfig> skinConfig = ShippedSkinConfig();
    ASSERT_NE(skinConfig, nullptr);
    const int skinLevel = skinConfig->SkinLevel;
    std::vector<SkinRow> rows;
    for (const SkinInfoBubbleConfig& row : SkinInfoBubbleConfig::Datas())
        rows.push_back({row.Id, row.SkinGet, row.SkinActive, row.SKinTitle});
    ExpectSkinsMatchTheLockList("bubble", rows, levels, skinLevel);
    rows.clear();
    for (const SkinInfoBgConfig& row : SkinInfoBgConfig::Datas())
        rows.push_back({row.Id, row.SkinGet, row.SkinActive, row.SKinTitle});
    ExpectSkinsMatchTheLockList("background", rows, levels, skinLevel);
}

}  // namespace
