#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "framework/core/GlobalHandler.h"
#include "framework/core/MultiThreadManager.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"

// Many overlapping background tasks, run under ThreadSanitizer: every result must cross to the main
// thread through its flag alone, and the task list must stay consistent under its lock.
namespace {

using namespace std::chrono_literals;
using Condition = GlobalHandler::SycCheckCondition;

// Works for a while like the colour forecast, then stores its result, sets its flag and leaves the
// running list itself; every seventh task fails instead.
class BusyTask : public AsyncTask {
  public:
    BusyTask(std::shared_ptr<Condition> condition, int id) : AsyncTask(std::move(condition)), id(id) {}

    void Run() override {
        if (id % 7 == 3) throw std::runtime_error("forecast failed");
        uint64_t sum = 0;
        for (int i = 0; i < 20000 + (id % 13) * 1000; ++i) sum += static_cast<uint64_t>(i ^ id);
        result = static_cast<int>(sum % 1000) + id * 1000;
        condition()->SetFinish();
        // Busy a while longer, so the main thread meets the result with only the flag ordering it.
        for (int i = 0; i < 200000; ++i) spin.fetch_add(1, std::memory_order_relaxed);
        multiThreadMgr().FinishTask(this);
    }
    void Close() override { closed.store(true); }

    static int Expected(int id) {
        if (id % 7 == 3) return -1;
        uint64_t sum = 0;
        for (int i = 0; i < 20000 + (id % 13) * 1000; ++i) sum += static_cast<uint64_t>(i ^ id);
        return static_cast<int>(sum % 1000) + id * 1000;
    }

    const int id;
    int result = -1;  // written on the worker, read on the main thread after the flag
    std::atomic<bool> closed{false};
    std::atomic<int> spin{0};
};

TEST(TaskStressTest, OverlappingTasksHandTheirResultsToTheMainThread) {
    platform::Engine engine;
    constexpr int kFrames = 40;
    constexpr int kPerFrame = 6;
    std::vector<int> received(kFrames * kPerFrame, 0);
    int done = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        for (int k = 0; k < kPerFrame; ++k) {
            const int id = frame * kPerFrame + k;
            auto condition = std::make_shared<Condition>();
            auto task = std::make_shared<BusyTask>(condition, id);
            GlobalHandler::Instance().WaitTask(condition, [task, &received, &done] {
                received[task->id] = task->result;
                task->Close();
                ++done;
            });
            MultiThreadManager::Instance().AddAsyncTask(task);
        }
        EXPECT_LE(MultiThreadManager::Instance().RunningCount(),
                  static_cast<size_t>((frame + 1) * kPerFrame));
        engine.Step();
    }
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (done < kFrames * kPerFrame && std::chrono::steady_clock::now() < deadline) {
        engine.Step();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(done, kFrames * kPerFrame);
    while (MultiThreadManager::Instance().RunningCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(MultiThreadManager::Instance().RunningCount(), 0u);
    for (int id = 0; id < kFrames * kPerFrame; ++id) EXPECT_EQ(received[id], BusyTask::Expected(id)) << id;
}

// Each run counts itself in a plain field, so two workers on one task would race there (and show as
// an overlap). After leaving the running list a run lingers until the main thread has tried to add
// every task again at least once.
class RepeatTask : public AsyncTask {
  public:
    explicit RepeatTask(const std::atomic<int>& rounds)
        : AsyncTask(std::make_shared<Condition>()), rounds(rounds) {}

    void Run() override {
        if (running.fetch_add(1) != 0) overlapped.store(true);
        ++runs;
        const int seen = rounds.load();
        condition()->SetFinish();
        multiThreadMgr().FinishTask(this);
        const auto deadline = std::chrono::steady_clock::now() + 50ms;
        while (rounds.load() < seen + 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        running.fetch_sub(1);
    }
    void Close() override {}

    const std::atomic<int>& rounds;
    int runs = 0;  // worker only, until the workers are joined
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
};

TEST(TaskStressTest, TasksAddedAgainNeverRunTwiceAtOnce) {
    std::atomic<int> rounds{0};
    std::vector<std::shared_ptr<RepeatTask>> tasks;
    for (int i = 0; i < 8; ++i) tasks.push_back(std::make_shared<RepeatTask>(rounds));
    {
        platform::Engine engine;
        platform::LogCapture log;  // the many refusals
        for (int frame = 0; frame < 200; ++frame) {
            for (const auto& task : tasks) MultiThreadManager::Instance().AddAsyncTask(task);
            rounds.fetch_add(1);
            engine.Step();
            std::this_thread::sleep_for(100us);
        }
        rounds.store(1 << 20);  // no run lingers past the end
    }                           // the manager joins every worker
    for (const auto& task : tasks) {
        EXPECT_FALSE(task->overlapped.load());
        EXPECT_GE(task->runs, 2) << "added again once its worker had ended";
    }
}

TEST(TaskStressTest, ShutdownWhileTasksRunClosesAndJoinsThem) {
    std::vector<std::shared_ptr<BusyTask>> tasks;
    {
        platform::Engine engine;
        for (int id = 0; id < 32; ++id) {
            tasks.push_back(std::make_shared<BusyTask>(std::make_shared<Condition>(), id));
            MultiThreadManager::Instance().AddAsyncTask(tasks.back());
        }
        engine.Step();
    }
    for (const auto& task : tasks) {
        EXPECT_TRUE(task->condition()->IsFinish());
        EXPECT_EQ(task->result, BusyTask::Expected(task->id));
    }
}

}  // namespace
