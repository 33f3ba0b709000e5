/*
 * Runs each task on a thread of its own and tracks it twice: taskList says what counts as running,
 * workers_ owns the threads. A task may leave the first list before its thread ends, so its busy
 * flag blocks a second start until Execute has returned.
 */
#include "framework/core/MultiThreadManager.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

MultiThreadManager::~MultiThreadManager() {
    // A std::thread destroyed while joinable ends the program. After OnDestroy the list is already
    // empty and this does nothing.
    JoinAll();
}

void MultiThreadManager::AddAsyncTask(const std::shared_ptr<AsyncTask>& runable) {
    if (!runable) return;
    {
        const std::lock_guard lock(obj);
        // A task that left the list itself may still be finishing Execute on its worker.
        const bool listed = std::find(taskList.begin(), taskList.end(), runable) != taskList.end();
        if (listed || runable->busy_.load(std::memory_order_acquire)) {
            platform::Log::Info("已经存在任务！！！");
            return;
        }
        taskList.push_back(runable);
        runable->manager_ = this;
        runable->busy_.store(true, std::memory_order_relaxed);
    }
    // The flag sits on the heap so its address holds when the Worker is moved into the vector.
    Worker worker{{}, runable, std::make_unique<std::atomic<bool>>(false)};
    try {
        // Raw pointers suffice, as the Worker owns both objects until after the join.
        worker.thread = std::thread([task = runable.get(), done = worker.done.get()] {
            task->Execute();
            task->busy_.store(false, std::memory_order_release);
            // Set last: once it reads true, JoinFinished joins the thread and frees the task and
            // this flag.
            done->store(true, std::memory_order_release);
        });
    } catch (const std::system_error& e) {
        // No thread to be had: the task cannot run, but its wait must still end.
        platform::Log::Error(std::string("background task not started: ") + e.what());
        if (runable->condition()) runable->condition()->SetFinish();
        runable->busy_.store(false, std::memory_order_release);
        FinishTask(runable.get());
        return;
    }
    workers_.push_back(std::move(worker));
}

void MultiThreadManager::FinishTask(const AsyncTask* asyncTask) {
    const std::lock_guard lock(obj);
    std::erase_if(taskList,
                  [asyncTask](const std::shared_ptr<AsyncTask>& t) { return t.get() == asyncTask; });
}

size_t MultiThreadManager::RunningCount() const {
    const std::lock_guard lock(obj);
    return taskList.size();
}

void MultiThreadManager::OnDestroy() {
    std::vector<std::shared_ptr<AsyncTask>> running;
    {
        const std::lock_guard lock(obj);
        // Copied so that Close runs without the lock; a Close that reached FinishTask would
        // otherwise deadlock on it.
        running = taskList;
    }
    for (const auto& task : running) task->Close();
    JoinAll();
}

void MultiThreadManager::JoinFinished() {
    std::erase_if(workers_, [](Worker& w) {
        if (!w.done->load(std::memory_order_acquire)) return false;
        w.thread.join();
        return true;
    });
}

void MultiThreadManager::JoinAll() {
    for (Worker& w : workers_) w.thread.join();
    workers_.clear();
}
