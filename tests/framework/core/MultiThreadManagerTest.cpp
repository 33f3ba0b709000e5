#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <semaphore>
#include <stdexcept>
#include <thread>

#include "framework/core/GlobalHandler.h"
#include "framework/core/MultiThreadManager.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"

namespace {

using namespace std::chrono_literals;
using Condition = GlobalHandler::SycCheckCondition;

// Squares its input the way the colour forecast works: the result starts at -1, Run stores it,
// sets the flag and leaves the running list itself.
class SquareTask : public AsyncTask {
  public:
    SquareTask(std::shared_ptr<Condition> condition, int input)
        : AsyncTask(std::move(condition)), input(input) {}

    void Run() override {
        if (gate) gate->acquire();
        if (input < 0) throw std::runtime_error("no square for a negative input");
        worker = std::this_thread::get_id();
        result = input * input;
        condition()->SetFinish();
        multiThreadMgr().FinishTask(this);
        if (tail) tail->acquire();
        runs.fetch_add(1);
    }
    void Close() override { closed = true; }

    const int input;
    int result = -1;
    std::thread::id worker;
    bool closed = false;
    std::binary_semaphore* gate = nullptr;       // holds Run until released
    std::counting_semaphore<8>* tail = nullptr;  // holds Run after it has left the running list
    std::atomic<int> runs{0};
};

class MultiThreadManagerTest : public ::testing::Test {
  protected:
    std::counting_semaphore<8> tail{0};  // outlives the engine, which joins every worker
    platform::Engine engine;

    // The forecast's order: flag, wait, then start.
    std::shared_ptr<SquareTask> Start(int input, int* received, std::binary_semaphore* gate = nullptr,
                                      std::counting_semaphore<8>* tail = nullptr) {
        auto condition = std::make_shared<Condition>();
        auto task = std::make_shared<SquareTask>(condition, input);
        task->gate = gate;
        task->tail = tail;
        GlobalHandler::Instance().WaitTask(condition, [task, received] {
            *received = task->result;
            task->Close();
        });
        MultiThreadManager::Instance().AddAsyncTask(task);
        return task;
    }
    // Steps frames until `done` holds, for at most ten seconds of real time.
    template <class Pred>
    bool StepUntil(Pred done) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine.Step();
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
};

TEST_F(MultiThreadManagerTest, TwoTasksOfOneFrameRunOnTwoThreadsWithTheirOwnResults) {
    int first = 0, second = 0;
    auto a = Start(3, &first);
    auto b = Start(7, &second);
    ASSERT_TRUE(StepUntil([&] { return first != 0 && second != 0; }));
    EXPECT_EQ(first, 9);
    EXPECT_EQ(second, 49);
    EXPECT_NE(a->worker, b->worker);
    EXPECT_NE(a->worker, std::this_thread::get_id());
    EXPECT_TRUE(a->closed && b->closed);
    EXPECT_EQ(MultiThreadManager::Instance().RunningCount(), 0u);
}

TEST_F(MultiThreadManagerTest, ATaskStillRunningIsRefused) {
    std::binary_semaphore gate(0);
    int received = 0;
    auto task = Start(4, &received, &gate);
    platform::LogCapture log;
    MultiThreadManager::Instance().AddAsyncTask(task);
    EXPECT_TRUE(log.Contains("已经存在任务！！！"));
    EXPECT_EQ(MultiThreadManager::Instance().RunningCount(), 1u);
    gate.release();
    ASSERT_TRUE(StepUntil([&] { return received != 0; }));
    EXPECT_EQ(received, 16);
}

// The forecast leaves the list from its own Run; until its worker is through, a second worker on the
// same task would race the first.
TEST_F(MultiThreadManagerTest, ATaskThatLeftTheListIsRefusedUntilItsWorkerHasEnded) {
    int received = 0;
    auto task = Start(6, &received, nullptr, &tail);
    ASSERT_TRUE(
        StepUntil([&] { return received != 0 && MultiThreadManager::Instance().RunningCount() == 0; }));
    platform::LogCapture log;
    MultiThreadManager::Instance().AddAsyncTask(task);
    EXPECT_TRUE(log.Contains("已经存在任务！！！"));
    EXPECT_EQ(MultiThreadManager::Instance().RunningCount(), 0u);

    tail.release(8);  // later runs pass their tail at once
    bool accepted = false;
    StepUntil([&] {
        if (accepted) return true;
        log.Clear();
        MultiThreadManager::Instance().AddAsyncTask(task);
        return accepted = !log.Contains("已经存在任务！！！");
    });
    ASSERT_TRUE(accepted);
    ASSERT_TRUE(StepUntil([&] { return task->runs.load() == 2; }));
    EXPECT_EQ(task->result, 36);
}

TEST_F(MultiThreadManagerTest, AFailingTaskStillEndsItsWaitWithMinusOne) {
    platform::LogCapture log;
    int received = 0;
    Start(-2, &received);
    ASSERT_TRUE(StepUntil([&] { return received != 0; }));
    EXPECT_EQ(received, -1);
    EXPECT_TRUE(log.Contains("background task failed: no square for a negative input"));
    EXPECT_EQ(MultiThreadManager::Instance().RunningCount(), 0u);
}

TEST(MultiThreadManagerShutdownTest, ClosesRunningTasksAndJoinsTheirWorkers) {
    std::binary_semaphore gate(0);
    std::shared_ptr<SquareTask> task;
    std::thread release;
    {
        platform::Engine engine;
        task = std::make_shared<SquareTask>(std::make_shared<Condition>(), 5);
        task->gate = &gate;
        MultiThreadManager::Instance().AddAsyncTask(task);
        release = std::thread([&] {
            std::this_thread::sleep_for(20ms);
            gate.release();
        });
    }  // the engine's end destroys the manager, which must wait for the worker
    EXPECT_TRUE(task->closed);
    EXPECT_EQ(task->result, 25);
    EXPECT_TRUE(task->condition()->IsFinish());
    release.join();
}

}  // namespace
