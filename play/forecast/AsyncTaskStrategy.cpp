/*
 * Carries one colour forecast from the main thread to a worker and its answer back. SetStrategy
 * must come before Run, which calls through the strategy pointer it stores; Run then calculates,
 * stores the answer and sets the condition the main thread waits on.
 */
#include "play/forecast/AsyncTaskStrategy.h"

#include <exception>
#include <string>

#include "framework/core/MultiThreadManager.h"
#include "platform/core/Log.h"
#include "play/forecast/StrategyForcast.h"

AsyncTaskStrategy::AsyncTaskStrategy(ForecastSnapshot snapshot)
    : AsyncTask(std::make_shared<SycCheckCondition>()), snapshot_(std::move(snapshot)) {}

void AsyncTaskStrategy::SetStrategy(const std::shared_ptr<AsyncTaskStrategy>& task, StrategyForcast& strategy,
                                    ColorCallback callback) {
    task->StrategyMgr = &strategy;
    task->resoultCallBack = std::move(callback);
    GlobalHandler::Instance().WaitTask(task->condition(), [task] {
        if (task->resoultCallBack) task->resoultCallBack(task->resoultId_);
        task->Close();
    });
}

void AsyncTaskStrategy::Run() {
    started_.store(true, std::memory_order_release);
    int answer = -1;
    // A failure is caught here so that ForecastDone and SetFinish still run and the requester gets
    // -1.
    try {
        answer = StrategyMgr->AsyncStartCalculate(snapshot_);
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("colour forecast failed: ") + e.what());
    } catch (...) {
        platform::Log::Error("colour forecast failed");
    }
    // Past this point the strategy may be gone.
    StrategyMgr->ForecastDone();
    // Stored before SetFinish, since the callback reads it once the condition is set.
    resoultId_ = answer;
    condition()->SetFinish();
    multiThreadMgr().FinishTask(this);
}
