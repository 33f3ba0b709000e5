#pragma once

#include <functional>
#include <memory>

#include "framework/core/AsyncTask.h"
#include "play/forecast/ForecastSnapshot.h"

class StrategyForcast;

// One colour forecast on its worker thread: it owns the snapshot it runs on, and its answer (-1
// until the forecast ends, and for a failed one) reaches the requester's callback on the main thread.
class AsyncTaskStrategy : public AsyncTask {
  public:
    using ColorCallback = std::function<void(int colorId)>;

    explicit AsyncTaskStrategy(ForecastSnapshot snapshot);

    // Main thread: keeps the strategy and the callback and has GlobalHandler::WaitTask hand the answer
    // to the callback in the first frame after the flag is set.
    static void SetStrategy(const std::shared_ptr<AsyncTaskStrategy>& task, StrategyForcast& strategy,
                            ColorCallback callback);

    void Run() override;
    void Close() override {}

    // Whether Run has begun: a task whose flag is set but that never ran got no thread.
    bool Started() const { return started_.load(std::memory_order_acquire); }
    // Read on the main thread after the flag.
    int resoultId() const { return resoultId_; }

  private:
    StrategyForcast* StrategyMgr = nullptr;
    ColorCallback resoultCallBack;  // the requester's; main thread only
    ForecastSnapshot snapshot_;
    int resoultId_ = -1;
    std::atomic<bool> started_{false};
};
