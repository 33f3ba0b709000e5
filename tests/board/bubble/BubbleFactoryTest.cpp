/*
 * Checks how the factory makes a bubble from the holder and later gives it another id.
 * CreateBubble places the copy and attaches a kind object chosen by the id, SetComponent swaps
 * that kind, and ChangeBubble recolours a bubble that already sits on the board. The tests
 * separate what a change replaces (id, kind, animation object, name) from what it must keep (cell,
 * cover, links), and show which requests leave the bubble as it was.
 */
#include <gtest/gtest.h>

#include "BubbleFixture.h"
#include "board/BubbleSetting.h"
#include "platform/core/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneObject.h"

namespace {

class BubbleFactoryTest : public ::testing::Test, public BubbleFixture {};

// Tells when it is destroyed: the allocator may hand a freed object's address to the next one, so only
// the destruction shows that an object was replaced.
struct AnimationWitness : BubbleAnimationComponent {
    // Holds a reference to the test's flag, so the flag must outlive the bubble's use of this
    // object.
    explicit AnimationWitness(bool& destroyed) : destroyed(destroyed) {}
    ~AnimationWitness() override { destroyed = true; }
    bool& destroyed;
};

TEST_F(BubbleFactoryTest, ANewBubbleIsACopyOfTheHolderPlacedAndNamedLikeIt) {
    platform::SceneObject* parent = platform::SceneObject::Create("Board");
    parent->transform().SetLocalPosition({1, 2, 0});
    // Position, angle, scale and cover all differ, so a swapped argument would show in one of the
    // checks below.
    Bubble* bubble = BubbleFactory::CreateBubble(5, parent, {0.5f, -0.4f, 0}, {0, 0, 30}, 0.45f, 3);
    ASSERT_NE(bubble, nullptr);
    const platform::SceneObject& object = bubble->gameObject();
    EXPECT_EQ(object.name(), BubbleSetting::Ins().TheBubbleHolder.Get()->name());
    EXPECT_EQ(object.parent(), parent);
    EXPECT_EQ(object.layer(), BubbleFactory::kBubbleLayer);
    EXPECT_EQ(object.transform().localPosition(), (platform::Vec3{0.5f, -0.4f, 0}));
    EXPECT_EQ(object.transform().localScale(), (platform::Vec3{0.45f, 0.45f, 0.45f}));
    EXPECT_EQ(object.transform().localEulerAngles().z, 30);
    EXPECT_NE(bubble->Rigidbody2D(), nullptr);
    EXPECT_NE(bubble->CircleCollider(), nullptr);
    EXPECT_EQ(bubble->ID, 5);
    EXPECT_EQ(bubble->cover2, 3);
    ASSERT_NE(bubble->component, nullptr);
    // The kind points back to its bubble; both directions must be set for the kind to act on it.
    EXPECT_EQ(bubble->component->_bubble, bubble);
}

TEST_F(BubbleFactoryTest, AnIdWithoutAKindIsReportedAndLeavesTheBubbleWithoutOne) {
    platform::LogCapture log;
    // An id without a kind still yields a bubble, so callers have to test component before using
    // it.
    for (int id : {25, 1005, 0}) {
        Bubble* bubble = BubbleFactory::CreateBubble(id, nullptr, {}, {});
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->component, nullptr) << id;
        EXPECT_EQ(bubble->blind, -1);
    }
    EXPECT_TRUE(log.Contains("no kind for bubble id 25"));

    Bubble* plain = Make(2);
    // SetComponent drops the old kind when it fails, unlike ChangeBubble, which keeps it when it
    // refuses an id.
    EXPECT_FALSE(BubbleFactory::SetComponent(*plain, 30));
    EXPECT_EQ(plain->component, nullptr) << "the old kind would colour it as what it was";
}

TEST_F(BubbleFactoryTest, ChangeBubbleRecoloursALiveBubbleInPlace) {
    Bubble* bubble = Make(2, 1);
    bubble->_positionX = 4;
    bubble->_positionY = -2;
    bubble->linkedBubbles = {Make(3)};
    bool oldAnimationDestroyed = false;
    bubble->animationCom = std::make_unique<AnimationWitness>(oldAnimationDestroyed);
    bubble->animationCom->bubble = bubble;

    // No cover is passed, and the cover of 1 from Make stays. The name is rebuilt from cell and
    // new id: 4, -2 and 5 give BubbleHolder_4_-2_5.
    BubbleFactory::ChangeBubble(bubble, 5);
    EXPECT_EQ(bubble->ID, 5);
    EXPECT_EQ(bubble->component->Class(), BubbleKindClass::SimpleBubble);
    EXPECT_EQ(bubble->gameObject().name(), "BubbleHolder_4_-2_5");
    EXPECT_EQ(bubble->Cell(), (GridCell{4, -2}));
    EXPECT_EQ(bubble->cover2, 1);
    EXPECT_EQ(bubble->linkedBubbles.size(), 1u);
    EXPECT_TRUE(oldAnimationDestroyed) << "a new kind makes a new animation object";
    EXPECT_NE(bubble->animationCom, nullptr);

    // With the last argument true the name goes back to the plain holder name, without cell or id.
    BubbleFactory::ChangeBubble(bubble, 7, -1, true);
    EXPECT_EQ(bubble->component->Class(), BubbleKindClass::UniversalBubble);
    EXPECT_EQ(bubble->gameObject().name(), "BubbleHolder");
}

TEST_F(BubbleFactoryTest, ChangeBubbleRefusesABubbleBeingPoppedAndAnIdWithoutAKind) {
    Bubble* bubble = Make(2);
    const BubbleComponent* kind = bubble->component.get();
    const std::string name = bubble->gameObject().name();

    bubble->isKilling = true;
    BubbleFactory::ChangeBubble(bubble, 7);
    EXPECT_EQ(bubble->ID, 2);
    EXPECT_EQ(bubble->component.get(), kind);
    EXPECT_EQ(bubble->gameObject().name(), name);

    bubble->isKilling = false;
    // The killing flag is down again, so the id alone can be the reason for this refusal.
    BubbleFactory::ChangeBubble(bubble, 26);
    EXPECT_EQ(bubble->ID, 2);
    EXPECT_EQ(bubble->component.get(), kind);
    BubbleFactory::ChangeBubble(nullptr, 7);  // nothing to change
}

}  // namespace
