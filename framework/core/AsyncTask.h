#pragma once

#include <atomic>
#include <memory>

#include "framework/core/GlobalHandler.h"

class MultiThreadManager;

// A piece of work for a worker thread. Run does the whole computation there: it touches no scene
// object and no main-thread service, stores its result in the task and then sets the task's flag.
// Everything else (creation, Close, the wait's callback) happens on the main thread.
class AsyncTask {
  public:
    using SycCheckCondition = GlobalHandler::SycCheckCondition;

    explicit AsyncTask(std::shared_ptr<SycCheckCondition> condition) : condition_(std::move(condition)) {}
    virtual ~AsyncTask() = default;
    AsyncTask(const AsyncTask&) = delete;
    AsyncTask& operator=(const AsyncTask&) = delete;

    // Stops or releases the task; main thread, possibly while Run is still busy on its worker.
    virtual void Close() = 0;
    // The work; worker thread.
    virtual void Run() = 0;

    // The manager singleton. A started task answers with the manager running it, so Run may call
    // FinishTask through it from the worker.
    MultiThreadManager& multiThreadMgr() const;

    // The worker's entry: Run, set the flag, leave the running list. The flag is set also when Run
    // failed (logged), so the main thread's wait ends with the task's result as it stood.
    void Execute();

    const std::shared_ptr<SycCheckCondition>& condition() const { return condition_; }

  private:
    friend class MultiThreadManager;
    std::shared_ptr<SycCheckCondition> condition_;
    MultiThreadManager* manager_ = nullptr;  // set before the worker starts; outlives it
    std::atomic<bool> busy_{false};          // a worker runs it, up to the end of Execute
};
