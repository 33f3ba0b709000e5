#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "board/bubble/BubbleSimulation.h"
#include "platform/scene/Ref.h"
#include "play/IStrategy.h"
#include "play/StrategyContext.h"
#include "play/forecast/ForecastSimulation.h"
#include "play/forecast/ForecastSnapshot.h"

class BubbleBoard;

// The working tables of one forecast; they belong to it alone.
struct ForecastTables {
    ColorTable exitColorDic;
    SiteTable siteDic;
    std::vector<int> safeLst;  // strategy E's safe bubbles
    // The simulation copy of the latest drop count; each count rebuilds it in the same room.
    std::vector<BubbleSimulation> copyBubbleList;
};

// The forecast colour strategies: a preset colour of the level is handed out at once; every other
// colour is forecast on a worker thread from a snapshot of the board and the reachability scan, and
// handed back on the main thread through GlobalHandler::WaitTask, one frame or more later. Each
// request is answered exactly once. Shared between the threads are only the latest answer and the
// history of the last three, under a lock; forecasts of one strategy never overlap. The worker calls
// the strategy's virtual steps, which read only the snapshot and the forecast's tables; a derived
// strategy therefore waits for its forecasts in its own destructor (WaitForForecasts).
class StrategyForcast : public IStrategy, public ForecastSimulation {
  public:
    explicit StrategyForcast(StrategyContext context);
    ~StrategyForcast() override;

    // The forecast now, on the calling thread (the main thread); the game asks asynchronously.
    int GetRandomID() override;
    // Takes the level controller's board; the history stays.
    void ReSet() override;
    void AsyncGetRandomID(bool isForce, ColorCallback cb) override;
    // At once, on the live board: 1 (left) or 2 (right); 2 without a board.
    void GetAirDumFishDirection(Bubble* target, DirectionCallback cb) override;
    // The board's own list of all its bubbles.
    std::optional<BubbleList> GetViewableAreaColliderBubbles() override;
    // The clamped weight; strategy E replaces it.
    int GetProbability(int pro) override { return IStrategy::GetProbability(pro); }

    // The steps every forecast takes after its site pass, in this order, on the forecast's thread:
    // the safe colours (none here), then the weights of the colour table (none here).
    virtual void InitSafeColorList(const ForecastSnapshot& snapshot, ForecastTables& tables) const;
    virtual void InitExitColorDic(const ForecastSnapshot& snapshot, ColorTable& exitColorDic) const;

    // Main thread: the snapshot of what a forecast reads.
    ForecastSnapshot TakeSnapshot();
    // The worker's entry (any thread): the forecast under the forecast lock; its answer becomes the
    // latest answer and enters the history. A failure passes the lock back and throws on.
    int AsyncStartCalculate(const ForecastSnapshot& snapshot);
    // The forecast itself, on a snapshot and the history before it; -1 when there is no colour.
    int Forecast(const ForecastSnapshot& snapshot, ForecastTables& tables,
                 const std::vector<int>& history) const;

    // The site pass: the groups next to every landing cell, their falls, and the colour table's
    // counts.
    static void InitSameColorList(const ForecastSnapshot& snapshot, ForecastTables& tables);
    // The colour drawn by weight from the colour table.
    static int GetRandomBubbleByWeight(const ForecastSnapshot& snapshot, ForecastTables& tables,
                                       const std::vector<int>& history);
    // The history holds three answers, all the colour `id`.
    static bool CheckSameColor(const std::vector<int>& history, int& id);

    // For debug texts: the colour's name, "nulevelll" for an id that is no colour.
    static std::string GetColorName(int id);
    static void DebugInfo() {}

    // Forecasts run on a worker thread; never changed.
    const bool IsSync = true;
    // The callback of the latest request; main thread.
    ColorCallback randomIdResoultCallBack;

    int resoultId() const;
    std::vector<int> historyLst() const;

    // Counts a forecast in before its task is queued, and out once it is done with this strategy.
    void ForecastQueued() { running_.fetch_add(1); }
    void ForecastDone();

  protected:
    // Every row of the strategy's weight table in table order, read into the snapshot; main thread.
    virtual std::vector<WeightBand> WeightBands() const = 0;
    // The weights of the colour table from the snapshot's weight table, as D and E give them.
    static void WeighColorTable(const ForecastSnapshot& snapshot, ColorTable& exitColorDic);
    // Until no forecast of this strategy runs.
    void WaitForForecasts();

  private:
    BubbleBoard* Board();
    void SetHistoryRecord(int id);

    StrategyContext context_;
    platform::Ref<BubbleBoard> bb;  // main thread only
    std::mutex lockd;               // held by a forecast from start to end
    mutable std::mutex shared_;     // guards the two values below, held only to read or write them
    int resoultId_ = -1;
    std::deque<int> historyLst_;
    std::atomic<int> running_{0};
};

// Logging off the main thread: the debug-log switch as the main thread last saw it, written to the
// thread-safe log sink.
namespace forecast_log {
void Refresh();  // main thread
void Error(const char* line);
}  // namespace forecast_log
