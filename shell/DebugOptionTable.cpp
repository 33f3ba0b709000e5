/*
 * Builds the rows of the debug console and hands them to it. Small helpers turn a group, a name, a
 * label and some accessors into one row of a given kind, wrapping bools and ints in the double
 * that a row's get and set carry. The rows hold functions, not values: a read or a press goes to
 * the current DebugOptions object, to a static function or to a service at that moment.
 * Declarations lists the rows group by group, and InitConsole passes the list on together with a
 * flag taken from the release setting.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/backend/Config.h"
#include "shell/DebugOptions.h"
#include "shell/DebugServices.h"
#include "shell/ShopServices.h"

namespace {

using platform::DebugOption;
using Kind = DebugOption::Kind;

// The group of the local-resources switch, named after the asset bundles it bypasses.
constexpr const char* kAssetBundle = "AssetBundle";

// Every row reaches the options object when it acts, so a row never outlives what it works on.
DebugOptions& Options() {
    // Nothing here keeps the reference, so a row built early still works on whichever object is
    // current when the row is used.
    return DebugOptions::Current();
}

// Bridges a bool to the row's double: on reads as 1.0 and off as 0.0, and a written value other
// than 0 switches it on. Both functions are called without a test, so neither may be empty; an
// empty std::function throws when called.
DebugOption Switch(std::string group, std::string name, std::string label, std::function<bool()> get,
                   std::function<void(bool)> set) {
    // Designated initializers must name the fields in the order DebugOption declares them, so a
    // field added to one of these helpers has to go in its declared place.
    return {.group = std::move(group),
            .name = std::move(name),
            .label = std::move(label),
            .kind = Kind::Switch,
            .get = [get = std::move(get)] { return get() ? 1.0 : 0.0; },
            .set = [set = std::move(set)](double on) { set(on != 0); }};
}

// Whole numbers only: the cast in set drops the fraction toward zero, so 2.9 is stored as 2 and
// -2.9 as -2. The value written has to fit an int.
DebugOption Number(std::string group, std::string name, std::string label, std::function<int()> get,
                   std::function<void(int)> set, int priority = 0) {
    // A double holds every 32-bit int exactly, so a number that is read and written back unchanged
    // stays the same.
    return {.group = std::move(group),
            .name = std::move(name),
            .label = std::move(label),
            .kind = Kind::Number,
            .sortPriority = priority,
            .get = [get = std::move(get)] { return static_cast<double>(get()); },
            .set = [set = std::move(set)](double value) { set(static_cast<int>(value)); }};
}

// A number that is a field of the options object.
DebugOption Field(std::string group, std::string name, std::string label, int DebugOptions::*field,
                  int priority = 0) {
    // The pointer to the member is captured, not the value, and is applied to the current object
    // on every read and write. Nothing checks the range here: the method that later uses the field
    // does so where it matters, as OpenLevel refuses levels below 1 and SetDynamicDifficulty
    // clamps its two inputs.
    return Number(
        std::move(group), std::move(name), std::move(label), [field] { return Options().*field; },
        [field](int value) { Options().*field = value; }, priority);
}

// Takes a member function without parameters; whatever the action needs must already sit in a
// field of the options object, filled by a number row beforehand.
DebugOption Button(std::string group, std::string name, std::string label, void (DebugOptions::*press)(),
                   int priority = 0) {
    // Only press is given. The row has no value, so get and set are left as DebugOption declares
    // them.
    return {.group = std::move(group),
            .name = std::move(name),
            .label = std::move(label),
            .kind = Kind::Button,
            .sortPriority = priority,
            .press = [press] { (Options().*press)(); }};
}

// A decimal number that is a field of the options object.
DebugOption Decimal(std::string group, std::string name, std::string label, double DebugOptions::*field) {
    // The double passes through without a cast, which is why this does not go through Number: 2.5
    // stays 2.5 here, where Number would cut it to 2. The decimal mark tells the two sorts of
    // number row apart.
    return {.group = std::move(group),
            .name = std::move(name),
            .label = std::move(label),
            .kind = Kind::Number,
            .decimal = true,
            .get = [field] { return Options().*field; },
            .set = [field](double value) { Options().*field = value; }};
}

// A switch that is a field of the options object.
DebugOption Flag(std::string group, std::string name, std::string label, bool DebugOptions::*field) {
    // Goes through Switch to share its conversion between bool and double. The write reaches the
    // field and nothing else, so no store is updated and no service is told.
    return Switch(
        std::move(group), std::move(name), std::move(label), [field] { return Options().*field; },
        [field](bool on) { Options().*field = on; });
}

// A read-only text.
DebugOption Text(std::string group, std::string name, std::string label, std::string (*text)()) {
    // The function itself is stored, not its result, so a time that changes while the game runs
    // can be worked out afresh when the row is read.
    return {.group = std::move(group),
            .name = std::move(name),
            .label = std::move(label),
            .kind = Kind::Text,
            .text = text};
}

// A choice of the ad networks by value, stored per ad type.
DebugOption Platform(std::string group, std::string name, std::string label, int (*get)(), void (*set)(int)) {
    // The names are asked for once, while the row is being built, and not again when it is shown.
    // Without the service the list of choices is empty, though get and set still work on the
    // stored value.
    const auto& names = DebugAdServices::Get().PlatformNames;
    // The value passes as a plain number between the row and the store; nothing here checks it
    // against the list of names.
    return {.group = std::move(group),
            .name = std::move(name),
            .label = std::move(label),
            .kind = Kind::Choice,
            .choices = names ? names() : std::vector<std::string>{},
            .get = [get] { return static_cast<double>(get()); },
            .set = [set](double value) { set(static_cast<int>(value)); }};
}

// A number shown from a static getter and set through a member setter.
DebugOption Amount(std::string group, std::string name, std::string label, int (*get)(),
                   void (DebugOptions::*set)(int)) {
    // The getter needs no object, so it goes in as it is; the setter is wrapped because the ball
    // counts it serves send a message with the options object as sender.
    return Number(std::move(group), std::move(name), std::move(label), get,
                  [set](int value) { (Options().*set)(value); });
}

// The bool counterpart of Amount, for the unlock switches. Their setters end in SendProp, so they
// too are called on the object.
DebugOption Unlock(std::string group, std::string name, std::string label, bool (*get)(),
                   void (DebugOptions::*set)(bool)) {
    // Only the write is wrapped; the static getter converts to the std::function that Switch
    // expects.
    return Switch(std::move(group), std::move(name), std::move(label), get,
                  [set](bool on) { (Options().*set)(on); });
}

}  // namespace

// A row's name repeats the DebugOptions member it reads or calls, so names do not collide even
// across groups; BuyProduct is the exception, with a lambda of its own. Each call builds a new
// list.
std::vector<DebugOption> DebugOptions::Declarations() {
    // The panel switch goes through lambdas because its value lives in the options object, whereas
    // the switches with static accessors can be passed directly.
    const std::string homePanel = "地图页Gm";
    // Type InputRevenue before pressing TestRevenue: the button logs that field, formatted when
    // the ad services offer a formatter. It does not look at IsUseInputRevenue.
    const std::string revenue = "Revenue测试";
    // The rows act on different owners. PassAllChallenge and ResetChallengeGuide write
    // DataManager, ResetChallenge needs the home services, and OnClockAbility needs a live level
    // with a board; where the last two find nothing, the game stays as it is.
    const std::string challenge = "每日挑战";
    // Two steps: the typed number stays in the options object until SetTestMySteryId copies it to
    // DataManager.
    const std::string mystery = "神秘球测试";
    // M and N also wait in the options object, and one press clamps and copies both, so the pair
    // changes together. The skip switch, by contrast, writes DataManager at once.
    const std::string difficulty = "动态难度";
    // Some of these switches are kept in the profile and others in plain DataManager variables.
    // The label of IsNetwork asks whether the network is missing, the reverse of what the name
    // suggests.
    const std::string data = "数据管理";
    // LevelStep changes the remaining shots as soon as it is written. LockLevel does nothing until
    // UnLockLevel is pressed, which rewrites the player's level records.
    const std::string dataLevels = "数据管理_关卡";
    // All three buttons call optional home services, so without them a press has no effect.
    const std::string tasks = "任务相关";
    // CurLevel is shared by the three buttons, and NextLevel and UpLevel move it: from 12, two
    // presses of NextLevel open 13 and then 14. FailCount is used elsewhere, by ShowBuySteps in
    // the screens group.
    const std::string levels = "关卡管理";
    // These rows show what the player holds, because their getters read DataManager or the user
    // record instead of a typed field. Ball counts and unlocks also send a message after the
    // write; gold and diamonds do not send it from here.
    const std::string resources = "资源";
    // Dialogs are opened directly with fixed arguments, so a screen can be seen without playing up
    // to it. ShowWin and ShowLose go through the scene controller instead, and the wait dialog has
    // a button of its own to close it.
    const std::string screens = "界面管理";
    // Limit2 and Difficulty ask about fixed levels, 20 and 38, not about the level the player has
    // reached.
    const std::string packs = "礼包相关";
    // The events and their values are fixed in SendFireBase, so there is nothing to fill in first.
    const std::string analytics = "埋点相关";
    const std::string groups = "分组策略管理";
    const std::string generation = "生成策略管理";
    // The one group with sort priorities other than 0. Fill in ddFailLevel and ddFailCount before
    // pressing SetLevelFailCount, which passes both as they stand.
    const std::string steps = "动态步数";
    // UMPReset is labelled Reset but keeps its longer name because the race group already has a
    // row named Reset. Pressing it before Start makes the flow run without the consent information
    // stored earlier.
    const std::string consent = "UMP测试";
    // The two time rows are read-only and follow the home services; DeleteActiveTime and
    // InitActiveTime act through those same services. IsRaceDebug is a plain field.
    const std::string race = "竞速赛系统";
    // CrazyBoxReset writes DataManager and works at any time; LuckyBox1Reset depends on a shop
    // service and does nothing without it.
    const std::string shop = "商店测试";
    // A number row serves as an action here: writing an id starts the purchase, and the row reads
    // 0 again afterwards. Writing the same id twice therefore calls the purchase twice.
    const std::string purchases = "内购测试";
    // IndexBg feeds ChangeBg, while IndexBubble feeds both ChangeBubble and OpenGetBubbleReward,
    // so the index has to be typed before the button is pressed.
    const std::string skins = "皮肤系统";
    // Clearing the index only writes DataManager; nothing here tells a dialog that is already
    // open.
    const std::string dailyReward = "每日活动";
    // The switches pass through optional ad services and show a fallback when one is missing. The
    // four platform rows share one list of names but store one value per ad type.
    const std::string ads = "广告测试";
    // The vector copies its rows out of this initializer list, so whatever a row captures must be
    // copyable.
    return {
        Switch(kAssetBundle, "isLocalRes", "是否本地资源", &DebugOptions::isLocalRes,
               &DebugOptions::SetIsLocalRes),

        Switch(
            homePanel, "IsShow", "是否显示gm", [] { return Options().IsShow(); },
            [](bool on) { Options().SetIsShow(on); }),

        Decimal(revenue, "InputRevenue", "InputRevenue", &DebugOptions::InputRevenue),
        Flag(revenue, "IsUseInputRevenue", "IsUseInputRevenue", &DebugOptions::IsUseInputRevenue),
        Button(revenue, "TestRevenue", "TestRevenue", &DebugOptions::TestRevenue),

        Button(challenge, "RewardReceive", "领取奖励测试", &DebugOptions::RewardReceive),
        Button(challenge, "PassAllChallenge", "一键通关每日挑战", &DebugOptions::PassAllChallenge),
        Button(challenge, "ResetChallenge", "初始化关卡", &DebugOptions::ResetChallenge),
        Button(challenge, "ResetChallengeGuide", "初始化每日挑战引导", &DebugOptions::ResetChallengeGuide),
        Button(challenge, "OnClockAbility", "触发沙漏效果", &DebugOptions::OnClockAbility),

        Field(mystery, "TestMysteryId", "小球id", &DebugOptions::TestMysteryId),
        Button(mystery, "SetTestMySteryId", "设置", &DebugOptions::SetTestMySteryId),

        Button(difficulty, "DynamicInitAB", "AB难度参数初始化", &DebugOptions::DynamicInitAB),
        Field(difficulty, "TestDifficulty", "设置当前关卡计算难度M", &DebugOptions::TestDifficulty),
        Field(difficulty, "TestPreDifficulty", "设置当前关卡难度N", &DebugOptions::TestPreDifficulty),
        Button(difficulty, "SetDynamicDifficulty", "设置难度MN", &DebugOptions::SetDynamicDifficulty),
        Switch(difficulty, "isSkipFirstLevel", "是否跳过首次通关的检查", &DebugOptions::isSkipFirstLevel,
               &DebugOptions::SetIsSkipFirstLevel),

        Button("", "ResetFirstPlayLevel", "ResetFirstPlayLevel", &DebugOptions::ResetFirstPlayLevel),

        Button(tasks, "CompleteTask", "完成当前任务", &DebugOptions::CompleteTask),
        Button(tasks, "CompleteRoundTask", "完成一轮任务", &DebugOptions::CompleteRoundTask),
        Button(tasks, "CompleteAllTodayTask", "完成当天所有任务", &DebugOptions::CompleteAllTodayTask),

        Switch(data, "IsOpenLog", "是否开启日志", &DebugOptions::IsOpenLog, &DebugOptions::SetIsOpenLog),
        Switch(data, "isShowVisibleSwitch", "是否显示D策略下的可击打球", &DebugOptions::isShowVisibleSwitch,
               &DebugOptions::SetIsShowVisibleSwitch),
        Switch(data, "IsInitIAP", "初始化iap是否成功", &DebugOptions::IsInitIAP, &DebugOptions::SetIsInitIAP),
        Switch(data, "IsClearAll", "清空本地数据", &DebugOptions::IsClearAll, &DebugOptions::SetIsClearAll),
        Button(data, "DeleteLevel", "清空本地缓存热更数据", &DebugOptions::DeleteLevel),
        Button(data, "ResetUser", "注销用户", &DebugOptions::ResetUser),
        Button(data, "PaseCurrentLevel", "一键通关", &DebugOptions::PaseCurrentLevel),
        Button(data, "Failure", "一键失败", &DebugOptions::Failure),
        Switch(data, "IsNetwork", "是否没联网", &DebugOptions::IsNetwork, &DebugOptions::SetIsNetwork),
        Number(data, "NetworkType", "没联网的类型", &DebugOptions::NetworkType,
               &DebugOptions::SetNetworkType),
        Switch(
            data, "IsOpenCheckUIClick", "是否开启日志显示点击的物体",
            [] { return Options().IsOpenCheckUIClick(); },
            [](bool on) { Options().SetIsOpenCheckUIClick(on); }),

        Number(dataLevels, "LevelStep", "当前关内步数", &DebugOptions::LevelStep,
               &DebugOptions::SetLevelStep),
        Field(dataLevels, "LockLevel", "关卡指定", &DebugOptions::LockLevel),
        Button(dataLevels, "UnLockLevel", "解锁到指定关卡", &DebugOptions::UnLockLevel),

        Field(levels, "CurLevel", "指定关卡", &DebugOptions::CurLevel),
        Button(levels, "OpenLevel", "打开关卡", &DebugOptions::OpenLevel),
        Button(levels, "NextLevel", "输入关卡的下一关", &DebugOptions::NextLevel),
        Button(levels, "UpLevel", "输入关卡的上一关", &DebugOptions::UpLevel),
        Switch(levels, "skipLevelLoop", "关卡测试时是否只走普通关卡", &DebugOptions::skipLevelLoop,
               &DebugOptions::SetSkipLevelLoop),
        Field(levels, "FailCount", "FailCount", &DebugOptions::FailCount),

        Amount(resources, "GoldAdd", "金币数量", &DebugOptions::GoldAdd, &DebugOptions::SetGoldAdd),
        Amount(resources, "DiamondAdd", "钻石数量", &DebugOptions::DiamondAdd, &DebugOptions::SetDiamondAdd),
        Amount(resources, "FrozenSet", "冰冻球数量设置", &DebugOptions::FrozenSet,
               &DebugOptions::SetFrozenSet),
        Amount(resources, "ClockSet", "沙漏球数量设置", &DebugOptions::ClockSet, &DebugOptions::SetClockSet),
        Amount(resources, "BombSet", "爆炸球数量设置", &DebugOptions::BombSet, &DebugOptions::SetBombSet),
        Amount(resources, "FireSet", "火球数量设置", &DebugOptions::FireSet, &DebugOptions::SetFireSet),
        Amount(resources, "LightSet", "闪电球数量设置", &DebugOptions::LightSet, &DebugOptions::SetLightSet),
        Amount(resources, "RainbowSet", "彩虹球数量设置", &DebugOptions::RainbowSet,
               &DebugOptions::SetRainbowSet),
        Unlock(resources, "FireUnLock", "解锁火球", &DebugOptions::FireUnLock, &DebugOptions::SetFireUnLock),
        Unlock(resources, "LightUnLock", "解锁雷电", &DebugOptions::LightUnLock,
               &DebugOptions::SetLightUnLock),
        Unlock(resources, "RainbowUnLock", "解锁彩虹球", &DebugOptions::RainbowUnLock,
               &DebugOptions::SetRainbowUnLock),
        Unlock(resources, "BombUnLock", "解锁爆炸球", &DebugOptions::BombUnLock,
               &DebugOptions::SetBombUnLock),

        Button(screens, "ShowCard", "显示技能名片", &DebugOptions::ShowCard),
        Button(screens, "ShowExit", "打开退出界面", &DebugOptions::ShowExit),
        Button(screens, "ShowLoseStar", "失败关卡进入时的道具页面", &DebugOptions::ShowLoseStar),
        Button(screens, "ShowBuyStepsRv", "打开购买步数界面(rv)", &DebugOptions::ShowBuyStepsRv),
        Button(screens, "ShowBuySteps", "打开购买步数界面(rv和金币)", &DebugOptions::ShowBuySteps),
        Button(screens, "ShowDialogPermissions", "打卡权限弹窗", &DebugOptions::ShowDialogPermissions),
        Button(screens, "ShowStartAnim", "播放开场动画", &DebugOptions::ShowStartAnim),
        Button(screens, "ShowWin", "打开胜利界面", &DebugOptions::ShowWin),
        Button(screens, "ShowLose", "打开失败界面", &DebugOptions::ShowLose),
        Button(screens, "ShowNetwork", "打开网络界面", &DebugOptions::ShowNetwork),
        Button(screens, "ShowEva", "打开评价界面", &DebugOptions::ShowEva),
        Button(screens, "ShowTV", "打开TV界面", &DebugOptions::ShowTV),
        Button(screens, "ShowAgreement", "打开协议界面", &DebugOptions::ShowAgreement),
        Button(screens, "JoinFacebook", "加入Facebook", &DebugOptions::JoinFacebook),
        Button(screens, "ShowbuyWait", "打开等待界面", &DebugOptions::ShowbuyWait),
        Button(screens, "ClosebuyWait", "关闭等待界面", &DebugOptions::ClosebuyWait),
        Button(screens, "ShowTask", "打开任務界面", &DebugOptions::ShowTask),
        Button(screens, "ShowTaskRew", "打卡任务奖励界面", &DebugOptions::ShowTaskRew),

        Button(packs, "EnterGamePop", "EnterGamePop", &DebugOptions::EnterGamePop),
        Button(packs, "Limit2", "Limit2", &DebugOptions::Limit2),
        Button(packs, "Difficulty", "Difficulty", &DebugOptions::Difficulty),

        Button(analytics, "SendFireBase", "SendFireBase", &DebugOptions::SendFireBase),

        Button(groups, "SetProgramA", "分组策略A", &DebugOptions::SetProgramA),
        Button(groups, "SetProgramB", "分组策略B", &DebugOptions::SetProgramB),
        Button(groups, "SetProgramC", "分组策略C", &DebugOptions::SetProgramC),

        Button(generation, "SetBubbleProgramA", "小球生成策略A", &DebugOptions::SetBubbleProgramA),
        Button(generation, "SetBubbleProgramB", "小球生成策略B", &DebugOptions::SetBubbleProgramB),
        Button(generation, "SetBubbleProgramC", "小球生成策略C", &DebugOptions::SetBubbleProgramC),
        Button(generation, "SetBubbleProgramD", "小球生成策略D", &DebugOptions::SetBubbleProgramD),
        Button(generation, "SetBubbleProgramE", "小球生成策略E", &DebugOptions::SetBubbleProgramE),

        Button(steps, "GetDyDiff", "手动拉取配置", &DebugOptions::GetDyDiff, 2),
        Button(steps, "SetMaster", "设置为高手", &DebugOptions::SetMaster, 2),
        Button(steps, "SetNoMaster", "设置为非高手", &DebugOptions::SetNoMaster, 2),
        Field(steps, "ddFailLevel", "指定失败关卡", &DebugOptions::ddFailLevel, 0),
        Field(steps, "ddFailCount", "指定关卡失败次数", &DebugOptions::ddFailCount, 0),
        Button(steps, "SetLevelFailCount", "设置关卡失败次数", &DebugOptions::SetLevelFailCount, 1),

        Button(race, "GetRacePassLevel", "GetRacePassLevel", &DebugOptions::GetRacePassLevel),
        Button(race, "StartCountdown", "StartCountdown", &DebugOptions::StartCountdown),
        Button(race, "DeleteActiveTime", "清空活动时间", &DebugOptions::DeleteActiveTime),
        Text(race, "RaceUnlockTime", "当次活动开启时间", &DebugOptions::RaceUnlockTime),
        Text(race, "ActiveOverTime", "当次活动结束时间", &DebugOptions::ActiveOverTime),
        Button(race, "InitActiveTime", "初始化解锁时间", &DebugOptions::InitActiveTime),
        Button(race, "GetNames", "GetNames", &DebugOptions::GetNames),
        Button(race, "Reset", "重置", &DebugOptions::Reset),
        Flag(race, "IsRaceDebug", "测试模式", &DebugOptions::IsRaceDebug),

        Button(shop, "CrazyBoxReset", "初始化狂热礼包", &DebugOptions::CrazyBoxReset),
        Button(shop, "LuckyBox1Reset", "初始化礼包1", &DebugOptions::LuckyBox1Reset),

        Button(skins, "GetCoin", "GetCoin", &DebugOptions::GetCoin),
        Button(skins, "GetDiamond", "GetDiamond", &DebugOptions::GetDiamond),
        Field(skins, "IndexBg", "背景索引", &DebugOptions::IndexBg),
        Button(skins, "ChangeBg", "更换背景", &DebugOptions::ChangeBg),
        Field(skins, "IndexBubble", "小球索引", &DebugOptions::IndexBubble),
        Button(skins, "ChangeBubble", "更换小球", &DebugOptions::ChangeBubble),
        Button(skins, "UnlockBubble", "解锁全部小球", &DebugOptions::UnlockBubble),
        Button(skins, "LockBubble", "所有皮肤未解锁", &DebugOptions::LockBubble),
        Button(skins, "UnlockBg", "解锁全部背景", &DebugOptions::UnlockBg),
        Button(skins, "StartSkinGuide", "开启皮肤引导", &DebugOptions::StartSkinGuide),
        Button(skins, "OpenGetBubbleReward", "打开小球获得界面", &DebugOptions::OpenGetBubbleReward),
        Button(skins, "OpenGetBgReward", "打开背景获得界面", &DebugOptions::OpenGetBgReward),

        Button(dailyReward, "OpenDailyReward", "打开每日活动界面", &DebugOptions::OpenDailyReward),
        Button(dailyReward, "DailyRewardClearIndex", "每日活动次数清零",
               &DebugOptions::DailyRewardClearIndex),

        Button(consent, "Start", "Start", &DebugOptions::Start),
        Button(consent, "UMPReset", "Reset", &DebugOptions::UMPReset),

        Switch(ads, "IsPubMaticTestMode", "是否开启PubMatic测试", &DebugOptions::IsPubMaticTestMode,
               &DebugOptions::SetIsPubMaticTestMode),
        Switch(ads, "IsShowMaxDebug", "是否显示MaxLog", &DebugOptions::IsShowMaxDebug,
               &DebugOptions::SetIsShowMaxDebug),
        Switch(ads, "IsShowAd", "是否显示广告", &DebugOptions::IsShowAd, &DebugOptions::SetIsShowAd),
        Button(ads, "ShowMREC", "ShowMREC", &DebugOptions::ShowMREC),
        Button(ads, "CloseMREC", "CloseMREC", &DebugOptions::CloseMREC),
        Button(ads, "ShowBanner", "ShowBanner", &DebugOptions::ShowBanner),
        Button(ads, "CloseBanner", "CloseBanner", &DebugOptions::CloseBanner),
        Button(ads, "DestroyBanner", "DestroyBanner", &DebugOptions::DestroyBanner),
        Button(ads, "ShowRv", "ShowRv", &DebugOptions::ShowRv),
        Button(ads, "ShowInter", "ShowInter", &DebugOptions::ShowInter),
        Platform(ads, "TestAdInterPlatform", "指定inter策略平台", &DebugOptions::TestAdInterPlatform,
                 &DebugOptions::SetTestAdInterPlatform),
        Platform(ads, "TestAdRewardPlatform", "指定reward策略平台", &DebugOptions::TestAdRewardPlatform,
                 &DebugOptions::SetTestAdRewardPlatform),
        Platform(ads, "TestAdBannerPlatform", "指定banner策略平台", &DebugOptions::TestAdBannerPlatform,
                 &DebugOptions::SetTestAdBannerPlatform),
        Platform(ads, "TestAdMrecPlatform", "指定mrec策略平台", &DebugOptions::TestAdMrecPlatform,
                 &DebugOptions::SetTestAdMrecPlatform),
        Button(ads, "OpenAdInspector", "OpenAdInspector", &DebugOptions::OpenAdInspector),

        // Buys the product of the given table id as a buy button does: the buyers' path before the
        // shop's screens, and the purchase crash tests' way in.
        Number(
            purchases, "BuyProduct", "购买商品", [] { return 0; },
            [](int tableId) {
                // The id goes to the shop as typed, without a look at the product table. If the
                // shop has set no Buy function, the entry is dropped without a message.
                if (const auto& buy = ShopServices::Get().Buy) buy(tableId);
            }),
    };
}

// Has to run after the ad services are filled in, since building the rows already asks them for
// the platform names.
void DebugOptions::InitConsole() {
    // The second argument is true except in a release configuration. The rows are built either
    // way, before Init is entered.
    platform::DebugConsole::Current().Init(Declarations(), !Config::IsRelease());
}
