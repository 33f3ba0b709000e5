/*
 * Draws the contents of the shop's chests from weighted tables, sells or gives them away, and
 * rolls the amounts behind rewarded videos. MakeBox fixes a chest's content when the chest is
 * made; a claim looks that same row up again, grants it through ReceiveRward and shows a dialog,
 * whose closing draws the replacement. Progress kept between sessions goes through DataManager,
 * while the drawn chests, the cooldown step and the clock mark live in the instance. One stored
 * video count drives both the crazy group and the coin roll, so a group claim or an earned coin
 * roll can affect the other.
 */
#include "shop/ShopManager.h"

#include <algorithm>
#include <any>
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
#include "framework/text/LanguageManager.h"
#include "framework/ui/DialogMgr.h"
#include "platform/loop/Engine.h"
#include "shell/ThirdPluginManager.h"

namespace {

constexpr std::string_view kTag = "shop";

// One row of any chest table, as the draw and the grant read it.
struct BoxRow {
    int Id = 0;
    int rewardid = 0;
    int rewardnum = 0;
    int quality = 0;
};

// The tables name their quality column differently, so the caller passes a member pointer to it
// and the rest of the code works on one row shape.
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

void LogNoRows() {
    DebugUtils::LogError({std::string("ERROR"), std::string("宝箱配置错误，检查配置表")});
}

// A uniform draw in 0..total-1; 0 for a total that weighs nothing.
int Draw(int total) {
    return total > 0 ? platform::Engine::Current().random().Range(0, total) : 0;
}

// Returns a copy because Rows builds a temporary vector; a pointer into it would dangle once the
// loop ends. The first row with the id wins.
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

// Stored state is settled before any chest is made: GetLuckBox1Data reads the stored countdown, so
// on a day's first login it must already be 0 for the box to come out ready. Otherwise the saved
// countdown resumes where it stopped.
void ShopManager::RefreshShopData() {
    _curCrazyRawards.reset();
    _curLuckyBox1Raward.reset();
    _curLuckyBox2Raward.reset();
    _curLuckyBox3Raward.reset();
    if (DataManager::IsCurDayLogin()) {
        if (DataManager::GetShopLuckyBox1State() == 1) DataManager::SetShopLuckyBox1State(0);
        _boxCdIndex = 0;
        DataManager::SetShopLuckyFreeCountDown(0);
    }
    SetRvRewardType(platform::Engine::Current().random().Range(0, 3));
    GetCrazyBoxData();
    GetLuckBox1Data();
    GetLuckBox2Data();
    GetLuckBox3Data();
}

std::shared_ptr<ShopBoxDataItem> ShopManager::MakeBox(ShopBoxType type, int price, int state) {
    auto box = std::make_shared<ShopBoxDataItem>(GetRandomBoxIdByWeight(type), state, type);
    box->Price = price;
    box->RewardNum = GetBoxConfigNumById(box->ConfigId, type);
    return box;
}

ShopBoxGroup& ShopManager::GetCrazyBoxData() {
    const int state = GetCrazyRwardProcess() > 9 ? 1 : 0;
    if (!_curCrazyRawards) {
        _curCrazyRawards = std::make_shared<ShopBoxGroup>();
        for (ShopBoxType type : {ShopBoxType::Normal, ShopBoxType::Medium, ShopBoxType::Adv}) {
            _curCrazyRawards->boxLst.push_back(*MakeBox(type, 0, state));
            _curCrazyRawards->boxLst.back().IsRvShow = true;
        }
    }
    // The contents stay as drawn, but readiness is worked out again on each call, since the video
    // count may have moved since the group was made. A count of 9 gives 0, 10 gives 1.
    for (ShopBoxDataItem& box : _curCrazyRawards->boxLst) box.State = state;
    return *_curCrazyRawards;
}

ShopBoxDataItem& ShopManager::GetLuckBox1Data() {
    if (!_curLuckyBox1Raward) {
        const int countDown = DataManager::GetShopLuckyFreeCountDown();
        // Marks the clock now so that the first LuckFreeCountDown tick subtracts only the time
        // since the box was made, not the time since start-up.
        _luckyFreeRealyTime = platform::Engine::Current().time().realtimeSinceStartup();
        _curLuckyBox1Raward = MakeBox(ShopBoxType::Normal, 0, countDown <= 0 ? 1 : 0);
        _curLuckyBox1Raward->CountDownTime = static_cast<float>(countDown);
        _curLuckyBox1Raward->IsRvShow = true;
    }
    return *_curLuckyBox1Raward;
}

ShopBoxDataItem& ShopManager::GetLuckBox2Data() {
    if (!_curLuckyBox2Raward) _curLuckyBox2Raward = MakeBox(ShopBoxType::Medium, luckyBox2Price, 1);
    return *_curLuckyBox2Raward;
}

ShopBoxDataItem& ShopManager::GetLuckBox3Data() {
    if (!_curLuckyBox3Raward) _curLuckyBox3Raward = MakeBox(ShopBoxType::Adv, luckyBox3Price, 1);
    return *_curLuckyBox3Raward;
}

// With weights 20, 30, 50, r 0..19 picks index 0, 20..49 index 1 and 50..99 index 2. The strict
// comparison gives each index as many values of r as its weight, so a weight of 0 is not picked by
// a non-negative r.
std::optional<size_t> ShopManager::PickByRunningSum(const std::vector<int>& weights, int r) {
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum > r) return i;
    }
    return std::nullopt;
}

int ShopManager::GetRandomBoxIdByWeight(ShopBoxType type) {
    // Rows of one quality form a group weighing that quality, in the order the qualities first occur.
    std::vector<int> qualities;
    std::vector<std::vector<int>> groups;
    for (const BoxRow& row : Rows(type)) {
        if (!GlobalData::IsUnlockProps(row.rewardid)) continue;
        const auto found = std::find(qualities.begin(), qualities.end(), row.quality);
        if (found == qualities.end()) {
            qualities.push_back(row.quality);
            groups.push_back({row.Id});
        } else {
            groups[static_cast<size_t>(found - qualities.begin())].push_back(row.Id);
        }
    }
    if (groups.empty()) {
        LogNoRows();
        return -1;
    }
    int total = 0;
    // A quality counts once however many rows share it. Rows of quality 60, 60 and 40 make two
    // groups with a total of 100, so a draw of 75 lands in the second; GetGoodId then chooses
    // inside the group.
    for (int quality : qualities) total += quality;
    const std::optional<size_t> chosen = PickByRunningSum(qualities, Draw(total));
    if (!chosen) {
        LogNoRows();  // every quality is 0: nothing weighs
        return -1;
    }
    return GetGoodId(groups[*chosen]);
}

int ShopManager::GetRandomCrazyBoxIdByWeight() {
    const int type = DataManager::GetShopCrazyBoxType();
    if (type < 1 || type > 3) return 0;
    return GetRandomBoxIdByWeight(static_cast<ShopBoxType>(type));
}

int ShopManager::GetGoodId(const std::vector<int>& goodlst) {
    int total = 0;
    // For ids 3 and 5 the total is 8: draws 0..2 return 3 and draws 3..7 return 5, so within a
    // group a larger id comes up more often.
    for (int id : goodlst) total += id;
    const std::optional<size_t> chosen = PickByRunningSum(goodlst, Draw(total));
    return chosen ? goodlst[*chosen] : 1;
}

int ShopManager::GetBoxConfigNumById(int id, ShopBoxType type) {
    const std::optional<BoxRow> row = FindRow(id, type);
    return row ? row->rewardnum : 0;
}

const PropsConfig* ShopManager::GetPropsConfigById(int id, ShopBoxType type) {
    const std::optional<BoxRow> row = FindRow(id, type);
    return row ? PropsConfig::Get(row->rewardid) : nullptr;
}

// The reward id decides where the grant goes: 1006 to diamonds, 1005 to gold, 1001..1004 to props.
// Another id that has an item row grants nothing yet still reaches `success`. A missing row or
// item returns early without it, which is how GetMoreGameRaward detects a failed grant.
void ShopManager::ReceiveRward(int id, ShopBoxType type, bool send, const std::function<void()>& success) {
    const std::optional<BoxRow> row = FindRow(id, type);
    if (!row) return;
    const PropsConfig* item = PropsConfig::Get(row->rewardid);
    if (!item) {
        DebugUtils::Log(kTag, std::string("宝箱配置表错误 id:") + std::to_string(row->rewardid));
        return;
    }
    const std::string what = std::to_string(row->rewardid) + "  num:" + std::to_string(row->rewardnum);
    const std::string description = LanguageManager::GetStr(item->Description);
    if (type == ShopBoxType::Normal) {
        DebugUtils::Log(kTag, "领取礼包   id:" + what + "  " + description);
    } else if (type == ShopBoxType::Medium) {
        DebugUtils::Log(kTag, "购买礼包   id:" + what + "  " + description);
    } else {
        DebugUtils::Log(kTag, "购买礼包  id:" + what + "  des:" + description);
    }
    if (isDiamonConsume(row->rewardid)) {
        DataManager::SaveDiamond(row->rewardnum, send);
    } else if (isGoldConsume(row->rewardid)) {
        DataManager::SaveGold(row->rewardnum, "宝箱获得", send);
    } else if (isPropConsume(row->rewardid)) {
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

void ShopManager::ShowReward(int type, std::any chests, std::function<void()> onClose) {
    // A reward dialog that cannot open completes the claim at once rather than leave it half-done.
    if (!DialogMgr::Instance().ShowDialog(DialogName::DialogShopReward, {type, std::move(chests), Progress(),
                                                                         GetCrazyRwardProcess(), onClose}))
        onClose();
}

void ShopManager::RenewLuckyBox1() {
    // The new countdown is stored first because GetLuckBox1Data builds the box from it: above 0
    // the new box waits, at 0 it is ready at once.
    DataManager::SetShopLuckyFreeCountDown(GetLuckBoxCountDownTime());
    _curLuckyBox1Raward.reset();
    GetLuckBox1Data();
    MsgDispatcher::SendMsg(nullptr, MsgName::MSG_SHOP_REFRESH_UI, {});
    MsgDispatcher::SendMsg(nullptr, MsgName::SHOW_TAB_REDPOINT, {0, false});
}

void ShopManager::GetLuckyBoxRaward1(RewardCallback cb) {
    if (!_curLuckyBox1Raward || _curLuckyBox1Raward->State != 1 || _curLuckyBox1Raward->CountDownTime > 0) {
        DebugUtils::Log(kTag, std::string("无法领取免费礼包"));
        return;
    }
    // The free claim needs both the stored flag and the cooldown step at 0. Either one being set
    // sends the player to a video, and `cb` decides what that video pays.
    if (DataManager::GetShopLuckyBox1State() != 0 || _boxCdIndex != 0) {
        ShowRv(RewardLocation::CommonChest, 1, std::move(cb));
        return;
    }
    platform::Ref<ShopManager> self(this);
    const std::shared_ptr<ShopBoxDataItem> box = _curLuckyBox1Raward;
    // The free box is granted when the dialog closes, not when it opens. ReceiveRward is static
    // and the closure holds `box`, so the grant goes ahead even if the manager is gone; renewing
    // the slot and marking today's claim need `self`, and happen only if the grant succeeded.
    ShowReward(1, box, [self, box] {
        ReceiveRward(box->ConfigId, ShopBoxType::Normal, true, [self] {
            if (!self) return;
            self->RenewLuckyBox1();
            DotManager::Instance().sendEvent("PTbox_get", DottingType::Tga);
            if (DataManager::GetShopLuckyBox1State() == 0) DataManager::SetShopLuckyBox1State(1);
        });
    });
}

// Unlike the free claim, the video's reward is granted before the dialog opens; closing it only
// starts the next cooldown and rolls a new random reward. GetLuckBox1Data makes the box if there
// is none, so the slot passed to ShowReward is filled.
void ShopManager::GetLuckyBoxRaward1ForRv(bool existAd) {
    ShopBoxDataItem& box = GetLuckBox1Data();
    box.IsRvShow = existAd;
    ReceiveRward(box.ConfigId, ShopBoxType::Normal, true, {});
    platform::Ref<ShopManager> self(this);
    ShowReward(1, _curLuckyBox1Raward, [self] {
        if (!self) return;
        self->RenewLuckyBox1();
        self->RefreshRewardType();
    });
}

void ShopManager::BuyGoldBox(std::shared_ptr<ShopBoxDataItem>& slot, const char* missingLog, bool payFirst,
                             const char* event) {
    const std::shared_ptr<ShopBoxDataItem> box = slot;
    // Gold buys only a content that can be granted: a missing row or item refuses the sale.
    if (!box || !GetPropsConfigById(box->ConfigId, box->ShopBoxType)) {
        DebugUtils::Log(kTag, std::string(missingLog));
        return;
    }
    if (DataManager::GetGold() < box->Price) {
        ThirdPluginManager::ShowToast(LanguageManager::GetStr(kTextNoGold));
        return;
    }
    const auto pay = [&box] {
        DataManager::SaveGold(-box->Price, "宝箱购买:" + std::to_string(box->ConfigId), true);
    };
    if (payFirst) pay();
    ReceiveRward(box->ConfigId, box->ShopBoxType, true, {});
    if (!payFirst) pay();
    platform::Ref<ShopManager> self(this);
    // Points at a member of this manager, so the closure may follow it only after `self` proves
    // the manager still exists.
    std::shared_ptr<ShopBoxDataItem>* target = &slot;
    ShowReward(1, box, [self, target, box, event] {
        if (!self) return;
        *target = MakeBox(box->ShopBoxType, box->Price, 1);
        DotManager::Instance().sendEvent(event, DottingType::Tga);
        MsgDispatcher::SendMsg(nullptr, MsgName::MSG_SHOP_REFRESH_UI, {});
    });
}

void ShopManager::GetLuckyBoxRaward2() {
    BuyGoldBox(_curLuckyBox2Raward, "无法购买幸运礼包2", true, "MIDbox_get");
}

void ShopManager::GetLuckyBoxRaward3() {
    BuyGoldBox(_curLuckyBox3Raward, "无法购买幸运礼包3", false, "PRObox_get");
}

bool ShopManager::GetMoreGameRaward() {
    const std::shared_ptr<ShopBoxDataItem> box = _curLuckyBox2Raward;
    if (!box) {
        DebugUtils::Log(kTag, std::string("无法领取交叉推广礼包"));
        return false;
    }
    bool granted = false;
    // The callback runs before ReceiveRward returns, so capturing a local by reference holds here.
    // If `granted` stays false, no dialog opens and the chest is kept.
    ReceiveRward(box->ConfigId, ShopBoxType::Medium, true, [&granted] { granted = true; });
    if (!granted) return false;
    platform::Ref<ShopManager> self(this);
    ShowReward(1, box, [self] {
        if (!self) return;
        self->_curLuckyBox2Raward = MakeBox(ShopBoxType::Medium, luckyBox2Price, 1);
        DotManager::Instance().sendEvent("MIDbox_get", DottingType::Tga);
        MsgDispatcher::SendMsg(nullptr, MsgName::MSG_SHOP_REFRESH_UI, {});
        MsgDispatcher::SendMsg(nullptr, MsgName::MSG_GAME_PROP, {});
    });
    return true;
}

void ShopManager::GetCrazyBoxReward() {
    if (GetCrazyRwardProcess() < MaxCrazyBoxLimit) return;
    GetCrazyBoxData();
    const std::shared_ptr<ShopBoxGroup> group = _curCrazyRawards;
    for (const ShopBoxDataItem& box : group->boxLst) {
        // The count drops to 0 before the dialog opens, so the progress passed to it reads 0/10
        // and a second claim is turned away at the top.
        DataManager::SetSkinShowIndex(0);
        ReceiveRward(box.ConfigId, box.ShopBoxType, true, {});
    }
    platform::Ref<ShopManager> self(this);
    ShowReward(0, group, [self, group] {
        // Empties the group that views and the dialog may still share, then lets GetCrazyBoxData
        // draw three fresh chests, whose state follows the count reset above.
        group->Clear();
        if (!self) return;
        self->_curCrazyRawards.reset();
        self->GetCrazyBoxData();
        DotManager::Instance().sendEvent("MysteryBoxClaim", DottingType::Tga);
        MsgDispatcher::SendMsg(nullptr, MsgName::MSG_SHOP_REFRESH_UI, {});
    });
}

void ShopManager::ShowRv(RewardLocation rewardLocation, int amount, RewardCallback callback) {
    if (const auto& show = AdServices::Get().ShowRv)
        show(Reward{rewardLocation, amount}, std::move(callback));
}

ShopManager::RvRoll ShopManager::RollCoin() {
    const ::SkinConfig& config = DataManager::SkinConfig();
    if (config.GetCoin.empty()) return {};
    const auto pickCoins = [](const std::vector<int>& coins) {
        return coins.empty() ? 0 : coins[static_cast<size_t>(Draw(static_cast<int>(coins.size())))];
    };
    const int seen = DataManager::SkinShowIndex();
    // Once the video count reaches RvIndex the last entry is certain, and the count seen travels
    // in the roll so that an earned reward can take it off again.
    if (seen >= config.RvIndex) return {pickCoins(config.GetCoin.back().Coins), seen, std::nullopt};
    const int b = Draw(config.GetCoin.back().Probability);
    // Probability is compared as a running limit, not a share: with entries 50, 80, 100 a `b` of
    // 60 skips the first and takes the second, a chance of 30 in 100.
    for (const GetCoinItem& item : config.GetCoin) {
        if (item.Probability > b) return {pickCoins(item.Coins), 0, std::nullopt};
    }
    return {};
}

ShopManager::RvRoll ShopManager::RollDiamond() {
    const std::optional<::GetDiamond>& diamond = DataManager::SkinConfig().GetDiamond;
    if (!diamond) return {};
    // Every roll of the day's first run counts as the day's first.
    const int count = DataManager::IsCurDayLogin() ? 1 : DataManager::CurGetDiamondNum() + 1;
    // With Diamond_get_times at 3, rolls 1 to 3 pay Diamond_get_number and the fourth pays
    // usual_get_number. The count only travels in the roll; ApplyRoll stores it, so a video that
    // earns nothing does not use one up.
    const int amount =
        count <= diamond->Diamond_get_times ? diamond->Diamond_get_number : diamond->usual_get_number;
    return {amount, 0, count};
}

void ShopManager::ApplyRoll(const RvRoll& roll) {
    // The earned video itself was counted after the roll, so it stays counted.
    if (roll.resetShowIndexBy > 0)
        DataManager::SetSkinShowIndex(std::max(0, DataManager::SkinShowIndex() - roll.resetShowIndexBy));
    if (roll.diamondCount) DataManager::SetCurGetDiamondNum(*roll.diamondCount);
}

void ShopManager::ShowRolledRv(RewardLocation rewardLocation, const RvRoll& roll, RewardCallback callback) {
    ShowRv(rewardLocation, roll.amount, [roll, callback = std::move(callback)](const Reward& reward) {
        // The roll is applied first so that a `callback` showing progress through HandleRvReward
        // already reads the reduced count.
        ApplyRoll(roll);
        if (callback) callback(reward);
    });
}

void ShopManager::GetRvReward(RewardCallback cb) {
    const int type = RvRewardType();
    int amount = 1;
    if (type == 2) {
        ShowRv(RewardLocation::CommonChest, amount, std::move(cb));
    } else {
        const RvRoll roll = type == 1 ? RollDiamond() : RollCoin();
        amount = roll.amount;
        ShowRolledRv(type == 1 ? RewardLocation::SkinGetDiamond : RewardLocation::SkinGetCoin, roll,
                     std::move(cb));
    }
    DotManager::Instance().sendEvent(
        "random_reward_get", DottingType::Tga,
        DotManager::EventValues{{"random_get_type", type}, {"random_get_num", amount}});
}

void ShopManager::HandleRvReward(const Reward& reward) {
    switch (reward.Label) {
        case RewardLocation::CommonChest:
            // Returns before the progress toast and the new roll below, because
            // GetLuckyBoxRaward1ForRv opens its own dialog and rolls when that closes.
            GetLuckyBoxRaward1ForRv(true);
            return;
        case RewardLocation::SkinGetCoin:
            DataManager::SaveGold(reward.Amount, "皮肤观看RV", true);
            break;
        case RewardLocation::SkinGetDiamond:
            DataManager::SaveDiamond(reward.Amount, true);
            break;
        default:
            return;
    }
    RVProcessShowTopUI(true);
    RefreshRewardType();
}

ShopManager::RewardCallback ShopManager::RvRewardFor(const platform::Living& view,
                                                     std::function<void()> refresh) {
    // The closure holds the view's life record instead of the view, so it can be asked after the
    // view is gone; payment goes through Instance() and does not depend on it.
    return [life = view.Life(), refresh = std::move(refresh)](const Reward& reward) {
        Instance().HandleRvReward(reward);
        if (life->alive && refresh) refresh();
    };
}

void ShopManager::RefreshRewardType() {
    SetRvRewardType(platform::Engine::Current().random().Range(0, 3));
    MsgDispatcher::SendMsg(nullptr, MsgName::MSG_SHOP_RV_REWARD__SUCCESS, {RvRewardType(), 1});
}

void ShopManager::UpdateRvReward(const std::vector<std::any>& /*args*/) {
    SetRvRewardType(platform::Engine::Current().random().Range(0, 3));
}

void ShopManager::RVProcessShowTopUI(bool autoHide) {
    const int progress = GetCrazyRwardProcess();
    if (progress > 9 || DialogMgr::Instance().isShowDialog(DialogName::DialogRVProcess)) return;
    DialogMgr::Instance().ShowDialog(DialogName::DialogRVProcess, {true, Progress(), progress > 9, progress});
    if (!autoHide) return;
    platform::Engine::Current().timers().After(kProgressToastSeconds, *this, [] {
        if (DialogMgr::Instance().isShowDialog(DialogName::DialogRVProcess))
            DialogMgr::Instance().HideDialog(DialogName::DialogRVProcess);
    });
}

std::string ShopManager::Progress() const {
    return std::to_string(GetCrazyRwardProcess()) + "/" + std::to_string(MaxCrazyBoxLimit);
}

int ShopManager::GetCrazyRwardProcess() {
    return std::clamp(DataManager::SkinShowIndex(), 0, MaxCrazyBoxLimit);
}

int ShopManager::RvRewardType() {
    return std::clamp(DataManager::GetShopRVrewardType(), 0, 2);
}

void ShopManager::SetRvRewardType(int type) {
    DataManager::SetShopRVrewardType(type);
}

void ShopManager::DisptcherMapMessage() {
    if (_curLuckyBox2Raward && _curLuckyBox2Raward->State == 1)
        MsgDispatcher::SendMsg(nullptr, MsgName::SHOW_TAB_REDPOINT, {0, true});
}

int ShopManager::GetLuckBoxCountDownTime() {
    const std::vector<int> cooldowns = DataManager::ShopLuckBoxMinuteCD();
    // An empty list means no cooldown.
    if (cooldowns.empty()) return 0;
    // From step 0 with cooldowns 5, 10, 30 the calls give 600, 1800, then 1800 again, as the step
    // stops at the last entry. A one-entry list keeps the step at 0, which leaves the stored flag
    // alone to block a second free claim.
    _boxCdIndex = std::min(_boxCdIndex + 1, static_cast<int>(cooldowns.size()) - 1);
    return cooldowns[static_cast<size_t>(_boxCdIndex)] * 60;
}

void ShopManager::LuckFreeCountDown() {
    if (!_curLuckyBox1Raward || _curLuckyBox1Raward->State != 0) return;
    const double now = platform::Engine::Current().time().realtimeSinceStartup();
    ShopBoxDataItem& box = *_curLuckyBox1Raward;
    const int before = static_cast<int>(box.CountDownTime);
    box.CountDownTime -= static_cast<float>(now - _luckyFreeRealyTime);
    _luckyFreeRealyTime = now;
    // Stored only as the whole second changes: a frame at rest writes nothing.
    const int whole = static_cast<int>(box.CountDownTime);
    if (whole != before) DataManager::SetShopLuckyFreeCountDown(whole);
    if (box.CountDownTime <= 0) {
        // State 1 stops further ticks. A stored value at or below 0, this -1 included, makes
        // GetLuckBox1Data build a ready box after a restart.
        box.State = 1;
        DataManager::SetShopLuckyFreeCountDown(-1);
        MsgDispatcher::SendMsg(nullptr, MsgName::SHOW_TAB_REDPOINT, {0, true});
    }
}

void ShopManager::ResetBox1Data() {
    if (_curLuckyBox1Raward) {
        _curLuckyBox1Raward->CountDownTime = 0;
        _curLuckyBox1Raward->State = 1;
    }
    DataManager::SetShopLuckyFreeCountDown(0);
    // GetLuckyBoxRaward1 tests both this flag and the cooldown step, so both go back to 0;
    // otherwise the next claim would ask for a video.
    DataManager::SetShopLuckyBox1State(0);
    _boxCdIndex = 0;
}
