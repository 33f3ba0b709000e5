/*
 * Steps the engine through the timelines of two scene components: a squirrel that drops to the
 * ground line and can then remove itself, and a counter that clones faces which slide in and later
 * vanish. Both publish static state, a flag for squirrels in flight and the current counter.
 * Objects that destroy themselves are watched through a Ref, since a raw pointer would dangle.
 */
#include "play/SquirrelControllers.h"

#include <gtest/gtest.h>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "tests/board/BoardFixture.h"

namespace {

class SquirrelControllersTest : public ::testing::Test, public BoardFixture {};

TEST_F(SquirrelControllersTest, ASquirrelDropsToTheGroundLineInThreeSecondsAndTheDyingOneGoesAfter) {
    platform::SceneObject* object = platform::SceneObject::Create("Squirrel");
    object->transform().SetPosition({0, 3, 1});
    auto* squirrel = object->AddComponent<LittleSquirrelController>();
    squirrel->moveToAndDie = true;
    platform::Ref<platform::SceneObject> alive = object;
    engine.Step();
    EXPECT_FALSE(LittleSquirrelController::noSquirrelFlying);
    const platform::Vec3 target = squirrel->Target();
    // The x varies within this range, so only its bounds are checked; z is kept from the start
    // position.
    EXPECT_GE(target.x, -2);
    EXPECT_LE(target.x, 2);
    EXPECT_FLOAT_EQ(target.y, LittleSquirrelController::kGroundY);
    EXPECT_FLOAT_EQ(target.z, 1);

    engine.StepSeconds(1.5);
    EXPECT_TRUE(squirrel->IsMoving());
    EXPECT_LT(object->transform().position().y, 3);
    // About 3.1 s in: past the three-second drop, but short of the 3.5 s at which the squirrel is
    // destroyed.
    engine.StepSeconds(1.6);
    ASSERT_TRUE(alive);
    EXPECT_FALSE(squirrel->IsMoving());
    EXPECT_TRUE(LittleSquirrelController::noSquirrelFlying);
    EXPECT_FLOAT_EQ(object->transform().position().y, LittleSquirrelController::kGroundY);
    engine.StepSeconds(0.6);
    EXPECT_FALSE(alive) << "destroyed half a second after landing";
}

TEST_F(SquirrelControllersTest, TheCounterMakesFacesThatSlideInAndGoFiveSecondsLater) {
    EXPECT_EQ(SquirrelCounterController::CreateSquirrelFace({}), nullptr) << "no counter yet";
    platform::SceneObject* face = platform::SceneObject::Create("Face");
    face->SetActive(false);
    face->AddComponent<SquirrelFaceController>()->targetPosition = {1, 1, 0};
    auto* counter = platform::SceneObject::Create("Counter")->AddComponent<SquirrelCounterController>();
    counter->faceTemplate = face;
    engine.Step();
    EXPECT_EQ(SquirrelCounterController::instance.Get(), counter);

    platform::SceneObject* made = SquirrelCounterController::CreateSquirrelFace({0, 0, 0});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), &counter->gameObject());
    made->SetActive(true);
    platform::Ref<platform::SceneObject> alive = made;
    engine.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(made->transform().localPosition().x, 1);
    // 1.1 + 4.8 = 5.9 s, just before the end at 6 s, one for the slide and five for the stay; the
    // next step passes it.
    engine.StepSeconds(4.8);
    EXPECT_TRUE(alive);
    engine.StepSeconds(0.3);
    EXPECT_FALSE(alive);
}

}  // namespace
