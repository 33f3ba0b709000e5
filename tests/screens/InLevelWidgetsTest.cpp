/*
 * Tests the small widgets of the level panel: combo numbers, booster covers and glows, the skill
 * card, drop sparks and the daily challenge's laser. Tests send bus messages or call the level's
 * controller, advance the engine by fractions of a second and read the widgets on either side of a
 * moment when something should change. Analytics events and a log of charge messages show what was
 * announced besides what was drawn. The waits within a test add up, so altering one shifts the
 * checks after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GlobalData.h"
#include "board/bubble/Bubble.h"
#include "data/analytics/TgaManager.h"
#include "data/backend/CommHttpManager.h"
#include "data/backend/UserNetInfo.h"
#include "framework/core/IMsgReceiver.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/json/Json.h"
#include "platform/render/Animator.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/GamePlayCtr.h"
#include "screens/ComboCtr.h"
#include "screens/LaserCountDown.h"
#include "screens/SkillsCard.h"
#include "tests/screens/PanelGameFixture.h"

namespace {

struct Sender : IMsgSender {};

// The sender is a local and exists just for the duration of the call.
void Send(std::string_view name, const VoidDelegate::Params& args) {
    Sender sender;
    MsgDispatcher::SendMsg(&sender, name, args);
}

// Every "MSG_PROP_GET" kind sent while it lives.
struct ChargeLog : IMsgReceiver {
    // In order of arrival; -1 stands for a message with no argument or one that is not an int.
    std::vector<int> kinds;
    ChargeLog() {
        MsgDispatcher::RegisterMsg(this, MsgName::MSG_PROP_GET, [this](const VoidDelegate::Params& args) {
            const int* kind = args.empty() ? nullptr : std::any_cast<int>(&args[0]);
            kinds.push_back(kind ? *kind : -1);
        });
    }
    // The handler holds a pointer to this log, so it must be withdrawn before the log goes.
    ~ChargeLog() override { MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_PROP_GET); }
};

class InLevelWidgetsTest : public PanelGameFixture, public ::testing::Test {
  protected:
    InLevelWidgetsTest() {
        RecordDialogs({DialogName::DialogPropGuide});
        TgaManager::Init();
    }

    // Copies the two unlock flags into the player's record before the level opens, so a test sets
    // the flags first. A failed ASSERT here leaves this method, not the test that called it.
    void Play(int level, int mode = 0) {
        UserNetInfo& user = CommHttpManager::GetUserInfo();
        user.lockBomb = bombUnlocked;
        user.lockFire = fireUnlocked;
        Open(level, mode);
        ASSERT_NE(panel, nullptr);
        PlayUntilReady();
        ASSERT_TRUE(panel->fortEnd);
    }
    // The grey image over a booster icon: a fill of 1 covers it fully, and the fill shrinks as the
    // charge grows.
    platform::Image* Cover(int id) { return panel->Prop(id)->gray.Get(); }
    int FlyingCombos() const {
        int n = 0;
        for (const auto& widget : panel->combos) n += widget && widget->gameObject().activeSelf();
        return n;
    }
    bool CardShown() const { return panel->SkillsCard->gameObject().activeSelf(); }
    // Kept as Json because the property is text for some boosters and a number for others.
    std::vector<platform::Json> Activations() const {
        std::vector<platform::Json> found;
        for (const platform::Json& entry : platform::AnalyticsService::Current().Journal()) {
            if (entry.value("call", "") == "track" && entry.value("name", "") == "props_activate")
                found.push_back(entry["properties"]["props_activate_type"]);
        }
        return found;
    }

    bool bombUnlocked = true;
    bool fireUnlocked = true;
};

TEST_F(InLevelWidgetsTest, AComboOfEightGrantsFireThroughTheRedrawWithItsCardAndNoNumber) {
    Play(20);
    GamePlayCtr::Instance().SetComboCount(8);
    EXPECT_EQ(GlobalData::fireCount, 1);
    EXPECT_EQ(FlyingCombos(), 0) << "no number flies for the shot that completes the charge";
    ASSERT_TRUE(CardShown());
    EXPECT_EQ(panel->SkillsCard->gameObject().Find("Bg")->GetComponent<platform::Image>()->sprite()->name(),
              "card_fire");
    // Three moments of one sequence: at 0.5 s the cover is part way, by 1.1 s it is gone, and by
    // 1.7 s the card has closed too.
    engine.StepSeconds(0.5);
    EXPECT_GT(Cover(1004)->fillAmount(), 0);
    EXPECT_LT(Cover(1004)->fillAmount(), 1);
    engine.StepSeconds(0.6);
    EXPECT_FALSE(Cover(1004)->gameObject().activeSelf()) << "the charge is held: no grey cover";
    EXPECT_TRUE(panel->Prop(1004)->glow->activeSelf());
    engine.StepSeconds(0.6);
    EXPECT_FALSE(CardShown()) << "the card's clip has ended";
    EXPECT_EQ(Activations(), std::vector<platform::Json>{"fireBubble_activate"});
}

// Each combo uncovers an eighth of the fire icon. From a full cover the first leaves 1 - 0.125 =
// 0.875, and the second leaves 0.75. The second arrives after 0.5 s, while the first number is
// still in flight, so the first has to be settled at once or its eighth would be lost.
TEST_F(InLevelWidgetsTest, ASecondComboWithinASecondFinishesTheFirstAndFliesItself) {
    Play(20);
    // A known starting fill, without which the fractions below would mean nothing.
    Cover(1004)->SetFillAmount(1);
    GamePlayCtr::Instance().SetComboCount(1);
    ASSERT_EQ(FlyingCombos(), 1);
    engine.StepSeconds(0.5);
    GamePlayCtr::Instance().SetComboCount(2);
    EXPECT_EQ(FlyingCombos(), 1);
    ASSERT_TRUE(panel->combo);
    EXPECT_TRUE(panel->tw.IsPlaying()) << "the first combo's fill started at once";
    engine.StepSeconds(1.05);
    EXPECT_NEAR(Cover(1004)->fillAmount(), 0.875f, 0.01f);
    engine.StepSeconds(1.5);
    EXPECT_EQ(FlyingCombos(), 0);
    EXPECT_NEAR(Cover(1004)->fillAmount(), 0.75f, 0.01f);

    // A count without a digit sprite shows nothing and runs nothing.
    bool ran = false;
    for (const int count : {0, 10, 11}) {
        panel->EFF_ShouJi_Combo_01->SetCount(count, [&ran] { ran = true; }, {});
        EXPECT_EQ(FlyingCombos(), 0) << count;
    }
    // Long enough for a flight to end, so a callback that was merely delayed would show up.
    engine.StepSeconds(2);
    EXPECT_FALSE(ran);
}

TEST_F(InLevelWidgetsTest, EachArrivingChargeClearsItsCover) {
    struct Case {
        int kind;
        int id;
        bool card;
        bool glow;  // the light and rainbow glow while the cover clears
    };
    Play(20);
    for (const Case c : {Case{1, 1001, true, false}, Case{2, 1004, true, false}, Case{3, 1002, false, true},
                         Case{4, 1003, false, true}, Case{5, 1008, false, false}, Case{6, 1009, false, false},
                         Case{7, 0, false, false}}) {
        SCOPED_TRACE(c.kind);
        // Puts away the card of the previous kind, which would otherwise pass for this one's.
        Send(MsgName::MSG_SHOW_SKILLSCARD, {false});
        if (c.id) Cover(c.id)->SetFillAmount(1);
        Send(MsgName::MSG_PROP_GET, {c.kind});
        EXPECT_EQ(CardShown(), c.card);
        // Kind 7 has no icon, so there is no cover to follow.
        if (!c.id) continue;
        EXPECT_EQ(panel->Prop(c.id)->glow->activeSelf(), c.glow);
        engine.StepSeconds(0.5);
        EXPECT_LT(Cover(c.id)->fillAmount(), 1);
        engine.StepSeconds(0.6);
        // Asks something of the glowing kinds alone; for the others the second operand is false
        // and the check holds anyway.
        EXPECT_FALSE(panel->Prop(c.id)->glow->activeSelf() && c.glow) << "the glow goes with the cover";
        if (!c.glow) {
            EXPECT_FLOAT_EQ(Cover(c.id)->fillAmount(), 1) << "full again for the next charge";
        }
    }
    // The clock reports its charge; the frozen one only in the daily challenge.
    EXPECT_EQ(Activations(), (std::vector<platform::Json>{"bombBubble_activate", "fireBubble_activate", 4}));
}

TEST_F(InLevelWidgetsTest, TheBombTutorialsStepFollowsItsChargeHalfASecondLater) {
    // The bomb is still locked, as it is before its tutorial has been won.
    bombUnlocked = false;
    Play(4);
    Send(MsgName::MSG_PROP_GET, {1});
    EXPECT_TRUE(CardShown());
    // The two waits, 0.45 s and then 0.1 s, close in on the half second from both sides.
    engine.StepSeconds(0.45);
    EXPECT_EQ(Dialog(DialogName::DialogPropGuide), nullptr);
    engine.StepSeconds(0.1);
    RecordedDialog* guide = Dialog(DialogName::DialogPropGuide);
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->received.size(), 3u);
    EXPECT_EQ(std::any_cast<int>(guide->received[1]), -1);
    EXPECT_TRUE(panel->IsGuidShow);
    EXPECT_TRUE(panel->IsPropCancel);
}

// Nine bubbles drop, yet one charge of kind 1 may be announced. The locked round checks that the
// drop effects still play when no charge follows.
TEST_F(InLevelWidgetsTest, ABigDropSendsOneSparkAnnouncementAndNoneWhileTheBombIsLocked) {
    for (const bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked);
        bombUnlocked = unlocked;
        Play(20);
        // Created after the level has opened, so messages sent during the opening are not counted.
        ChargeLog charges;
        GlobalData& level = GlobalData::Instance();
        level.IsGetBomb = true;
        level.IsActiveBomb = false;
        for (int i = 0; i < 9; ++i) Send(MsgName::PLAY_DROP_EFFECT, {platform::Vec3{0.2f * i, -5, 0}, 1});
        engine.StepSeconds(0.1);
        int playing = 0;
        for (const platform::SceneObject* effect : panel->trs_DropEffect_Group->children())
            playing += effect->activeSelf();
        EXPECT_EQ(playing, 9) << "one effect per bubble";
        engine.StepSeconds(1.2);
        EXPECT_EQ(charges.kinds, unlocked ? std::vector<int>{1} : std::vector<int>{});
        // Leaves the panel and gives it a frame to go, so the next round opens a new one.
        PanelMgr::Instance().SwitchingPanel("", {});
        engine.Step();
    }
}

TEST_F(InLevelWidgetsTest, InTheDailyChallengeTheFrozenSparkFliesToTheBombIconAndSendsFrozen) {
    // The spark flies with the bomb unlocked, in the daily challenge too.
    CommHttpManager::GetUserInfo().lockBomb = 1;
    // Opened directly, as Play would wait for the ordinary start of a level; the six seconds below
    // let the opening pass.
    Open(100001, 1);
    ASSERT_NE(panel, nullptr);
    engine.StepSeconds(6);
    ChargeLog charges;
    GlobalData& level = GlobalData::Instance();
    level.IsGetFrozen = true;
    level.IsActiveBomb = false;
    // The last argument is 2 here, against 1 for the bomb's drop, and the charge announced is 5
    // instead of 1.
    Send(MsgName::PLAY_DROP_EFFECT, {platform::Vec3{0, -5, 0}, 2});
    engine.StepSeconds(1.2);
    EXPECT_EQ(charges.kinds, std::vector<int>{5});
    // The activation is read after a second wait, since the cover has to clear once the charge has
    // arrived.
    engine.StepSeconds(1.2);
    EXPECT_EQ(Activations(), std::vector<platform::Json>{3});

    Send(MsgName::MSG_DAILY_CHALLENGE_PRELOADING, {});
    EXPECT_TRUE(panel->countDown->objCordon->activeSelf());
}

TEST_F(InLevelWidgetsTest, TheLaserRoutineTurnsTheGearsAndShowsTheLaserTwoSecondsLater) {
    Open(100001, 1);
    ASSERT_NE(panel, nullptr);
    LaserCountDown& laser = *panel->countDown;
    ASSERT_TRUE(laser.laserAnimator && laser.leftColorAnimator && laser.rightGearAnimator && laser.txt_Left);
    EXPECT_FALSE(laser.objLeftGrear->activeSelf()) << "hidden until asked";
    EXPECT_FALSE(laser.laserAnimator->gameObject().activeSelf());

    engine.routines().Start(*panel, panel->SysDailyChallengShow());
    // One frame carries the routine up to its wait: the gears and colours are on, the laser is
    // not.
    engine.Step();
    EXPECT_TRUE(laser.objLeftGrear->activeSelf() && laser.objRightGrear->activeSelf());
    for (const platform::Animator* gear : {laser.leftGearAnimator.Get(), laser.rightGearAnimator.Get()})
        EXPECT_TRUE(gear->IsInState("Rotate"));
    for (const platform::Animator* colour : {laser.leftColorAnimator.Get(), laser.rightColorAnimator.Get()})
        EXPECT_TRUE(colour->IsInState("Change"));
    // Just short of two seconds; the 0.2 s below step over the mark.
    engine.StepSeconds(1.9);
    EXPECT_FALSE(laser.laserAnimator->gameObject().activeSelf());
    engine.StepSeconds(0.2);
    EXPECT_TRUE(laser.laserAnimator->gameObject().activeSelf());
    EXPECT_TRUE(laser.laserAnimator->IsInState("Appear"));

    laser.LaserHide();
    // The animator takes up the requested state when the engine steps, not inside the call.
    engine.Step();
    EXPECT_TRUE(laser.laserAnimator->IsInState("Hide"));
    laser.SetText("3");
    EXPECT_EQ(laser.txt_Left->text(), "3");
    EXPECT_EQ(laser.txt_Right->text(), "3");
}

// The charge arrives within the first 0.75 s and the glow lasts a second from there. Still lit at
// 1.65 s and dark at 1.85 s, it puts the arrival between 0.65 s and 0.75 s.
TEST_F(InLevelWidgetsTest, AMysteryLightInTheLightTutorialStillGlowsForASecond) {
    bombUnlocked = fireUnlocked = false;
    Play(8);
    ASSERT_TRUE(panel->IsMaxLightProp);
    GamePlayCtr& ctr = GamePlayCtr::Instance();
    Bubble* prop = ctr.CreatePropBubble(1002, ctr.GetLoadPosition(), 0, 0);
    ASSERT_NE(prop, nullptr);
    ChargeLog charges;
    Send(MsgName::MSG_PROP_BUBBLE_GET, {prop, 3});
    engine.StepSeconds(0.75);
    EXPECT_EQ(charges.kinds, std::vector<int>{3});
    EXPECT_TRUE(panel->Prop(1002)->glow->activeSelf());
    engine.StepSeconds(0.9);
    EXPECT_TRUE(panel->Prop(1002)->glow->activeSelf());
    engine.StepSeconds(0.2);
    EXPECT_FALSE(panel->Prop(1002)->glow->activeSelf());

    // Recycled during its flight (a restart), the bubble is left alone and nothing arrives.
    Bubble* recycled = ctr.CreatePropBubble(1002, ctr.GetLoadPosition(), 0, 0);
    ASSERT_NE(recycled, nullptr);
    Send(MsgName::MSG_PROP_BUBBLE_GET, {recycled, 3});
    engine.StepSeconds(0.4);
    // Killed at 0.4 s, ahead of any arrival; the wait goes on to 0.9 s, past the time the first
    // bubble needed, and the log still holds its one entry.
    recycled->ImmediteKill();
    engine.StepSeconds(0.5);
    EXPECT_EQ(charges.kinds, std::vector<int>{3});
}

TEST_F(InLevelWidgetsTest, TheCardsTemplateEndsItsShowClipWithTheEventThatHidesIt) {
    Play(20);
    platform::SceneObject& card = panel->SkillsCard->gameObject();
    ASSERT_NE(card.GetComponent<CardShowOver>(), nullptr);
    const auto* animator = card.GetComponent<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    bool found = false;
    // The state must not loop, because the card is hidden by an event at the end of the clip.
    for (const auto& state : animator->states()) found |= state.name == CardShowOver::kClip && !state.loop;
    EXPECT_TRUE(found);
}

}  // namespace
