/*
 * Checks the cloud that covers a scene change and the choice of background image. Closing the
 * cloud shows it and starts a five second limit; opening it ends isShowing at once, but the object
 * stays active until its animation has played. The tests move the engine's clock to just before
 * and just after each deadline. Backgrounds react directly to calls and to the skin message,
 * without a step.
 */
#include "play/BGManager.h"

#include <gtest/gtest.h>

#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "play/FlowServices.h"
#include "tests/board/BoardFixture.h"

namespace {

class BGManagerTest : public ::testing::Test, public BoardFixture {
  protected:
    BGManager& bg = BGManager::Instance();

    // A test's services may hold references to its local variables, so they are cleared before the
    // next test can call them.
    ~BGManagerTest() override { FlowServices::Set({}); }
    bool CloudActive() const { return bg.EFF_UI_Start->activeSelf(); }
    const std::string& CloudState() const { return bg.EFF_UI_Start_Empty->currentStateName(); }
    platform::Image* MakeImage(const char* name) {
        return platform::SceneObject::Create(name)->AddComponent<platform::Image>();
    }
};

TEST_F(BGManagerTest, ChangeStartRunsItsActionOnTimeAndTheCloudStaysUntilOpened) {
    ASSERT_NE(bg.EFF_UI_Start.Get(), nullptr);
    ASSERT_NE(bg.EFF_UI_Start_Empty.Get(), nullptr);
    EXPECT_FALSE(CloudActive()) << "the cloud starts open";

    int switched = 0;
    // The action is due 0.85 s after the call: the checks below look at about 0.6 s and 0.9 s.
    bg.ChangeStart([&] { ++switched; }, 0.85f);
    EXPECT_TRUE(bg.isShowing());
    EXPECT_TRUE(CloudActive());
    engine.Step();
    EXPECT_EQ(CloudState(), "close");
    engine.StepSeconds(0.6);
    EXPECT_EQ(switched, 0) << "not when the close animation ends";
    engine.StepSeconds(0.3);
    EXPECT_EQ(switched, 1);
    EXPECT_TRUE(bg.isShowing());

    bg.OpenCloud();
    EXPECT_FALSE(bg.isShowing());
    engine.Step();
    EXPECT_EQ(CloudState(), "open");
    engine.StepSeconds(0.75);
    EXPECT_TRUE(CloudActive()) << "it goes once the open animation has played";
    engine.StepSeconds(0.1);
    EXPECT_FALSE(CloudActive());
}

TEST_F(BGManagerTest, ACloudNobodyOpensOpensItselfAfterFiveSeconds) {
    bg.CloseCloud();
    engine.StepSeconds(4.9);
    EXPECT_TRUE(bg.isShowing());
    engine.StepSeconds(0.2);
    EXPECT_FALSE(bg.isShowing());
    EXPECT_EQ(CloudState(), "open");

    // Closed again while opening: the earlier opening neither hides it nor cuts its own five seconds.
    bg.CloseCloud();
    // Long enough for the earlier opening to have hidden the cloud, had closing again not
    // cancelled it.
    engine.StepSeconds(BGManager::kOpenTime + 0.1);
    EXPECT_TRUE(CloudActive());
    bg.OpenCloud();
    bg.CloseCloud();
    // Provided kOpenTime is above 0.4, five seconds counted from the previous closing run out
    // during this wait, so the cloud stays only if the last closing restarted the count.
    engine.StepSeconds(4.5);
    EXPECT_TRUE(bg.isShowing());
    EXPECT_TRUE(CloudActive());
}

TEST_F(BGManagerTest, OneBackgroundIsShownAndASkinWithoutOneKeepsTheCurrent) {
    bg.mBottomGame = MakeImage("BottomGame");
    bg.mBottomMap = MakeImage("BottomMap");
    bg.EnterGameChangeBg(true);
    EXPECT_TRUE(bg.mBottomGame->gameObject().activeSelf());
    EXPECT_FALSE(bg.mBottomMap->gameObject().activeSelf());
    bg.EnterGameChangeBg(false);
    EXPECT_FALSE(bg.mBottomGame->gameObject().activeSelf());
    EXPECT_TRUE(bg.mBottomMap->gameObject().activeSelf());

    const platform::SpritePtr first = platform::MakeSprite("2_bj-game", {});
    platform::SpritePtr offered = first;
    FlowServices services;
    // Captures by reference, so setting offered to null later changes what the next skin message
    // receives.
    services.GetBgSprite = [&] { return offered; };
    FlowServices::Set(services);
    MsgDispatcher::SendMsg(nullptr, MsgName::CHANGE_SKINS, {});
    EXPECT_EQ(bg.mBottomGame->sprite(), first);
    offered = nullptr;
    MsgDispatcher::SendMsg(nullptr, MsgName::CHANGE_SKINS, {});
    // A null sprite leaves the image as it was instead of blanking it.
    EXPECT_EQ(bg.mBottomGame->sprite(), first);
}

}  // namespace
