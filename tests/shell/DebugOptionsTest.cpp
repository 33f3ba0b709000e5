/*
 * Works the debug options by name, as someone at the console would, and checks what each does to
 * player data, preferences, panels, dialogs and messages. The main fixture fills the console over
 * a running shell and fills it again after each Relaunch, while MessageLog records what the
 * dispatcher sends. Many of the values reached are static and outlive a run, so tests give them a
 * known value before they press anything. The last two tests do without the shell: one refetches
 * the group configuration from a local tag service, the other checks that a release record
 * switches the console off.
 */
#include "shell/DebugOptions.h"

#include <gtest/gtest.h>

#include <any>
#include <set>
#include <string>
#include <vector>

#include "board/GlobalData.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ProfileMgr.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/PanelMgr.h"
#include "platform/sdk/DebugConsole.h"
#include "play/DynamicDifficultyManagerNew.h"
#include "play/GamePlayCtr.h"
#include "shell/GameStartup.h"
#include "tests/data/ChannelFixture.h"
#include "tests/data/GameServicesFixture.h"
#include "tests/framework/FreshEngine.h"
#include "tests/shell/ShellRunTest.h"

namespace {

using platform::DebugConsole;

// Every message of one name and its arguments, while it lives.
struct MessageLog : IMsgReceiver {
    // Kept as an own string, so that the destructor can cancel under the same name even if the
    // caller's text is gone.
    std::string name;
    std::vector<std::vector<std::any>> sent;
    explicit MessageLog(std::string_view message) : name(message) {
        // The lambda holds this object's address, so the log has to stay where it was built.
        // Messages sent before this point are not recorded, which lets a test prepare its values
        // first and log afterwards.
        MsgDispatcher::RegisterMsg(this, name, [this](const auto& params) { sent.push_back(params); });
    }
    ~MessageLog() override { MsgDispatcher::CancelLogicMsg(this, name); }
    // A copy would not be registered itself, yet its destructor would cancel the message.
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;
};

// The debug options in the console of a game over its shipped assets (a debug channel record).
class DebugOptionsConsoleTest : public ShellRunTest {
  protected:
    DebugOptionsConsoleTest() { DebugOptions::InitConsole(); }
    // A new run of the installed game, its console set up again.
    void Relaunch() {
        // The order matters: the options are set up for the run that Restart has just begun.
        Restart();
        DebugOptions::InitConsole();
    }
    static DebugConsole& Console() { return DebugConsole::Current(); }
    // Values are passed as text for every kind of option. A refused value fails with the console's
    // own error, but ASSERT leaves only this helper and not the calling test.
    static void Set(const std::string& name, const std::string& value) {
        const platform::SdkResult result = Console().Set(name, value);
        ASSERT_TRUE(result.ok()) << name << "=" << value << ": " << result.error;
    }
    static void Press(const std::string& name) {
        const platform::SdkResult result = Console().Press(name);
        ASSERT_TRUE(result.ok()) << name << ": " << result.error;
    }
    // A name that is not in the console reads as "(none)", so a comparison fails with a readable
    // text instead of a null pointer.
    static std::string Value(const std::string& name) {
        const platform::DebugOption* option = Console().Find(name);
        return option ? DebugConsole::ValueText(*option) : "(none)";
    }
    // Steps until the level in the in-level panel has started.
    void StepUntilLevelStarted() {
        GamePlayCtr& ctr = GamePlayCtr::Instance();
        // The limit of 900 frames turns a level that never starts into a failed check instead of
        // an endless loop.
        for (int frame = 0; frame < 900 && ctr.CurrentStatus() != GameStatus::gameStarted; ++frame)
            engine().Step();
        ASSERT_EQ(ctr.CurrentStatus(), GameStatus::gameStarted);
    }
};

TEST_F(DebugOptionsConsoleTest, OptionsAreListedByGroupInDeclarationOrderWithTheirLabelsAndKinds) {
    // A name is added whenever it differs from the one before. A group whose options were split by
    // another group would appear twice, so the comparison also proves that each group's options
    // stand together.
    std::vector<std::string> groups;
    for (const platform::DebugOption& option : Console().options()) {
        if (groups.empty() || groups.back() != option.group) groups.push_back(option.group);
    }
    EXPECT_EQ(
        groups,
        (std::vector<std::string>{
            "AssetBundle", "地图页Gm",     "Revenue测试",   "每日挑战", "神秘球测试", "动态难度", "",
            "任务相关",    "数据管理",     "数据管理_关卡", "关卡管理", "资源",       "界面管理", "礼包相关",
            "埋点相关",    "分组策略管理", "生成策略管理",  "动态步数", "竞速赛系统", "商店测试", "皮肤系统",
            "每日活动",    "UMP测试",      "广告测试",      "内购测试"}))
        << "each group once, in the order of its first option";
    // The game's 131 and the purchase test's way in.
    EXPECT_EQ(Console().options().size(), 132u);
    EXPECT_EQ(Console().options().back().name, "BuyProduct");

    const auto& options = Console().options();
    // An unknown name gives size(), one past the last index, so the result may be used as an index
    // only for names that are in the list.
    const auto at = [&](const std::string& name) {
        for (size_t i = 0; i < options.size(); ++i) {
            if (options[i].name == name) return i;
        }
        return options.size();
    };
    EXPECT_EQ(options.front().name, "isLocalRes");
    EXPECT_LT(at("TestDifficulty"), at("SetDynamicDifficulty"));
    EXPECT_EQ(options[at("ResetFirstPlayLevel")].group, "") << "the one button without a group";
    // The step-reduction group is ordered by its sort priorities.
    std::vector<std::string> steps;
    for (const auto& option : options) {
        if (option.group == "动态步数") steps.push_back(option.name);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"ddFailLevel", "ddFailCount", "SetLevelFailCount", "GetDyDiff",
                                               "SetMaster", "SetNoMaster"}));

    // A sample of the options in which each of the kinds switch, number, button, text and choice
    // occurs at least once.
    const struct {
        const char* name;
        const char* group;
        const char* label;
        const char* kind;
    } rows[] = {
        {"isLocalRes", "AssetBundle", "是否本地资源", "switch"},
        {"NetworkType", "数据管理", "没联网的类型", "number"},
        {"UnLockLevel", "数据管理_关卡", "解锁到指定关卡", "button"},
        {"GoldAdd", "资源", "金币数量", "number"},
        {"BombUnLock", "资源", "解锁爆炸球", "switch"},
        {"ShowBuySteps", "界面管理", "打开购买步数界面(rv和金币)", "button"},
        {"SetBubbleProgramE", "生成策略管理", "小球生成策略E", "button"},
        {"ChangeBg", "皮肤系统", "更换背景", "button"},
        {"UMPReset", "UMP测试", "Reset", "button"},
        {"IsRaceDebug", "竞速赛系统", "测试模式", "switch"},
        {"IsShow", "地图页Gm", "是否显示gm", "switch"},
        {"InputRevenue", "Revenue测试", "InputRevenue", "number"},
        {"RewardReceive", "每日挑战", "领取奖励测试", "button"},
        {"CompleteRoundTask", "任务相关", "完成一轮任务", "button"},
        {"ShowTaskRew", "界面管理", "打卡任务奖励界面", "button"},
        {"Limit2", "礼包相关", "Limit2", "button"},
        {"RaceUnlockTime", "竞速赛系统", "当次活动开启时间", "text"},
        {"CrazyBoxReset", "商店测试", "初始化狂热礼包", "button"},
        {"GetCoin", "皮肤系统", "GetCoin", "button"},
        {"DailyRewardClearIndex", "每日活动", "每日活动次数清零", "button"},
        {"IsShowAd", "广告测试", "是否显示广告", "switch"},
        {"TestAdRewardPlatform", "广告测试", "指定reward策略平台", "choice"},
    };
    for (const auto& row : rows) {
        const platform::DebugOption* option = Console().Find(row.name);
        ASSERT_NE(option, nullptr) << row.name;
        EXPECT_EQ(option->group, row.group) << row.name;
        EXPECT_EQ(option->label, row.label) << row.name;
        EXPECT_EQ(DebugConsole::KindName(option->kind), row.kind) << row.name;
    }
}

TEST_F(DebugOptionsConsoleTest, PersistedSwitchesStartAtTheirDefaultsAndSurviveARestart) {
    // The option's name and its preference key are listed apart because they can differ, as for
    // isLocalRes. Each `set` value differs from the default, so a value found after the restart
    // cannot be the default again.
    const struct {
        const char* name;
        const char* preference;
        const char* byDefault;
        const char* set;
    } switches[] = {
        {"IsOpenLog", "IsOpenLog", "false", "true"},
        {"IsClearAll", "isClearAll", "false", "true"},
        {"isLocalRes", "KEY_ISLOCAL_RESOURCES", "false", "true"},
        {"IsNetwork", "isNetwork", "false", "true"},
        {"NetworkType", "NetworkType", "4", "9"},
        {"IsInitIAP", "IsInitIAP", "true", "false"},
    };
    for (const auto& s : switches) {
        EXPECT_EQ(Value(s.name), s.byDefault) << s.name;
        Set(s.name, s.set);
    }
    // Relaunch does not create the boot object, so the IsClearAll set above has not wiped the
    // store yet and can be read back like the others.
    Relaunch();
    for (const auto& s : switches) {
        EXPECT_EQ(Value(s.name), s.set) << s.name;
        // The fallback of -1 tells a missing key from a stored 0. Switches are kept as integers:
        // "true" is expected as 1 and "false" as 0, while the number 9 is stored as it is.
        const std::string stored = std::to_string(ProfileMgr::GetInt(s.preference, -1));
        EXPECT_EQ(stored, std::string(s.set) == "true"    ? "1"
                          : std::string(s.set) == "false" ? "0"
                                                          : s.set)
            << s.preference;
    }
}

TEST_F(DebugOptionsConsoleTest, ClearAllWipesTheStoreAtTheNextStartOnce) {
    Set("GoldAdd", "250");
    Set("IsClearAll", "true");
    Relaunch();
    // The wipe belongs to the boot: it is done once the boot object is created and the engine has
    // taken a step.
    GameStartup::CreateBoot();
    engine().Step();
    EXPECT_EQ(Value("IsClearAll"), "false") << "the wipe takes the switch with it";
    // Only the old amount is ruled out, because the gold a wiped game starts with is not this
    // test's concern.
    EXPECT_NE(Value("GoldAdd"), "250");

    // The second round runs the same boot with the switch now off, so this amount has to survive.
    Set("GoldAdd", "77");
    Relaunch();
    GameStartup::CreateBoot();
    engine().Step();
    EXPECT_EQ(Value("GoldAdd"), "77") << "one setting, one wipe";
}

TEST_F(DebugOptionsConsoleTest, SetDynamicDifficultyClampsBothValuesIntoTheOptionsAndTheLevelEnd) {
    Set("TestDifficulty", "12");
    Set("TestPreDifficulty", "-3");
    // The button limits both numbers and writes them back: 12 becomes 8 and -3 becomes 0, in the
    // options as well as in the values the level end reads.
    Press("SetDynamicDifficulty");
    EXPECT_EQ(Value("TestDifficulty"), "8");
    EXPECT_EQ(Value("TestPreDifficulty"), "0");
    EXPECT_EQ(DataManager::TestDifficuty, 8);
    EXPECT_EQ(DataManager::TestPreDifficuty, 0);
}

TEST_F(DebugOptionsConsoleTest, OptionsOverTheLiveGameReachItsTestValues) {
    DataManager::TestMysteryId = 0;  // a process-wide value: an earlier run of this test set it
    Set("TestMysteryId", "1003");
    EXPECT_EQ(DataManager::TestMysteryId, 0) << "only the button hands it on";
    Press("SetTestMySteryId");
    EXPECT_EQ(DataManager::TestMysteryId, 1003);

    // Given values other than 0, so that the zeros below must come from the button.
    GlobalData::coefficientA = 5;
    GlobalData::coefficientB = 7;
    Press("DynamicInitAB");
    EXPECT_EQ(GlobalData::coefficientA, 0);
    EXPECT_EQ(GlobalData::coefficientB, 0);

    Set("isSkipFirstLevel", "true");
    Set("skipLevelLoop", "true");
    Set("isShowVisibleSwitch", "true");
    Set("IsOpenCheckUIClick", "true");
    EXPECT_TRUE(DataManager::skipFirstLevel);
    EXPECT_TRUE(DataManager::skipLevelLoop);
    EXPECT_TRUE(DataManager::TestShowVisibleSwitch);
    EXPECT_TRUE(DebugOptions::Current().isOpenCheckUIClick);
    // A static value that outlives this test, so it is put back to false.
    DataManager::skipLevelLoop = false;

    Press("SetBubbleProgramD");
    EXPECT_EQ(DataManager::CommConfig().generatetype, "D");

    Set("ddFailLevel", "40");
    Set("ddFailCount", "6");
    // The button joins the two numbers set before it: level 40 gets a fail count of 6.
    Press("SetLevelFailCount");
    EXPECT_EQ(DynamicDifficultyManagerNew::FailCount(40), 6);

    // Needs no button: the remaining bubbles change as soon as the option is set.
    Set("LevelStep", "17");
    EXPECT_EQ(GlobalData::Instance().RemainBubbleShoot(), 17);
}

TEST_F(DebugOptionsConsoleTest, GoldAndDiamondsAreSetNotAddedWithTheirMessages) {
    // Starts above the values set below, so adding would show: 250 + 100 would give 350 and 9 + 3
    // would give 12. The logs are created after these calls and so hear only the options'
    // messages.
    DataManager::SetGold(250, false);
    DataManager::SetDiamond(9, false);
    MessageLog gold(MsgName::MSG_CHANGE_GOLD);
    MessageLog diamonds(MsgName::MSG_CHANGE_DIAMOND);
    Set("GoldAdd", "100");
    Set("DiamondAdd", "3");
    EXPECT_EQ(DataManager::GetGold(), 100);
    EXPECT_EQ(DataManager::GetDiamond(), 3);
    EXPECT_EQ(Value("GoldAdd"), "100");
    EXPECT_EQ(gold.sent.size(), 1u);
    EXPECT_EQ(diamonds.sent.size(), 1u);
}

TEST_F(DebugOptionsConsoleTest, BoosterCountsAndUnlocksAreStoredAndAnnounced) {
    MessageLog props(MsgName::MSG_GAME_PROP);
    const struct {
        const char* name;
        int (*count)();
    } counts[] = {{"FrozenSet", DataManager::GetFrozen}, {"ClockSet", DataManager::GetClock},
                  {"BombSet", DataManager::GetBomb},     {"FireSet", DataManager::GetFire},
                  {"LightSet", DataManager::GetLight},   {"RainbowSet", DataManager::GetRainbow}};
    for (const auto& c : counts) {
        // One log serves all the options, so each is checked by the growth of the count: exactly
        // one message per change.
        const size_t before = props.sent.size();
        Set(c.name, "7");
        EXPECT_EQ(c.count(), 7) << c.name;
        EXPECT_EQ(props.sent.size(), before + 1) << c.name;
    }

    const struct {
        const char* name;
        // A pointer to member, so that one loop can read four different fields of the user
        // information.
        int UserNetInfo::*flag;
    } unlocks[] = {{"FireUnLock", &UserNetInfo::lockFire},
                   {"LightUnLock", &UserNetInfo::lockLight},
                   {"RainbowUnLock", &UserNetInfo::lockRainbow},
                   {"BombUnLock", &UserNetInfo::lockBomb}};
    for (const auto& u : unlocks) {
        EXPECT_EQ(Value(u.name), "false") << u.name;
        const size_t before = props.sent.size();
        Set(u.name, "true");
        // In these fields 1 stands for unlocked, although their names speak of a lock.
        EXPECT_EQ(CommHttpManager::GetUserInfo().*u.flag, 1) << u.name;
        EXPECT_EQ(Value(u.name), "true") << u.name;
        EXPECT_EQ(props.sent.size(), before + 1) << u.name;
        Set(u.name, "false");
        EXPECT_EQ(CommHttpManager::GetUserInfo().*u.flag, 0) << u.name << ": below level 13 the flag is kept";
    }
    // The count is read again in a new run, which shows that it was stored and not just held in
    // memory.
    Relaunch();
    EXPECT_EQ(Value("BombSet"), "7");
}

TEST_F(DebugOptionsConsoleTest, LevelsOpenFromOutsideAndInsideALevel) {
    // A copy is changed and then saved. Level 37 is the starting point for the presses below,
    // which lead to 38, 39 and back to 38.
    UserNetInfo info = CommHttpManager::GetUserInfo();
    info.CurrentLevel = 37;
    CommHttpManager::SaveUserInfo(info, false);

    Press("OpenLevel");
    EXPECT_EQ(PanelMgr::Instance().current(), nullptr) << "no level 0";

    Press("NextLevel");
    EXPECT_EQ(Value("CurLevel"), "38");
    ASSERT_TRUE(PanelMgr::Instance().isShowPanel(PanelName::PanelGame));
    // Opening the panel is not enough: the level starts some frames later, and the next press is
    // meant to meet a running one.
    StepUntilLevelStarted();
    EXPECT_EQ(GlobalData::CurrentLevel, 38);
    EXPECT_FALSE(MapData::Instance().isDirectReply) << "the direct-level flag is set only for the opening";

    Press("NextLevel");
    EXPECT_EQ(Value("CurLevel"), "39");
    StepUntilLevelStarted();
    EXPECT_EQ(GlobalData::CurrentLevel, 39) << "restarted in place";

    // Despite its name this button goes one level down, from 39 to 38.
    Press("UpLevel");
    StepUntilLevelStarted();
    EXPECT_EQ(GlobalData::CurrentLevel, 38);
}

TEST_F(DebugOptionsConsoleTest, WinningAndLosingAtOnceWorkOnlyInTheLevelPanel) {
    // Without a level panel neither button does anything, and neither opens one.
    Press("PaseCurrentLevel");
    Press("Failure");
    EXPECT_EQ(PanelMgr::Instance().current(), nullptr);

    for (const char* button : {"PaseCurrentLevel", "Failure"}) {
        // Each button ends its level, so the second one needs a new run with a level of its own.
        Relaunch();
        GameStartup::StartLevel(3);
        StepUntilLevelStarted();
        // The flag is static and may still hold the result of the case before. Cleared here, it
        // can be true below only because the winning button set it.
        GlobalData::isSuccess = false;
        Press(button);
        GamePlayCtr& ctr = GamePlayCtr::Instance();
        // Checked without a step in between: the level has ended by the time the press returns.
        EXPECT_EQ(ctr.CurrentStatus(), GameStatus::gameEnded) << button;
        EXPECT_EQ(GlobalData::isSuccess, std::string(button) == "PaseCurrentLevel") << button;
        if (std::string(button) == "Failure") {
            // Losing also uses up the bubbles that were left.
            EXPECT_EQ(GlobalData::Instance().RemainBubbleShoot(), 0);
        }
    }
}

TEST_F(DebugOptionsConsoleTest, ShowCardSendsTheCardsInTurn) {
    MessageLog cards(MsgName::MSG_SHOW_SKILLSCARD);
    // Three presses are enough to see the turn: cards 1 and 2, then 1 again.
    for (int i = 0; i < 3; ++i) Press("ShowCard");
    std::vector<int> ids;
    for (const auto& params : cards.sent) {
        ASSERT_EQ(params.size(), 2u);
        EXPECT_TRUE(std::any_cast<bool>(params[0]));
        ids.push_back(std::any_cast<int>(params[1]));
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 1}));
}

TEST_F(DebugOptionsConsoleTest, ScreenButtonsOpenTheirDialogsWithTheirArguments) {
    // Appears below as the second argument of ShowBuySteps, which shows that the button reads the
    // option when it is pressed.
    Set("FailCount", "3");
    const struct {
        const char* button;
        DialogName dialog;
        std::vector<std::string> args;  // each argument as text
    } cases[] = {
        {"ShowLoseStar", DialogName::DialogLoseStart, {}},
        {"ShowBuyStepsRv", DialogName::DialogBuyStep, {"false"}},
        {"ShowBuySteps", DialogName::DialogBuyStep, {"true", "3"}},
        {"ShowDialogPermissions", DialogName::DialogPermissions, {}},
        {"ShowNetwork", DialogName::DialogOffLine, {}},
        {"ShowEva", DialogName::DialogEvaluation, {}},
        {"ShowTV", DialogName::DialogTVLoad, {}},
        {"ShowAgreement", DialogName::DialogAgreement, {}},
    };
    // The pointer form of any_cast gives null for another type instead of throwing, so the types
    // can be tried in turn. An argument that is neither bool nor int becomes "?", which matches no
    // expected text.
    const auto text = [](const std::any& arg) {
        if (const bool* b = std::any_cast<bool>(&arg)) return std::string(*b ? "true" : "false");
        if (const int* i = std::any_cast<int>(&arg)) return std::to_string(*i);
        return std::string("?");
    };
    for (const auto& c : cases) {
        Press(c.button);
        ASSERT_TRUE(DialogMgr::Instance().isShowDialog(c.dialog)) << c.button;
        DialogBase* dialog = DialogMgr::Instance().current();
        ASSERT_NE(dialog, nullptr) << c.button;
        EXPECT_EQ(dialog->gameObject().name(), ToString(c.dialog)) << c.button;
        std::vector<std::string> args;
        for (const std::any& arg : dialog->dialogArgs()) args.push_back(text(arg));
        EXPECT_EQ(args, c.args) << c.button;
        DialogMgr::Instance().HideDialog(c.dialog);
        // Gives the dialog time to close, so that current() in the next round is the dialog just
        // opened.
        engine().StepSeconds(1);
    }
}

// Every button, pressed on a game with no level running, leaves a game that still runs (a link to the
// players' group would leave the machine, so it stays unpressed).
TEST_F(DebugOptionsConsoleTest, EveryButtonCanBePressedOutsideALevel) {
    for (const platform::DebugOption& option : Console().options()) {
        if (option.kind != platform::DebugOption::Kind::Button || option.name == "JoinFacebook") continue;
        SCOPED_TRACE(option.name);
        // There is no relaunch between the presses, so each button meets whatever the earlier ones
        // left open. The time stepped afterwards lets delayed effects run while the trace still
        // names the button that caused them.
        Press(option.name);
        engine().StepSeconds(1.5);
    }
    EXPECT_TRUE(PanelMgr::Instance().isShowPanel(PanelName::PanelGame)) << "the level buttons opened one";
}

// The group strategies fetch the tag "tag" again from the loopback tag service.
class DebugRefetchTest : public GameServicesTest {};

TEST_F(DebugRefetchTest, ARefetchTakesAReadableConfigurationAndAFailedOneKeepsTheCurrent) {
    // A copy, so only the two fields changed here differ from the configuration in use. Their
    // values are not those of the successful fetch further down.
    CommConfigBean current = DataManager::CommConfig();
    current.generatetype = "C";
    current.strategy = "A2";
    DataManager::SetCommConfig(current);

    // The second value is not JSON at all; the third is, but has a number where generatetype
    // should be text.
    for (const std::string value : {"", "not json", R"({"generatetype": 5})"}) {
        backend.SetTag("tag", value);
        const size_t before = backend.Requests().size();
        DebugOptions::Current().SetProgramA();
        // Waits until the service has seen the request, since unchanged values would prove nothing
        // if no fetch had been made.
        StepUntilRequests(before + 1);
        EXPECT_EQ(DataManager::CommConfig().generatetype, "C") << value;
        EXPECT_EQ(DataManager::GroupStr(), "A2") << value;
    }

    // The tag carries the configuration as a text of its own, and next to it an array with a
    // single label object.
    backend.SetTag("tag", R"({"generatetype": "B", "strategy": "B7"})",
                   platform::Json::array({{{"id", 12}, {"label", "whales"}}}));
    DebugOptions::Current().SetProgramB();
    // The answer is taken over some frames after the call, so the test waits for the new value
    // itself. The strategy and the label come with the same answer and can then be checked at
    // once.
    StepUntil([] { return DataManager::CommConfig().generatetype == "B"; });
    EXPECT_EQ(DataManager::GroupStr(), "B7");
    ASSERT_EQ(DataManager::TagLabelInfos().size(), 1u);
}

TEST(DebugConsoleReleaseTest, AReleaseRecordTurnsTheConsoleOffButThePersistedSwitchesStillRead) {
    // Declared before the engine, so that the release record is there when the engine and the
    // console are set up, and is removed only after the engine has gone.
    ChannelFixture release("http://backend.test/", ChannelFixture::kKey, {{"isRelease", true}});
    FreshEngine fresh;
    DebugOptions::InitConsole();
    DebugConsole& console = DebugConsole::Current();
    EXPECT_FALSE(console.enabled());
    console.Open();
    EXPECT_FALSE(console.isOpen());
    // Set directly and not through the console, so that the refused option below has an amount it
    // could have changed.
    DataManager::SetGold(250, false);
    EXPECT_FALSE(console.Set("GoldAdd", "100").ok());
    EXPECT_FALSE(console.Press("ResetUser").ok());
    EXPECT_EQ(DataManager::GetGold(), 250);

    // Written straight to the preferences, because the console refuses changes here. The switch is
    // read from there too, so it works with the console off.
    ProfileMgr::SaveBoolean("IsOpenLog", true);
    EXPECT_TRUE(DebugOptions::IsOpenLog());
}

}  // namespace
