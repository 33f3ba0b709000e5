#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../FakeGamePlayCtr.h"
#include "../bubble/BubbleFixture.h"
#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "board/MapData.h"
#include "board/grid/BubbleBoard.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

// A small board in play: built from cell records, with the recording level controller; shots arrive
// in their landing cells as the flight leaves them. The tuning is put back afterwards.
class ShotFixture : public ::testing::Test, public BubbleFixture {
  protected:
    FakeGamePlayCtr play;
    BubbleBoard* board = nullptr;

    ShotFixture() {
        platform::SceneObject* object = platform::SceneObject::Create("Board");
        object->transform().SetPosition({-2.2f, 2, 0});
        board = object->AddComponent<BubbleBoard>();
        play._bubbleBoard = board;
    }
    ~ShotFixture() override {
        GameSetting::Ins() = saved_;
        GlobalData::useColorList.clear();
    }

    void Build(std::vector<CellRecord> records) {
        auto data = std::make_unique<MapData>();
        data->BubbleData = std::move(records);
        board->SetMapData(std::move(data));
        board->UpdateLoadingMap();
    }
    Bubble* At(int x, int y) const { return board->GetBubbleAtGrid(x, y); }

    // A shot of the id whose flight has just ended at the landing cell (x, y) chosen while aiming.
    Bubble* Arrive(int id, int x, int y) {
        Bubble* shot = Make(id);
        const platform::Vec3 local = GlobalData::GetMapLocalPosition(x, y);
        shot->transform().SetPosition(board->transform().TransformPoint(local) - platform::Vec3{0, 0.01f, 0});
        shot->isMoving = true;
        shot->isMoveOver = true;
        play.flyEndCoordinate = {static_cast<float>(x), static_cast<float>(y)};
        play.flyEndPos = local;
        play._flyingBubbles.push_back(shot);
        return shot;
    }
    // Arrives and is seated and resolved in one frame of the board.
    Bubble* Land(int id, int x, int y) {
        Bubble* shot = Arrive(id, x, y);
        board->UpdateFlyingBubble();
        return shot;
    }
    // The last pop of the shot is over.
    void FinishPops() {
        ASSERT_TRUE(play.killFinish) << "nothing was popped";
        std::exchange(play.killFinish, nullptr)();
    }

    // The bubble as the board holds it, by cell.
    static std::vector<GridCell> Cells(const Bubble::BubbleList& list) {
        std::vector<GridCell> cells;
        for (const Bubble* b : list) cells.push_back(b->Cell());
        return cells;
    }

  private:
    GameSetting saved_ = GameSetting::Ins();
};
