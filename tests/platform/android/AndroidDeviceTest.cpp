#include <gtest/gtest.h>

#include "platform/android/AndroidDevice.h"

using namespace platform;

namespace {

TEST(AndroidDeviceTest, TheNewestDeviceIsCurrentUntilItGoes) {
    AndroidDevice outer;
    EXPECT_EQ(&AndroidDevice::Current(), &outer);
    {
        AndroidDeviceOptions options;
        options.settings.apiLevel = 33;
        AndroidDevice inner(options);
        EXPECT_EQ(&AndroidDevice::Current(), &inner);
        EXPECT_EQ(AndroidDevice::Current().settings().apiLevel, 33);
    }
    EXPECT_EQ(&AndroidDevice::Current(), &outer);
    EXPECT_EQ(outer.settings().apiLevel, 0);
}

}  // namespace
