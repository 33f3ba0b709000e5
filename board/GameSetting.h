#pragma once

#include <string_view>

#include "platform/json/JsonRecord.h"

// The gameplay tuning set in the editor: the data asset "GameSetting" of the level asset bundle, else
// the resource "Data/GameSetting", so the bundle can change the tuning without a new build. Defaults are
// those of a newly made record. Main thread only.
struct GameSetting {
    static constexpr std::string_view kResourceName = "Data/GameSetting";
    static constexpr std::string_view kBundleAssetName = "GameSetting";

    float BubbleSpeed = 3.0f;          // shot flight, world units per second
    float FireBubbleSpeed = 3.0f;      // the fire prop's flight
    float BubbleAddSpeed = 0.01f;      // added to a shot's speed every frame of its flight
    float BoardSpeed = 0.05f;          // base speed of the board's moves
    float BoardAcceleration = 1.0f;    // share of a move's length added to the board's speed
    float BoardEnterGameSpeed = 6.0f;  // board speed of the entry slide, world units per second
    int visibleRows = 11;
    int POP_WAIT = 1;                // base delay of a pop, seconds
    float POP_interval = 0.05f;      // extra pop delay per step of distance from the shot
    float BlackHoleRange = 0.1f;     // added to the contact distance for the black hole's capture
    float SniperRange = 0.1f;        // added to twice the diameter for the sniper's reach
    float AccurateLineSight = 0.1f;  // time of the aim angle's tween
    float AccurateFire = 0;          // the fire line's reach, less 0.3
    float FireBorderDestroy = 0;     // margin beyond the side walls where the fire prop is removed
    float FireDestroy = 0.1f;        // pop delay per step for bubbles burnt by the fire prop
    int BuyStepNum = 6;              // shots bought in the buy-more-shots dialog
    int BuyStepByRVNum = 2;          // shots given by a rewarded video
    int BuyStepCoin = 20;            // coin unit of the price of more shots
    int BuyProp = 1;                 // props bought or granted at a time
    int CoinReward = 3;              // coins of a level whose file gives none
    int CycleLevel = 12;             // last level before level numbers repeat
    int CycleStart = 12;             // level after which the repeated range starts
    float BoardMoveWait = 1.0f;
    int BoardDropUpHight = 180;  // upward force of a dropping bubble
    int NoClearBallNum = 3;
    float BubbleShaking = 0.3f;          // distance factor of a shaken bubble's push
    float BubbleTimeConsuming = 0.1f;    // time of a shake's push
    float BubbleChangeMoveSpeed = 0.3f;  // time of the shooter's load and swap moves
    float BubbleOffect = 0.7f;           // easing amount of the load move
    int ContinuousBallNum = 3;
    float DropIntervals = 0.4f;     // base wait before a cut-off bubble falls
    float HighFlashingTime = 0.7f;  // one flash of a highlight
    int DeyRang = 2;                // rings reached by a dye bubble
    int FlashRange = 3;             // rings reached by a lightning bubble
    int airDrumFishCountY = 5;      // rows a puffer fish rises before it swims sideways
    int airDrumFishCountX = 5;
    float changeColorInterval = 2.5f;  // period of the colour changer
    float flashIntervalTime = 0.3f;    // pop delay of a bubble hit by lightning
    float flashDurationTime = 0.5f;    // the lightning effect on a bubble
    int maxPlaneAttackRange = 10;      // rings searched for a paper plane's targets
    int PlaneBombNumber = 3;           // extra targets of a paper plane
    int ticketCast = 300;              // gold price of one daily-challenge ticket

    PLATFORM_JSON_FIELDS(BubbleSpeed, FireBubbleSpeed, BubbleAddSpeed, BoardSpeed, BoardAcceleration,
                         BoardEnterGameSpeed, visibleRows, POP_WAIT, POP_interval, BlackHoleRange,
                         SniperRange, AccurateLineSight, AccurateFire, FireBorderDestroy, FireDestroy,
                         BuyStepNum, BuyStepByRVNum, BuyStepCoin, BuyProp, CoinReward, CycleLevel, CycleStart,
                         BoardMoveWait, BoardDropUpHight, NoClearBallNum, BubbleShaking, BubbleTimeConsuming,
                         BubbleChangeMoveSpeed, BubbleOffect, ContinuousBallNum, DropIntervals,
                         HighFlashingTime, DeyRang, FlashRange, airDrumFishCountY, airDrumFishCountX,
                         changeColorInterval, flashIntervalTime, flashDurationTime, maxPlaneAttackRange,
                         PlaneBombNumber, ticketCast)

    // The record, loaded on first use and kept for the run (writable: GlobalData::FlyingAddSpeedDiv
    // writes it). In level-editor mode (GlobalData::isLoadLevel) or with the local-resources preference
    // (DataManager::IsLoadLocalRes) the resource; otherwise the level bundle's asset
    // (DataManager::LevelBundle), and the resource when the bundle cannot give it. When neither can
    // (logged by the loader), the defaults.
    static GameSetting& Ins();
};
