/*
 * Checks how AndroidDevice::Current() picks its device: the one made last wins until it is
 * destroyed, and an engine without an explicit device still supplies one.
 */
#include <gtest/gtest.h>

#include "platform/android/AndroidDevice.h"
#include "platform/loop/Engine.h"

using namespace platform;

namespace {

TEST(AndroidDeviceTest, TheNewestDeviceOfTheEngineIsCurrentUntilItGoes) {
    Engine engine;
    AndroidDevice outer;
    EXPECT_EQ(&AndroidDevice::Current(), &outer);
    {
        AndroidDeviceOptions options;
        options.settings.apiLevel = 33;
        // Built after outer, so it becomes current; leaving this block destroys it and hands the
        // role back.
        AndroidDevice inner(options);
        EXPECT_EQ(&AndroidDevice::Current(), &inner);
        EXPECT_EQ(AndroidDevice::Current().settings().apiLevel, 33);
    }
    EXPECT_EQ(&AndroidDevice::Current(), &outer);
    EXPECT_EQ(outer.settings().apiLevel, 0);
}

TEST(AndroidDeviceTest, EachEngineHasADefaultDeviceOfItsOwn) {
    std::string firstId;
    {
        Engine first;
        firstId = AndroidDevice::Current().advertisingId().Get();
        EXPECT_EQ(AndroidDevice::Current().advertisingId().Get(), firstId);
    }
    // The first engine is gone before this one starts, so the ids are compared across successive
    // engines.
    Engine second;
    EXPECT_NE(AndroidDevice::Current().advertisingId().Get(), firstId)
        << "a new engine (a new data folder) must not inherit the last engine's advertising id";
}

}  // namespace
