#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "../board/FakeGamePlayCtr.h"
#include "../board/bubble/BubbleFixture.h"
#include "board/MapData.h"
#include "board/grid/BubbleBoard.h"
#include "platform/scene/SceneObject.h"
#include "play/StrategyContext.h"
#include "play/scan/DetectorMachine.h"

// A level in play without its controller: a board of bubbles with colliders, a recording controller
// holding it, and the scene's reachability scanner. The board's top row is at world y 2.
struct LevelFixture : BubbleFixture {
    static constexpr platform::Vec3 kLauncher{0.05f, -4, 0};

    FakeGamePlayCtr ctr;
    BubbleBoard* board = nullptr;
    DetectorMachine* scanner = nullptr;

    LevelFixture() {
        platform::SceneObject* object = platform::SceneObject::Create("Board");
        object->transform().SetPosition({-2.2f, 2, 0});
        board = object->AddComponent<BubbleBoard>();
        ctr._bubbleBoard = board;
        scanner = platform::SceneObject::Create("Detector")->AddComponent<DetectorMachine>();
    }

    void Build(std::vector<CellRecord> records) {
        auto data = std::make_unique<MapData>();
        data->BubbleData = std::move(records);
        board->SetMapData(std::move(data));
        board->UpdateLoadingMap();
        board->lowestBubbleY = 0;
        for (const Bubble* b : *board->getBubbleList())
            board->lowestBubbleY = std::min(board->lowestBubbleY, b->_positionY);
    }
    // Rows 0 to 1 - rows, full, colours cycling.
    static std::vector<CellRecord> FullRows(int rows) {
        std::vector<CellRecord> records;
        for (int r = 0; r < rows; ++r) {
            for (int x = 0; x < RowWidth(-r); ++x) records.push_back({x, -r, 1 + (x + 2 * r) % 6, 0});
        }
        return records;
    }
    StrategyContext Context() {
        StrategyContext context;
        context.CurrentBoard = [this] { return board; };
        return context;
    }
    // Takes the bubble off the board as a pop does, then recycles it.
    void Remove(Bubble* b) {
        std::erase(*board->getBubbleList(), b);
        b->DisconnectBubble();
        b->Destroy();
    }
    // A whole scan from the launcher; its answer becomes the board's reachable bubbles.
    std::vector<Bubble*> Scan(int* frames = nullptr) {
        std::vector<Bubble*> found;
        bool done = false;
        scanner->RunOnce(kLauncher, [&](const std::vector<Bubble*>& bubbles) {
            found = bubbles;
            done = true;
        });
        int n = 0;
        for (; !done && n < 100; ++n) engine.Step();
        if (frames) *frames = n;
        board->AllVisualBubble = found;
        return found;
    }
};
