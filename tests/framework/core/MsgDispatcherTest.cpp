/*
 * Checks the message bus: who is called for a name, in which order, and what is logged when a call
 * is refused. Receivers append to a shared Trace, so its contents show the order of the calls as
 * well as their number. Views end through Destroy and plain objects through their destructor, and
 * the bus has to notice both. It is reached through static calls, which is why the fixture works
 * with one message name per test.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "tests/framework/LogSwitch.h"

using platform::LogCapture;

namespace {

using Trace = std::vector<std::string>;

// A receiver that is a plain object: it is gone with its memory.
class PlainReceiver : public IMsgReceiver {
  public:
    PlainReceiver(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    // Not inlined: inlined into an optional's reset, GCC 12 reported a false maybe-uninitialized read.
    [[gnu::noinline]] ~PlainReceiver() override = default;
    void OnMsg(const VoidDelegate::Params&) { trace_.push_back(name_); }

  private:
    Trace& trace_;
    std::string name_;
};

// A receiver that is a view's component: it is gone the moment it is destroyed.
class ViewReceiver : public platform::Component, public IMsgReceiver {
  public:
    Trace* trace = nullptr;
    std::function<void()> during;  // runs inside the callback
    void OnMsg(const VoidDelegate::Params& params) {
        // The number after the colon is how many parameters arrived, so "C:2" means that view C
        // got two.
        trace->push_back(gameObject().name() + ":" + std::to_string(params.size()));
        if (during) during();
    }
    void OnOther(const VoidDelegate::Params&) { trace->push_back(gameObject().name() + ":other"); }
};

class MsgDispatcherTest : public ::testing::Test {
  protected:
    // Each test uses its own name, so handlers of another test never answer.
    std::string name = std::string("TEST_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    platform::Engine engine;
    Trace trace;

    MsgDispatcherTest() { SetTestLogSwitch(true); }  // the bus logs through the debug switch

    ViewReceiver* View(const std::string& objectName) {
        auto* view = platform::SceneObject::Create(objectName)->AddComponent<ViewReceiver>();
        view->trace = &trace;
        return view;
    }
    static void Register(ViewReceiver* view, std::string_view msg) {
        // Two delegates made from the same method and object compare equal, which is how the bus
        // recognises a repeated registration.
        MsgDispatcher::RegisterMsg(view, msg, VoidDelegate::WithParams::Of<&ViewReceiver::OnMsg>(view));
    }
    void Send(const VoidDelegate::Params& params = {}) { MsgDispatcher::SendMsg(nullptr, name, params); }
};

TEST_F(MsgDispatcherTest, NewestRegistrationRunsFirstAndDuplicatesAreKeptOnce) {
    ViewReceiver* a = View("A");
    ViewReceiver* b = View("B");
    ViewReceiver* c = View("C");
    Register(a, name);
    Register(b, name);
    Register(c, name);
    LogCapture log;
    Register(b, name);
    EXPECT_TRUE(log.Contains("脚本已经注册"));
    // Same receiver and name but another method, so this is a registration of its own and not a
    // duplicate.
    MsgDispatcher::RegisterMsg(b, name, VoidDelegate::WithParams::Of<&ViewReceiver::OnOther>(b));

    Send({std::any(3), std::any(true)});
    // The registrations were A, B, C and then B's second method, and they run in reverse. The
    // refused repeat did not move B forward.
    EXPECT_EQ(trace, (Trace{"B:other", "C:2", "B:2", "A:2"}));
}

TEST_F(MsgDispatcherTest, HandlersChangedDuringASendRunAtMostOnce) {
    ViewReceiver* a = View("A");
    ViewReceiver* b = View("B");
    ViewReceiver* c = View("C");
    ViewReceiver* late = View("Late");
    Register(a, name);
    Register(b, name);
    Register(c, name);
    // C cancels B, which has not run yet, and registers a newcomer; B then cancels itself next time.
    c->during = [&] {
        MsgDispatcher::CancelLogicMsg(b, name);
        Register(late, name);
        // Done last, because the assignment drops the closure whose captures the lines above use.
        // It also keeps C from cancelling and registering again in the later sends.
        c->during = nullptr;
    };
    Send();
    // The order would have been C, B, A. B was cancelled before its turn, and Late, registered
    // during the send, has to wait for the next one.
    EXPECT_EQ(trace, (Trace{"C:0", "A:0"}));

    trace.clear();
    // Registered anew, B is now the newest and goes ahead of Late.
    Register(b, name);
    b->during = [&] { MsgDispatcher::CancelLogicMsg(b, name); };
    Send();
    // B leaves the list during its own call, and Late, the next in line, is still reached.
    EXPECT_EQ(trace, (Trace{"B:0", "Late:0", "C:0", "A:0"}));
    trace.clear();
    Send();
    EXPECT_EQ(trace, (Trace{"Late:0", "C:0", "A:0"}));
}

TEST_F(MsgDispatcherTest, ADestroyedReceiverIsDroppedWithoutACall) {
    ViewReceiver* kept = View("Kept");
    ViewReceiver* gone = View("Gone");
    Register(kept, name);
    Register(gone, name);
    platform::Destroy(&gone->gameObject());  // memory stays until frame end; the bus must not call it
    Send();
    EXPECT_EQ(trace, (Trace{"Kept:0"}));

    // A plain receiver's memory may be reused by the next one: that one is a new receiver.
    std::optional<PlainReceiver> plain;
    // An optional keeps its value in place, so the second receiver gets the address of the first,
    // and its delegate looks the same as the old one. "second" showing up exactly once proves that
    // the old entry was dropped and the new one was not refused as a duplicate.
    plain.emplace(trace, "first");
    MsgDispatcher::RegisterMsg(&*plain, name, VoidDelegate::WithParams::Of<&PlainReceiver::OnMsg>(&*plain));
    plain.reset();
    plain.emplace(trace, "second");
    MsgDispatcher::RegisterMsg(&*plain, name, VoidDelegate::WithParams::Of<&PlainReceiver::OnMsg>(&*plain));
    trace.clear();
    Send();
    EXPECT_EQ(trace, (Trace{"second", "Kept:0"}));
}

TEST_F(MsgDispatcherTest, CancelsAndBadCallsAreLoggedAndChangeNothing) {
    ViewReceiver* a = View("A");
    ViewReceiver* stranger = View("Stranger");
    LogCapture log;
    // Nobody has registered this name yet, which gives a different message from the later cancel
    // by a stranger, where the name has a list but the receiver is not in it.
    MsgDispatcher::CancelLogicMsg(a, name);
    EXPECT_TRUE(log.Contains("此消息没有注册！"));
    MsgDispatcher::RegisterMsg(a, "", VoidDelegate::WithParams::Of<&ViewReceiver::OnMsg>(a));
    EXPECT_TRUE(log.Contains("消息名称是 null或者empty"));
    // Neither this call nor the one with the empty name leaves an entry behind; the send below
    // reaches A once, through its proper registration.
    MsgDispatcher::RegisterMsg(a, name, nullptr);
    EXPECT_TRUE(log.Contains("callback是null"));

    Register(a, name);
    MsgDispatcher::CancelLogicMsg(stranger, name);
    EXPECT_TRUE(log.Contains("消息没有找到"));
    Send();
    EXPECT_EQ(trace, (Trace{"A:0"}));

    MsgDispatcher::CancelLogicMsg(a, name);
    log.Clear();
    Send();  // an emptied list: nobody is called and nothing is logged
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(trace, (Trace{"A:0"}));
}

TEST_F(MsgDispatcherTest, CancelAllDropsEveryReceiverOfTheName) {
    ViewReceiver* a = View("A");
    ViewReceiver* b = View("B");
    Register(a, name);
    Register(b, name);
    // With true, the receiver does not narrow the cancel: B goes as well. The name itself is
    // forgotten, so the send below logs it as not registered, whereas a list emptied by single
    // cancels stays silent.
    MsgDispatcher::CancelLogicMsg(a, name, true);
    LogCapture log;
    Send();
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log.Contains("此消息没有注册！"));
}

TEST_F(MsgDispatcherTest, NamesTravelAsTheirLiteralsNotTheirMemberNames) {
    // Constants whose text differs from their identifier. Registering under the identifier's
    // spelling must not receive what is sent under the literal, so a swapped text shows up here.
    const struct {
        std::string_view member;
        const char* memberName;
        const char* literal;
    } renamed[] = {
        {MsgName::INIT_GDPR_SHOW, "INIT_GDPR_SHOW", "INIT_LOADING"},
        {MsgName::REFRESHUD, "REFRESHUD", "RefreshHUD"},
        {MsgName::CHANGE_MAP_TAB, "CHANGE_MAP_TAB", "CHANGE_MAPTAB"},
        {MsgName::MSG_SHOP_REFRESH_UI, "MSG_SHOP_REFRESH_UI", "SHOP_REFRESH_UI"},
        {MsgName::MSG_DAILY_REWARD_CLICK, "MSG_DAILY_REWARD_CLICK", "DAILY_REWARD_CLICK"},
        {MsgName::MSG_REFRESH_SKIN_BUY_CION_UI, "MSG_REFRESH_SKIN_BUY_CION_UI", "REFRESH_SKIN_BUY_CION_UI"},
        {MsgName::MSG_REFRESH_DAILY_CHALLENGE_TIME, "MSG_REFRESH_DAILY_CHALLENGE_TIME",
         "REFRESH_DAILY_CHALLENGE_TIME"},
        {MsgName::MSG_CHANGE_TICKETS, "MSG_CHANGE_TICKETS", "MSG_REFRESH_USER_TICKETS"},
    };
    ViewReceiver* byMember = View("ByMember");
    ViewReceiver* byName = View("ByName");
    for (const auto& r : renamed) {
        EXPECT_EQ(r.member, r.literal);
        Register(byMember, r.member);
        Register(byName, r.memberName);
        trace.clear();
        MsgDispatcher::SendMsg(nullptr, r.literal, {});
        EXPECT_EQ(trace, (Trace{"ByMember:0"})) << r.memberName;
        // These are names shared by the whole program, not the fixture's own one per test, so both
        // handlers are taken off again after each round.
        MsgDispatcher::CancelLogicMsg(byMember, r.member);
        MsgDispatcher::CancelLogicMsg(byName, r.memberName);
    }
    // For contrast, two constants whose text matches their identifier.
    EXPECT_EQ(MsgName::MSG_CHANGE_GOLD, "MSG_CHANGE_GOLD");
    EXPECT_EQ(MsgName::MSG_MORE_GAMES_VIEW_RED_SHOW, "MSG_MORE_GAMES_VIEW_RED_SHOW");
}

TEST_F(MsgDispatcherTest, ALambdaEqualsOnlyItsOwnCopies) {
    PlainReceiver receiver(trace, "plain");
    // Lambdas have no method and object to compare, so equality goes by copy: the two
    // registrations of `once` count as one, while the separate lambda below is a second handler.
    const VoidDelegate::WithParams once = [&](const VoidDelegate::Params&) { trace.push_back("lambda"); };
    MsgDispatcher::RegisterMsg(&receiver, name, once);
    MsgDispatcher::RegisterMsg(&receiver, name, once);
    MsgDispatcher::RegisterMsg(&receiver, name,
                               [&](const VoidDelegate::Params&) { trace.push_back("other"); });
    Send();
    EXPECT_EQ(trace, (Trace{"other", "lambda"}));
    MsgDispatcher::CancelLogicMsg(&receiver, name);
    MsgDispatcher::CancelLogicMsg(&receiver, name);
}

}  // namespace
