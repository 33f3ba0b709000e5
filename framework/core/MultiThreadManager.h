#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/core/AsyncTask.h"
#include "framework/core/SingletonMono.h"

// Runs each background task on a new worker thread and keeps the list of running tasks under its
// lock. Finished workers are joined every frame; when the manager goes it closes the tasks still
// running and joins their workers.
class MultiThreadManager : public SingletonMono<MultiThreadManager> {
  public:
    ~MultiThreadManager() override;

    // Registers the task and starts it on a new worker; a task still running is refused and logged.
    void AddAsyncTask(const std::shared_ptr<AsyncTask>& runable);
    // Takes the task off the running list (nothing when it is not there); any thread.
    void FinishTask(const AsyncTask* asyncTask);
    size_t RunningCount() const;

  protected:
    void Update() override { JoinFinished(); }
    void OnDestroy() override;

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<AsyncTask> task;  // released here, on the main thread, never on the worker
        std::unique_ptr<std::atomic<bool>> done;
    };
    void JoinFinished();
    void JoinAll();

    mutable std::mutex obj;  // guards taskList; no task code runs under it
    std::vector<std::shared_ptr<AsyncTask>> taskList;
    std::vector<Worker> workers_;  // main thread only
};
