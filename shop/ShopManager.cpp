#include "shop/ShopManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/GlobalData.h"
#include "data/analytics/DotManager.h"
#include "data/player/DataManager.h"
#include "data/tables/BoxRewardMid.h"
#include "data/tables/BoxRewardPro.h"
#include "data/tables/BoxRewardPt.h"
#include "data/tables/PropsConfig.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/loop/Engine.h"

namespace {

constexpr std::string_view kTag = "shop";

// One row of any chest table, as the draw and the grant read it.
struct BoxRow {
    int Id = 0;
    int rewardid = 0;
    int rewardnum = 0;
    int quality = 0;
};

template <class Table, class Quality>
std::vector<BoxRow> RowsOf(Quality quality) {
    std::vector<BoxRow> rows;
    for (const auto& row : Table::Datas())
        rows.push_back({row.Id, row.rewardid, row.rewardnum, row.*quality});
    return rows;
}

std::vector<BoxRow> Rows(ShopManager::ShopBoxType type) {
    switch (type) {
        case ShopManager::ShopBoxType::Normal:
            return RowsOf<BoxRewardPt>(&BoxRewardPt::ptboxquality);
        case ShopManager::ShopBoxType::Medium:
            return RowsOf<BoxRewardMid>(&BoxRewardMid::midboxquality);
        case ShopManager::ShopBoxType::Adv:
            return RowsOf<BoxRewardPro>(&BoxRewardPro::midboxquality);
    }
    return {};
}

std::optional<BoxRow> FindRow(int id, ShopManager::ShopBoxType type) {
    for (const BoxRow& row : Rows(type)) {
        if (row.Id == id) return row;
    }
    return std::nullopt;
}

}  // namespace

void ShopManager::Init() {
    Instance().RefreshShopData();
}

void ShopManager::RefreshShopData() {
    _curLuckyBox2Raward.reset();
    GetLuckBox2Data();
}

const ShopBoxDataItem& ShopManager::GetLuckBox2Data() {
    if (!_curLuckyBox2Raward) {
        ShopBoxDataItem box;
        box.ShopBoxType = ShopBoxType::Medium;
        box.ConfigId = GetRandomMidBoxIdByWeight();
        box.Price = luckyBox2Price;
        box.State = 1;
        box.RewardNum = GetBoxConfigNumById(box.ConfigId, ShopBoxType::Medium);
        _curLuckyBox2Raward = box;
    }
    return *_curLuckyBox2Raward;
}

int ShopManager::GetRandomBoxIdByWeight(ShopBoxType type) {
    // Rows of one quality form a group weighing that quality, in the order the qualities first occur.
    std::vector<std::pair<int, std::vector<int>>> groups;
    for (const BoxRow& row : Rows(type)) {
        if (!GlobalData::IsUnlockProps(row.rewardid)) continue;
        auto group =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == row.quality; });
        if (group == groups.end()) {
            groups.push_back({row.quality, {row.Id}});
        } else {
            group->second.push_back(row.Id);
        }
    }
    if (groups.empty()) {
        DebugUtils::LogError({std::string("ERROR"), std::string("宝箱配置错误，检查配置表")});
        return -1;
    }
    int total = 0;
    for (const auto& group : groups) total += group.first;
    const int r = platform::Engine::Current().random().Range(0, total);
    int sum = 0;
    for (const auto& [quality, ids] : groups) {
        sum += quality;
        if (sum > r) return GetGoodId(ids);
    }
    DebugUtils::LogError({std::string("ERROR"), std::string("宝箱配置错误，检查配置表")});
    return -1;  // every quality is 0: nothing weighs
}

int ShopManager::GetGoodId(const std::vector<int>& goodlst) {
    int total = 0;
    for (int id : goodlst) total += id;
    const int r = platform::Engine::Current().random().Range(0, total);
    int sum = 0;
    for (int id : goodlst) {
        sum += id;
        if (sum > r) return id;
    }
    return 1;
}

int ShopManager::GetBoxConfigNumById(int id, ShopBoxType type) {
    const std::optional<BoxRow> row = FindRow(id, type);
    return row ? row->rewardnum : 0;
}

void ShopManager::ReceiveRward(int id, ShopBoxType type, bool send, const std::function<void()>& success) {
    const std::optional<BoxRow> row = FindRow(id, type);
    if (!row) return;
    if (!PropsConfig::Get(row->rewardid)) {
        DebugUtils::Log(kTag, std::string("宝箱配置表错误 id:") + std::to_string(row->rewardid));
        return;
    }
    DebugUtils::Log(kTag, std::string(type == ShopBoxType::Normal ? "领取礼包" : "购买礼包") + "   id:" +
                              std::to_string(row->rewardid) + "  num:" + std::to_string(row->rewardnum));
    if (row->rewardid == 1006) {
        DataManager::SaveDiamond(row->rewardnum, send);
    } else if (row->rewardid == 1005) {
        DataManager::SaveGold(row->rewardnum, "宝箱获得", send);
    } else if (row->rewardid > 1000 && row->rewardid <= 1004) {
        DotManager::Instance().sendEvent(
            "props_buy", DottingType::Tga,
            DotManager::EventValues{{"game_level", GlobalData::CurrentLevel},
                                    {"props_number", row->rewardnum},
                                    {"props_type", row->rewardid},
                                    {"props_get_location", std::string("store")}});
        DataManager::SaveProp(row->rewardid, row->rewardnum);
        if (type == ShopBoxType::Normal) MsgDispatcher::SendMsg(nullptr, MsgName::MSG_GAME_PROP, {});
    }
    if (success) success();
}

bool ShopManager::GetMoreGameRaward() {
    if (!_curLuckyBox2Raward) {
        DebugUtils::Log(kTag, std::string("无法领取交叉推广礼包"));
        return false;
    }
    bool granted = false;
    ReceiveRward(_curLuckyBox2Raward->ConfigId, ShopBoxType::Medium, true, [&granted] { granted = true; });
    if (!granted) return false;
    // The chest reward dialog comes with the shop's screens; until then its closing steps follow at once.
    _curLuckyBox2Raward.reset();
    GetLuckBox2Data();
    DotManager::Instance().sendEvent("MIDbox_get", DottingType::Tga);
    MsgDispatcher::SendMsg(nullptr, MsgName::MSG_SHOP_REFRESH_UI, {});
    MsgDispatcher::SendMsg(nullptr, MsgName::MSG_GAME_PROP, {});
    return true;
}
