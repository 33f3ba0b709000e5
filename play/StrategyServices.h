#pragma once

#include "board/MapData.h"
#include "board/grid/BubbleBoard.h"

// The colour strategies' members of what the board and the level loader ask of the level play,
// answered by StrategyFactory::Instance() (the shot count by DynamicDifficultyManagerNew; the puffer
// fish's direction by strategy "D"). The other members are left as they are, for the installer to
// fill.
void FillStrategyServices(BubbleBoard::Services& services);
void FillStrategyServices(MapData::Services& services);
