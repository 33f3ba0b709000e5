/*
 * Checks the timing of the toast queue: one toast is visible at a time, for two seconds, and the
 * next follows when it ends. Time comes from the engine's clock through the device, or from a
 * function passed to the queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/android/AndroidDevice.h"
#include "platform/loop/Engine.h"

using namespace platform;

namespace {

std::string VisibleText(ToastQueue& toasts) {
    const Toast* toast = toasts.Visible();
    return toast ? toast->text : "";
}

TEST(ToastQueueTest, ShowsEachToastForTwoSecondsOneAfterAnother) {
    Engine engine;
    AndroidDevice device;
    ToastQueue& toasts = device.toasts();
    std::vector<std::string> heard;
    toasts.AddListener(platform::kUnbound, [&](const Toast& t) { heard.push_back(t.text); });

    toasts.Show("not enough coins");
    toasts.Show("second");
    EXPECT_EQ(VisibleText(toasts), "not enough coins");
    engine.StepSeconds(1.9);
    EXPECT_EQ(VisibleText(toasts), "not enough coins");
    // 1.9 + 0.2 = 2.1 s passes the first toast's end at 2 s; the next 2.0 s reach 4.1 s, past the
    // second's end at 4 s.
    engine.StepSeconds(0.2);
    EXPECT_EQ(VisibleText(toasts), "second");  // queued behind the first
    engine.StepSeconds(2.0);
    EXPECT_EQ(toasts.Visible(), nullptr);

    ASSERT_EQ(toasts.shown().size(), 2u);
    EXPECT_DOUBLE_EQ(toasts.shown()[1].shownAt, toasts.shown()[0].hiddenAt);
    EXPECT_EQ(heard, (std::vector<std::string>{"not enough coins", "second"}));
}

TEST(ToastQueueTest, KeepsTimeWhileTheGameIsStopped) {
    Engine engine;
    AndroidDevice device;
    // Scaled time stands still from here, so the toast can end only if the queue counts unscaled
    // time.
    engine.time().SetTimeScale(0);
    device.toasts().Show("paused");
    engine.StepSeconds(2.1);
    EXPECT_EQ(device.toasts().Visible(), nullptr);
}

TEST(ToastQueueTest, ARemovedListenerHearsNothing) {
    double now = 0;
    ToastQueue toasts([&] { return now; });
    int calls = 0;
    const int id = toasts.AddListener(platform::kUnbound, [&](const Toast&) { ++calls; });
    toasts.RemoveListener(id);
    toasts.Show("quiet");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(toasts.shown().size(), 1u);
}

}  // namespace
