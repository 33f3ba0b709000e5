/*
 * Answers a colour request with -1 when there is no board, with a preset colour at once, or with a
 * forecast queued as a task. A forecast starts on the main thread, where TakeSnapshot copies what
 * it needs, and goes on in AsyncStartCalculate, which reads the history, runs Forecast and records
 * the answer under one lock. Forecast groups the bubbles next to the landing cells, lets the
 * strategy add safe colours and weights, and draws a colour by weight. The count of queued
 * forecasts tells the destructor how long to wait.
 */
#include "play/forecast/StrategyForcast.h"

#include <algorithm>
#include <any>
#include <array>
#include <stdexcept>
#include <string>

#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "board/IGamePlayCtr.h"
#include "board/bubble/Bubble.h"
#include "board/grid/BubbleBoard.h"
#include "board/grid/GridModel.h"
#include "data/tables/BasicProbabilityConfig.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/IEnumerableUtil.h"
#include "framework/core/MultiThreadManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "play/PresetColours.h"
#include "play/forecast/AsyncTaskStrategy.h"
#include "play/scan/DetectorMachine.h"

namespace {

// Atomic because the main thread sets it while workers read it; relaxed order is enough, as no
// other data depends on it.
std::atomic<bool> workerLogOn{false};

// Both the length of the history and the length of the run that CheckSameColor looks for.
constexpr size_t kHistorySize = 3;

int LowestColumn() {
    const IGamePlayCtr* ctr = IGamePlayCtr::Current();
    return ctr ? static_cast<int>(ctr->GetLowestColumn()) : 0;
}

}  // namespace

void forecast_log::Refresh() {
    workerLogOn.store(DebugUtils::isOpenLog(), std::memory_order_relaxed);
}

void forecast_log::Error(const char* line) {
    if (!workerLogOn.load(std::memory_order_relaxed)) return;
    const std::vector<std::any> args{std::string(line)};
    platform::Log::Info(IEnumerableUtil::ListToString(&args));
}

StrategyForcast::StrategyForcast(StrategyContext context) : context_(std::move(context)) {}

StrategyForcast::~StrategyForcast() {
    WaitForForecasts();
}

void StrategyForcast::WaitForForecasts() {
    // wait(n) sleeps while the count is still n. The loop then reads it again, as another forecast
    // may be running: from 2 it wakes at 1 and sleeps on until 0.
    for (int n = running_.load(); n > 0; n = running_.load()) running_.wait(n);
}

std::string StrategyForcast::GetColorName(int id) {
    static constexpr std::array<const char*, 6> names = {"green",  "yellow", "red",
                                                         "purple", "blue",   "light blue"};
    return id >= 1 && id <= 6 ? names[static_cast<size_t>(id - 1)] : "nulevelll";
}

void StrategyForcast::ForecastDone() {
    // The count falls before the wake-up, or a waiter could find the old value and sleep on.
    running_.fetch_sub(1);
    running_.notify_all();
}

BubbleBoard* StrategyForcast::Board() {
    if (!bb) bb = context_.Board();
    return bb.Get();
}

void StrategyForcast::ReSet() {
    bb = context_.Board();
}

std::optional<IStrategy::BubbleList> StrategyForcast::GetViewableAreaColliderBubbles() {
    BubbleBoard* board = Board();
    BubbleList* list = board ? board->getBubbleList() : nullptr;
    if (!list) return std::nullopt;
    return *list;
}

ForecastSnapshot StrategyForcast::TakeSnapshot() {
    forecast_log::Refresh();
    ForecastSnapshot s;
    if (BubbleBoard* board = Board()) {
        if (const BubbleList* list = board->getBubbleList()) s.board = ForecastBoard::Take(*list);
        s.reachableCount = board->AllVisualBubble.size();
    }
    if (DetectorMachine* scanner = DetectorMachine::Instance.Get())
        s.landingCells = scanner->EmptySitePositions();
    s.levelProbability = GlobalData::levelProbability;
    s.invalidShot = GlobalData::InvalidShot;
    s.lowestRow = LowestColumn();
    for (const BasicProbabilityConfig& row : BasicProbabilityConfig::Datas())
        s.basePro.emplace_back(row.Id, row.Probability);
    s.bands = WeightBands();
    // Drawn here, so that the worker does not touch the strategy's own random source; the same
    // snapshot and history give the same colour.
    s.seed = static_cast<uint64_t>(context_.Draws().Range(0, 1 << 30));
    return s;
}

void StrategyForcast::AsyncGetRandomID(bool isForce, ColorCallback cb) {
    randomIdResoultCallBack = cb;
    BubbleBoard* board = bb.Get();
    // This request gets -1 even if a board can be fetched now; that board serves the next one.
    if (!board) {
        bb = context_.Board();
        if (cb) cb(-1);
        return;
    }
    if (!isForce) {
        if (const std::optional<int> preset = TakePresetColour(*board)) {
            {
                // The preset becomes the latest answer but does not enter the history, so a run of
                // equal answers is made of forecasts alone. The lock ends before the callback,
                // which may itself ask for resoultId().
                const std::lock_guard lock(shared_);
                resoultId_ = *preset;
            }
            if (cb) cb(*preset);
            return;
        }
    }
    if (!IsSync) {
        const int answer = GetRandomID();
        if (cb) cb(answer);
        return;
    }
    auto task = std::make_shared<AsyncTaskStrategy>(TakeSnapshot());
    AsyncTaskStrategy::SetStrategy(task, *this, std::move(cb));
    // Counted before the task can start, so that ForecastDone cannot take the count below zero and
    // the destructor cannot miss a queued forecast.
    ForecastQueued();
    MultiThreadManager::Instance().AddAsyncTask(task);
    // No thread to be had: the manager has set the flag without running the task, so the forecast
    // runs here; its answer is read in a later frame.
    if (task->condition()->IsFinish() && !task->Started()) task->Run();
}

int StrategyForcast::GetRandomID() {
    const ForecastSnapshot snapshot = TakeSnapshot();
    return AsyncStartCalculate(snapshot);
}

int StrategyForcast::AsyncStartCalculate(const ForecastSnapshot& snapshot) {
    // Held from reading the history to recording the answer; otherwise two forecasts could start
    // from the same history and overlook a third equal answer. If Forecast throws, nothing is
    // recorded.
    const std::lock_guard lock(lockd);
    ForecastTables tables;
    const int answer = Forecast(snapshot, tables, historyLst());
    SetHistoryRecord(answer);
    return answer;
}

int StrategyForcast::resoultId() const {
    const std::lock_guard lock(shared_);
    return resoultId_;
}

std::vector<int> StrategyForcast::historyLst() const {
    const std::lock_guard lock(shared_);
    return {historyLst_.begin(), historyLst_.end()};
}

void StrategyForcast::SetHistoryRecord(int id) {
    const std::lock_guard lock(shared_);
    resoultId_ = id;
    historyLst_.push_back(id);
    // An answer of -1 takes a place too. With 2, 2, 5 held, a new 4 leaves 2, 5, 4.
    if (historyLst_.size() > kHistorySize) historyLst_.pop_front();
}

int StrategyForcast::Forecast(const ForecastSnapshot& snapshot, ForecastTables& tables,
                              const std::vector<int>& history) const {
    const ForecastBoard& board = snapshot.board;
    // With nothing reachable the first bubble of the board decides, without any weights.
    if (snapshot.reachableCount == 0) return board.size() > 0 ? board[0].destroyColor : -1;
    tables = {};
    InitSameColorList(snapshot, tables);
    if (tables.siteDic.empty()) return -1;
    // Safe colours come before the weights, because the weights are worked out for the entries the
    // table holds by then.
    InitSafeColorList(snapshot, tables);
    InitExitColorDic(snapshot, tables.exitColorDic);
    return GetRandomBubbleByWeight(snapshot, tables, history);
}

void StrategyForcast::InitSameColorList(const ForecastSnapshot& snapshot, ForecastTables& tables) {
    if (snapshot.landingCells.empty()) {
        forecast_log::Error("DetectorMachine emptySitePositions is Null!!");
        return;
    }
    const ForecastBoard& board = snapshot.board;
    // Neighbours in the 9 lowest rows, on a board of 10 rows or more.
    const int rowLimit = snapshot.lowestRow < -8 ? snapshot.lowestRow + 8 : 0;
    for (const GridCell cell : snapshot.landingCells) {
        if (std::ranges::find(tables.siteDic, cell, &SiteTable::value_type::first) != tables.siteDic.end()) {
            // As when the table refuses the key: the pass ends, and no group colour is counted.
            forecast_log::Error("StrategyForcast: a landing cell is listed twice");
            // siteDic is not empty here, so Forecast goes on; under strategy D the colour table is
            // then empty and the last coloured bubble of the board decides.
            return;
        }
        tables.siteDic.emplace_back(cell, GetColorDestoryListBySite(board, cell, rowLimit, tables.siteDic));
    }
    for (auto& [cell, groups] : tables.siteDic) {
        for (SameArea& group : groups) {
            if (group.SameColorList.empty()) continue;
            group.dropNum = CaculateDropNumber(board, group.SameColorList, tables.copyBubbleList);
            group.isDrop = group.dropNum > 0;
        }
    }
    // Groups of one colour share an entry: their sizes add up, but of their falls only the largest
    // counts. Groups of 2 and 4 bubbles with falls of 0 and 5 give Count 6 and dropNum 5.
    for (const auto& [cell, groups] : tables.siteDic) {
        for (const SameArea& group : groups) {
            const int members = static_cast<int>(group.SameColorList.size());
            if (Probability* entry = FindColor(tables.exitColorDic, group.ColorId)) {
                entry->Count += members;
                if (group.isDrop) {
                    entry->isDrop = true;
                    entry->dropNum = std::max(entry->dropNum, group.dropNum);
                }
            } else {
                Probability added;
                added.Count = members;
                added.isDrop = group.isDrop;
                added.dropNum = group.dropNum;
                tables.exitColorDic.emplace_back(group.ColorId, added);
            }
        }
    }
}

void StrategyForcast::InitSafeColorList(const ForecastSnapshot& /*snapshot*/,
                                        ForecastTables& /*tables*/) const {}

void StrategyForcast::InitExitColorDic(const ForecastSnapshot& /*snapshot*/,
                                       ColorTable& /*exitColorDic*/) const {}

void StrategyForcast::WeighColorTable(const ForecastSnapshot& snapshot, ColorTable& exitColorDic) {
    const std::vector<WeightBand> rows =
        GetCurrentIncreaseProbablityList(snapshot.bands, snapshot.levelProbability);
    for (auto& [color, entry] : exitColorDic) {
        // The quantity weight comes first, as this call is handed the increaseId that the drop
        // weight's test looks up below.
        entry.QuantityPro = GetQuantityWeightByNum(entry.Count, rows, entry.increaseId);
        const auto base = std::ranges::find(snapshot.basePro, color, &std::pair<int, int>::first);
        entry.BasePro = base == snapshot.basePro.end() ? 0 : base->second;
        const bool known = GetCurrentIncreaseProBablityById(snapshot.bands, entry.increaseId) != nullptr;
        // A colour without a fall, or with an increaseId that has no row in the table, gets no
        // drop weight.
        entry.DropPro = known && entry.isDrop ? GetDropWeitghtByNum(entry.dropNum, rows) : 0;
    }
}

int StrategyForcast::GetRandomBubbleByWeight(const ForecastSnapshot& snapshot, ForecastTables& tables,
                                             const std::vector<int>& history) {
    ColorTable& table = tables.exitColorDic;
    const auto notSafeOnly = [](const ColorTable::value_type& e) { return !e.second.IsSafe(); };
    const auto n = std::ranges::count_if(table, notSafeOnly);
    // A single colour that is not safe wins without a draw, even if it was the last three answers.
    if (n == 1) return std::ranges::find_if(table, notSafeOnly)->first;
    // Three same answers in a row while shots keep missing: that colour sits this draw out.
    if (int same = -1; snapshot.invalidShot > 1 && CheckSameColor(history, same)) {
        const auto entry = std::ranges::find(table, same, &ColorTable::value_type::first);
        if (entry != table.end() && !entry->second.IsSafe()) table.erase(entry);
    }
    // Safe colours alone are not drawn from; the coloured bubble nearest the end of the board's
    // list decides.
    if (n == 0) {
        const auto& bubbles = snapshot.board.bubbles();
        const auto last = std::ranges::find_if(bubbles.rbegin(), bubbles.rend(), &ForecastBubble::HasColor);
        return last == bubbles.rend() ? -1 : last->destroyColor;
    }
    int total = 0;
    for (const auto& [color, entry] : table) total += entry.AmountWeight();
    if (total <= 0) return -1;
    platform::Random random(snapshot.seed);
    const int d = random.Range(1, total + 1);
    int sum = 0;
    // Each colour owns as many numbers as it weighs: with weights 3 and 5, d from 1 to 3 gives the
    // first colour and 4 to 8 the second. A weight of 0 is never drawn.
    for (const auto& [color, entry] : table) {
        sum += entry.AmountWeight();
        if (sum >= d) return color;
    }
    return -1;
}

bool StrategyForcast::CheckSameColor(const std::vector<int>& history, int& id) {
    // A shorter history is never a run, and id is then left as it was.
    if (history.size() != kHistorySize ||
        !std::ranges::all_of(history, [&history](int h) { return h == history.front(); }))
        return false;
    id = history.front();
    return true;
}

void StrategyForcast::GetAirDumFishDirection(Bubble* target, DirectionCallback cb) {
    BubbleBoard* board = Board();
    const BubbleList* list = board ? board->getBubbleList() : nullptr;
    int direction = 2;
    // A missing target, like a missing list, leaves the direction at 2.
    if (target && list) {
        direction = AirDumFishDirection(ForecastBoard::Take(*list), target->Cell(),
                                        GameSetting::Ins().airDrumFishCountY);
    }
    if (cb) cb(direction);
}
