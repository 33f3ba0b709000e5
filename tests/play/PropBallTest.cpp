/*
 * Puts a prop bubble into the launcher through ChangePropBall and takes it out again, first by
 * choice and then by firing it. While a prop is up, the loaded and waiting bubbles are hidden but
 * kept, so pointers taken beforehand still tell whether the same queue returns. What the
 * controller announces is read back from the recording panel's messages, and what is on screen
 * from the children of the bubble parent.
 */
#include <gtest/gtest.h>

#include <any>

#include "ShotPlayFixture.h"
#include "platform/physics/CircleCollider2D.h"

namespace {

class PropBallTest : public ShotPlayTest {
  protected:
    // The launcher filled and its waiting bubble grown: the turret is idle.
    void Ready() {
        StartAndFill();
        // StartAndFill stops half a second after the entry action; the turret has to be Idle
        // before a test begins, because ChangePropBall is refused in another state such as
        // Changeing.
        engine.StepSeconds(0.4);
        ASSERT_EQ(ctr->CurrentTurretStatus(), TurretStatus::Idle);
    }
    // Searches from the newest message backwards. The result -1 means no such message was ever
    // sent, which differs from 0, the message for a launcher without a prop.
    int LastProp() const {
        for (auto it = panel->messages.rbegin(); it != panel->messages.rend(); ++it) {
            if (it->name == MsgName::MSG_CHANGEPROP) return std::any_cast<int>(it->args[0]);
        }
        return -1;
    }
    // Null counts as not shown, and only the bubble's own active flag is read, not its parents'.
    static bool Shown(const Bubble* b) { return b && b->gameObject().activeSelf(); }
    // Prop bubbles shown under the bubble parent.
    int PropsShown() const {
        int n = 0;
        for (platform::SceneObject* child : ctr->BubbleParent()->children()) {
            const Bubble* b = child->GetComponent<Bubble>();
            // Children without a Bubble add 0. An id above 1000 marks a prop, so the ordinary
            // colours 1 to 6 are left out.
            n += b && child->activeInHierarchy() && b->ID > 1000;
        }
        return n;
    }
};

TEST_F(PropBallTest, APropTakesTheLoadedBubblesPlaceASecondReplacesItAndRemovingItRestoresTheQueue) {
    Ready();
    // The ghost stays the same object throughout; only its ID changes, following whichever bubble
    // would be fired next.
    Bubble* loaded = ctr->_loadedBubble.Get();
    Bubble* waiting = ctr->_waitingBubble.Get();
    Bubble* ghost = ctr->_shootNullBubble.Get();

    ctr->ChangePropBall(GlobalData::PropBomb);
    Bubble* bomb = ctr->GetPropBubble();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(LastProp(), GlobalData::PropBomb);
    EXPECT_EQ(bomb->ID, GlobalData::PropBomb);
    EXPECT_EQ(bomb->transform().position(), loaded->transform().position());
    EXPECT_EQ(bomb->Cell(), loaded->Cell());
    EXPECT_FALSE(Shown(loaded));
    EXPECT_FALSE(Shown(waiting));
    EXPECT_FALSE(swapArea->enabled());
    EXPECT_EQ(ghost->ID, GlobalData::PropBomb);
    EXPECT_NE(bomb->gameObject().Find("SelectEffect"), nullptr);

    // A second choice replaces the first prop.
    ctr->ChangePropBall(GlobalData::PropFire);
    Bubble* fire = ctr->GetPropBubble();
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->ID, GlobalData::PropFire);
    // The count covers the whole bubble parent, so a bomb left visible beside the fire prop would
    // give 2.
    EXPECT_EQ(PropsShown(), 1) << "the bomb is gone";
    EXPECT_EQ(ghost->ID, GlobalData::PropFire);

    // Not while the launcher is busy, nor for an id that is no prop.
    const size_t sent = panel->messages.size();
    // Both refusals must be silent: the prop stays and the message count does not move. The second
    // one asks for 0, which would take the prop away if the turret were idle.
    ctr->ChangePropBall(3);
    EXPECT_EQ(ctr->GetPropBubble(), fire);
    ctr->SetCurrentTurretStatus(TurretStatus::Changeing);
    ctr->ChangePropBall(0);
    EXPECT_EQ(ctr->GetPropBubble(), fire);
    EXPECT_EQ(panel->messages.size(), sent);
    // Without this the removal below would be refused as well.
    ctr->SetCurrentTurretStatus(TurretStatus::Idle);

    ctr->ChangePropBall(0);
    EXPECT_EQ(LastProp(), 0);
    EXPECT_EQ(ctr->GetPropBubble(), nullptr);
    EXPECT_EQ(PropsShown(), 0);
    EXPECT_TRUE(Shown(loaded));
    EXPECT_TRUE(Shown(waiting));
    EXPECT_TRUE(swapArea->enabled());
    EXPECT_EQ(ghost->ID, loaded->ID);

    // With one shot left the waiting bubble goes when the prop is put back.
    GlobalData::Instance().SetRemainBubbleShoot(1);
    ctr->ChangePropBall(GlobalData::PropRainbow);
    ctr->ChangePropBall(0);
    EXPECT_EQ(ctr->_waitingBubble.Get(), nullptr);
    EXPECT_TRUE(Shown(loaded));
}

TEST_F(PropBallTest, AFiredPropLandsOnTheBoardAndTheLauncherReturnsToItsQueue) {
    Ready();
    Bubble* loaded = ctr->_loadedBubble.Get();
    // Read before the prop is chosen, so the later check shows that a fired prop costs one shot
    // like a normal bubble.
    const int shots = GlobalData::Instance().RemainBubbleShoot();
    ctr->ChangePropBall(GlobalData::PropBomb);
    Bubble* bomb = ctr->GetPropBubble();
    ASSERT_NE(bomb, nullptr);

    // The pointer goes down, drags and lifts inside the touch area, which spans y -3.1 to 4.1.
    // These calls only queue frames; Play steps the engine through them.
    script->Press(Screen({0, -1, 0}));
    script->MoveTo(Screen({0.3f, -0.5f, 0}));
    script->Release();
    Play();
    ASSERT_EQ(ctr->_flyingBubbles, (IGamePlayCtr::BubbleList{bomb}));
    EXPECT_EQ(ctr->GetPropBubble(), nullptr);
    EXPECT_EQ(ctr->CurrentShootType(), ShootType::Boom);
    ASSERT_FALSE(tasks.empty());
    EXPECT_EQ(tasks.front(), (std::tuple{TaskKind::Prop, 1, GlobalData::PropBomb})) << "a booster shot";
    EXPECT_EQ(GlobalData::Instance().RemainBubbleShoot(), shots - 1);
    EXPECT_EQ(ctr->_loadedBubble.Get(), loaded) << "it waits, hidden, behind the prop";
    EXPECT_FALSE(Shown(loaded));

    // The five second limit makes a bomb that never lands fail the next assertion instead of
    // looping forever.
    const double end = Now() + 5;
    while (Now() < end && !ctr->_flyingBubbles.empty()) engine.Step();
    ASSERT_TRUE(ctr->_flyingBubbles.empty()) << "the bomb reached the board";
    EXPECT_EQ(LastProp(), 0) << "the board put the launcher back";
    EXPECT_TRUE(Shown(loaded));
    EXPECT_EQ(ctr->_shootNullBubble->ID, loaded->ID);
    // The queue is already back when the bomb lands; the shoot status is checked only once the
    // shot has settled.
    SettleShot();
    EXPECT_EQ(ctr->CurrentShootStatus(), ShootStatus::Idle);
    EXPECT_EQ(ctr->_loadedBubble.Get(), loaded);
}

}  // namespace
