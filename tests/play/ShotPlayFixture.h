#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "PlayFixture.h"
#include "board/MapData.h"
#include "board/bubble/BubbleFactory.h"
#include "data/player/DataManager.h"

// A level in play on the real board and controller, its board rebuilt from cell records; shots arrive
// in their landing cells as a flight leaves them, and the board and the controller take it from there.
// The level flow's and the daily tasks' hand-overs are recorded.
class ShotPlayTest : public ::testing::Test, public PlayFixture {
  protected:
    struct Win {
        LevelNetInfo result;
        int difficulty;
        int preDifficulty;
    };
    std::vector<Win> wins;
    std::vector<std::pair<bool, int>> buySteps;
    int loses = 0;
    std::vector<std::tuple<TaskKind, int, int>> tasks;

    ShotPlayTest() {
        GamePlayCtr::Services services;
        services.GameWin = [this](const LevelNetInfo& r, int d, int p) { wins.push_back({r, d, p}); };
        services.BuyStep = [this](bool withProps, int fails) { buySteps.emplace_back(withProps, fails); };
        services.GameLose = [this] { ++loses; };
        services.UpdateTask = [this](TaskKind k, int n, int t) { tasks.emplace_back(k, n, t); };
        GamePlayCtr::SetServices(std::move(services));
    }
    ~ShotPlayTest() override { DataManager::SetCommConfig({}); }

    BubbleBoard& Board() const { return *dynamic_cast<BubbleBoard*>(ctr->_bubbleBoard.Get()); }
    Bubble* At(int x, int y) const { return Board().GetBubbleAtGrid(x, y); }

    static void SetPopDelay(bool on) {
        CommConfigBean config = DataManager::CommConfig();
        config.popDelay = on;
        DataManager::SetCommConfig(config);
    }
    // The level 1 started and its launcher filled, then its board rebuilt from the records.
    void StartOn(std::vector<CellRecord> records) {
        StartAndFill();
        auto data = std::make_unique<MapData>();
        data->BubbleData = std::move(records);
        Board().SetMapData(std::move(data));
        Board().UpdateLoadingMap();
        Board().UpdateBoardedBubbles();
    }
    // A row of one id from column `from` to `to` in row y.
    static void Row(std::vector<CellRecord>& records, int y, int from, int to, int id) {
        for (int x = from; x <= to; ++x) records.push_back({x, y, id, 0});
    }

    // A shot of the id whose flight ends in this frame at (x, y), the cell the aim line chose.
    Bubble* Land(int id, int x, int y) {
        Bubble* shot =
            BubbleFactory::CreateBubble(id, ctr->BubbleParent(), {}, {}, GlobalData::Bubble_Diameter);
        shot->component->SetBubbleColor(id, false, 0, true);
        const platform::Vec3 local = GlobalData::GetMapLocalPosition(x, y);
        shot->transform().SetPosition(Board().transform().TransformPoint(local) -
                                      platform::Vec3{0, 0.01f, 0});
        shot->isMoving = true;
        shot->isMoveOver = true;
        ctr->flyEndCoordinate = {static_cast<float>(x), static_cast<float>(y)};
        ctr->flyEndPos = local;
        ctr->_flyingBubbles.push_back(shot);
        ctr->SetCurrentShootType(id == GlobalData::UniversalId ? ShootType::Universal : ShootType::Ordinary);
        ctr->SetCurrentShootStatus(ShootStatus::Flying);
        engine.Step();
        return shot;
    }

    double Now() { return engine.time().time(); }
    // Steps frame by frame for up to `seconds` and notes, for each bubble, the first time `happened`.
    std::map<const Bubble*, double> Watch(const std::vector<Bubble*>& bubbles, double seconds,
                                          const std::function<bool(Bubble&)>& happened) {
        std::map<const Bubble*, double> at;
        const double end = Now() + seconds;
        while (Now() < end) {
            engine.Step();
            for (Bubble* b : bubbles) {
                if (!at.contains(b) && happened(*b)) at[b] = Now();
            }
        }
        return at;
    }
    static bool Popped(Bubble& b) {
        const platform::SceneObject* body = b.ShowingPart();
        return !body || !body->activeSelf();
    }
    // Steps until the shot cycle is ready again (or the time is up).
    void SettleShot(double seconds = 10) {
        const double end = Now() + seconds;
        while (Now() < end && ctr->CurrentShootStatus() != ShootStatus::Idle) engine.Step();
    }
    // The launcher left empty: no loaded or waiting bubble.
    void EmptyLauncher() {
        for (platform::Ref<Bubble>* slot : {&ctr->_loadedBubble, &ctr->_waitingBubble}) {
            if (Bubble* b = slot->Get()) b->Destroy();
            *slot = nullptr;
        }
    }
};
