#pragma once

#include <filesystem>

#include "board/BoardSource.h"
#include "board/GlobalData.h"
#include "framework/core/Singleton.h"
#include "platform/data/AssetPaths.h"
#include "platform/loop/Engine.h"
#include "platform/render/RenderComponents.h"

// A headless engine of its own for one test (its own empty preference store), the board's sources
// as on a fresh install, and the level state that the tests touch put back afterwards.
struct BoardFixture {
    platform::Engine engine;

    BoardFixture() {
        platform::RegisterRenderComponents();  // the effect and bubble templates draw
        Reset();
    }
    ~BoardFixture() {
        Reset();
        platform::SetAssetsRoot({});
    }
    BoardFixture(const BoardFixture&) = delete;
    BoardFixture& operator=(const BoardFixture&) = delete;

  private:
    static void Reset() {
        ResetSingletons();
        BoardSource::Set({});
        GlobalData::CurrentLevel = 0;
        GlobalData::CurrentScore = 0;
        GlobalData::ComboCount = 0;
        GlobalData::InvalidShot = 0;
        GlobalData::useColorList.clear();
        GlobalData::bombCount = 0;
        GlobalData::fireCount = 0;
        GlobalData::frozenCount = 0;
        GlobalData::clockCount = 0;
        GlobalData::isLoadLevel = false;
        GlobalData::EnterSkinGuide = false;
        GlobalData::EnterChallengeGuide = false;
    }
};
