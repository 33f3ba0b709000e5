/*
 * Runs a task on its worker and reports its end whether or not the work threw.
 */
#include "framework/core/AsyncTask.h"

#include <exception>
#include <string>

#include "framework/core/MultiThreadManager.h"
#include "platform/core/Log.h"

MultiThreadManager& AsyncTask::multiThreadMgr() const {
    return manager_ ? *manager_ : MultiThreadManager::Instance();
}

void AsyncTask::Execute() {
    try {
        Run();
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("background task failed: ") + e.what());
    } catch (...) {
        platform::Log::Error("background task failed");
    }
    if (condition_) condition_->SetFinish();
    // FinishTask comes last; Execute does not touch the task after it.
    multiThreadMgr().FinishTask(this);
}
