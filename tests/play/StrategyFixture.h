#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "../board/bubble/BubbleFixture.h"
#include "board/GlobalData.h"
#include "board/MapData.h"
#include "board/grid/BubbleBoard.h"
#include "data/player/DataManager.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneObject.h"
#include "play/StrategyContext.h"

// A real board in a headless engine, a seeded random source and a context that hands both to the
// strategies, with the remote configuration's defaults and no invalid shot.
struct StrategyFixture : BubbleFixture {
    BubbleBoard* board = nullptr;
    bool goldLevel = false;
    platform::Random random{7};
    StrategyContext context{
        .CurrentBoard = [this] { return board; },
        .IsGoldLevel = [this] { return goldLevel; },
        .Random = [this]() -> platform::Random& { return random; },
    };

    StrategyFixture() {
        const CommConfigBean defaults;
        DataManager::SetCommConfig(defaults);
        GlobalData::InvalidShot = 0;
        platform::SceneObject* object = platform::SceneObject::Create("Board");
        object->transform().SetPosition({-2.2f, 2, 0});
        board = object->AddComponent<BubbleBoard>();
    }
    ~StrategyFixture() { GlobalData::InvalidShot = 0; }

    // The board built from `records` (column, y, id, second cover) with the preset launcher colours.
    void Build(std::vector<CellRecord> records, std::vector<int> presets = {}) {
        auto data = std::make_unique<MapData>();
        data->BubbleData = std::move(records);
        data->BubbleTileInfos = std::move(presets);
        board->SetMapData(std::move(data));
        board->UpdateLoadingMap();
    }
    // Row y (0 or below) filled from column 0 with the ids given.
    static std::vector<CellRecord> Row(int y, const std::vector<int>& ids) {
        std::vector<CellRecord> records;
        for (int x = 0; x < static_cast<int>(ids.size()); ++x) records.push_back({x, y, ids[x], 0});
        return records;
    }
    static std::vector<CellRecord> Join(std::vector<std::vector<CellRecord>> parts) {
        std::vector<CellRecord> all;
        for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }
    std::vector<int>& Presets() { return board->getMapData()->BubbleTileInfos; }
};
