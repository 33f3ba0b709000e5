/*
 * Checks when debug lines are written and what exactly they contain. Values travel as std::any,
 * are joined with ">>>>" and a type note each, and are then wrapped in a colour tag, while
 * LogCapture collects the finished lines for comparison. Whether a line is written hangs on one
 * switch shared through static calls, so each test sets the switch it needs.
 */
#include "framework/core/DebugUtils.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "framework/core/ColorUtil.h"
#include "framework/core/IEnumerableUtil.h"
#include "framework/core/ProfileMgr.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "tests/framework/FreshEngine.h"
#include "tests/framework/LogSwitch.h"

namespace rewards {
// Lives in a named namespace so that the expected text can tell the two parts apart: the item
// itself is written as "Chest", its type note as "rewards::Chest".
struct Chest {};
}  // namespace rewards

namespace {

using platform::Color;

class DebugUtilsTest : public ::testing::Test {
  protected:
    FreshEngine fresh;
    platform::LogCapture log;
};

TEST_F(DebugUtilsTest, WritesOnlyWhileTheHandedOverSwitchIsOn) {
    const auto logAll = [] {
        DebugUtils::Log("tag", 1);
        DebugUtils::LogWarn({std::string("w")});
        DebugUtils::LogError({std::string("e")});
    };
    // No switch handed over: the log stays off.
    DebugUtils::SetLogSwitch({});
    logAll();
    EXPECT_FALSE(DebugUtils::isOpenLog());
    EXPECT_TRUE(log.Lines().empty());

    // The switch is asked before every line, so a change takes effect at once.
    bool on = true;
    DebugUtils::SetLogSwitch([&on] { return on; });
    DebugUtils::Log("tag", 1);
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"<color=#FFFFFFFF>tag(string)>>>>1(System.Int32)</color>"});
    log.Clear();
    on = false;
    logAll();
    EXPECT_TRUE(log.Lines().empty());
    // The switch still refers to the local `on`, so it is taken back before that variable goes out
    // of scope.
    DebugUtils::SetLogSwitch({});
}

TEST(DebugUtilsEngineTest, AFreshEngineStartsWithTheTestSwitchOff) {
    {
        FreshEngine first;
        // Left on when the first engine ends; the second engine has to start with it off again, so
        // the setting does not leak from one test into the next.
        SetTestLogSwitch(true);
        EXPECT_TRUE(DebugUtils::isOpenLog());
    }
    FreshEngine second;
    EXPECT_FALSE(DebugUtils::isOpenLog());
}

TEST_F(DebugUtilsTest, LineFormats) {
    SetTestLogSwitch(true);
    log.Clear();
    // Saving a value writes a log line of its own, which is why the expected list starts with "set
    // SoundState".
    ProfileMgr::SaveBoolean("SoundState", true);
    // The text is trimmed, and a colour of six digits gets full alpha, giving FFCE0CFF. In the
    // next call an alpha of 0.5 becomes 0.5 * 255 = 127.5, rounded to 128, which is 80 in hex.
    DebugUtils::Log("tip", std::string(" padded "), "#FFCE0C");
    DebugUtils::Log("tip", 0.5f, Color{0, 0, 1, 0.5f});
    // A null item is written as "null" without a type note. Warnings below get a fixed yellow,
    // while errors carry no colour tag.
    DebugUtils::Log(Color::Black(), {std::string("a"), 2.25, nullptr});
    DebugUtils::LogWarn({std::string("careful")});
    DebugUtils::LogError({std::string("bad"), false});
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "<color=#FFFFFFFF>set SoundState(string)>>>>True(System.Boolean)</color>",
                               "<color=#FFCE0CFF>tip(string)>>>>padded(string)</color>",
                               "<color=#0000FF80>tip(string)>>>>0.5(System.Single)</color>",
                               "<color=#000000FF>a(string)>>>>2.25(System.Double)>>>>null</color>",
                               "<color=#FFEB04FF>careful(string)</color>",
                               "bad(string)>>>>False(System.Boolean)",
                           }));
}

TEST_F(DebugUtilsTest, AnUnreadableColourIsLoggedAndTheLineIsWhite) {
    SetTestLogSwitch(true);
    log.Clear();
    // Five digits form no colour. The complaint is logged before the message, and as an error line
    // it has no colour tag; the message itself still comes out, in white.
    DebugUtils::Log("tag", std::string("msg"), "#12345");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"颜色hax错误：(string)>>>>#12345(string)",
                                                     "<color=#FFFFFFFF>tag(string)>>>>msg(string)</color>"}));
}

TEST(IEnumerableUtilTest, JoinsItemsWithTheirTypeNotes) {
    const std::vector<std::any> items{std::string("a"), 5};
    EXPECT_EQ(IEnumerableUtil::ListToString(&items), "a(string)>>>>5(System.Int32)");
    // With the last argument false the type notes are dropped, and each item gets the prefix and
    // suffix. Below, an empty list gives an empty text while a null list gives "null".
    EXPECT_EQ(IEnumerableUtil::ListToString(&items, ", ", "[", "]", false), "[a], [5]");
    const std::vector<std::any> empty;
    EXPECT_EQ(IEnumerableUtil::ListToString(&empty), "");
    EXPECT_EQ(IEnumerableUtil::ListToString(nullptr), "null");
}

TEST(IEnumerableUtilTest, WritesEachKindOfItem) {
    FreshEngine fresh;
    platform::SceneObject* object = platform::SceneObject::Create("Bubble");
    // The first string holds two characters, the second a zero byte that must not reach the
    // output. A plain literal gets the same note as a std::string, and a scene object is written
    // as its bare name.
    const std::vector<std::any> items{std::string("x\0", 2),   "lit",  std::any{},      int64_t{-3}, 7u, true,
                                      platform::Vec2{1, 0.5f}, object, rewards::Chest{}};
    EXPECT_EQ(
        IEnumerableUtil::ListToString(&items),
        "x(string)>>>>lit(string)>>>>null>>>>-3(System.Int64)>>>>7(System.UInt32)>>>>True(System.Boolean)"
        ">>>>(1, 0.5)(platform::Vec2)>>>>Bubble>>>>Chest(rewards::Chest)");
}

TEST(ColorUtilTest, ParsesHtmlColours) {
    FreshEngine fresh;
    SetTestLogSwitch(true);
    platform::LogCapture log;
    EXPECT_EQ(ColorUtil::GetColorByHax("#FFCE0C"), Color::FromBytes(255, 206, 12));
    EXPECT_EQ(ColorUtil::GetColorByHax("#ffce0c80"), Color::FromBytes(255, 206, 12, 128));
    // Each digit of the short form is doubled: F, 8 and 0 become FF, 88 and 00, which is 255, 136
    // and 0.
    EXPECT_EQ(ColorUtil::GetColorByHax("#F80"), Color::FromBytes(255, 136, 0));
    EXPECT_EQ(ColorUtil::GetColorByHax("Yellow"), Color::FromBytes(255, 255, 0));
    // An empty text means white and is no error, unlike the bad texts below, which also give white
    // but are logged.
    EXPECT_EQ(ColorUtil::GetColorByHax(""), Color::White());
    EXPECT_TRUE(log.Lines().empty());
    // In turn: no leading hash, a letter that is no hex digit, seven digits, and a name that is
    // not known.
    for (const char* bad : {"FFCE0C", "#GG0000", "#1234567", "sky"}) {
        log.Clear();
        EXPECT_EQ(ColorUtil::GetColorByHax(bad), Color::White()) << bad;
        EXPECT_TRUE(log.Contains("颜色hax错误：")) << bad;
    }
    // Each channel takes two digits, so 1 is padded to 01, and an alpha of zero is written out as
    // 00.
    EXPECT_EQ(ColorUtil::GetRGBAByColor(Color::FromBytes(1, 171, 255, 0)), "01ABFF00");
}

}  // namespace
