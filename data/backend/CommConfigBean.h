#pragma once

#include <string>
#include <vector>

#include "data/backend/AdConfig.h"
#include "data/backend/CMP.h"
#include "data/backend/DifficultyReduced.h"
#include "data/backend/LevelSet.h"
#include "data/backend/MoreGames.h"
#include "data/tables/RaceClass.h"
#include "platform/json/JsonRecord.h"

// The remote game and ad configuration, the value of the tag "tag". Read into a default record: absent
// keys and nulls keep the defaults, nested records are filled in place and lists are appended to the
// default entries (so [70] for `coin_level_start` gives [29, 43, 59, 70]).
struct CommConfigBean {
    AdConfig adsconfig;
    std::string strategy = "Null";  // the player's strategy group
    int showInterIndex = 1;
    int leveltime_Inter = 0;
    int levelInter_time = 120;
    int networkConfig = 1;
    int offlineCtrl = 1;
    int limitpack = 2;
    bool spin = false;
    bool piggybank = false;
    bool packctr = false;
    bool guideprogram = false;
    bool generaterow = false;
    bool generaterate = false;
    std::string generatetype = "A";  // the colour-strategy letter, "A" to "E"
    int splash_inter = 0;
    int home_back_inter = 0;
    int home_back_time = 0;
    LevelSet levelset;
    bool missionCtrl = false;
    bool score = true;
    DifficultyReduced OverallDifficultyReduced{
        .IsOpen = false, .FailureCount = 20, .IncreaseStepCount = 0.5f};
    bool coin_level = false;
    std::vector<int> coin_level_start{29, 43, 59};
    std::vector<int> difficult_coin_id{100003, 100004, 100005};
    std::vector<int> start_coin_id{100001, 100002};
    int coin_level_space = 6;
    bool feedback = true;
    bool crtStore = true;
    bool isShowScore = true;
    bool popDelay = false;
    bool mainUi_inter = false;
    bool inter_Timing = true;
    bool isBannerShow = true;
    float Adsloading = 2.0f;
    RaceClass RaceStart;
    CMP Cmp;
    ::MoreGames MoreGames;
    bool DailyChallenge = false;
    int isRefreshBannerTime = -1;  // seconds between banner refreshes; 0 or less: none
    bool StartProps = false;
    int notify = 21;
    int BallSkin = 0;
    int RvButton = 0;
    int NoClearBallNum = 1;
    int ContinuousBallNum = 2;

    PLATFORM_JSON_FIELDS(adsconfig, strategy, showInterIndex, leveltime_Inter, levelInter_time, networkConfig,
                         offlineCtrl, limitpack, spin, piggybank, packctr, guideprogram, generaterow,
                         generaterate, generatetype, splash_inter, home_back_inter, home_back_time, levelset,
                         missionCtrl, score, OverallDifficultyReduced, coin_level, coin_level_start,
                         difficult_coin_id, start_coin_id, coin_level_space, feedback, crtStore, isShowScore,
                         popDelay, mainUi_inter, inter_Timing, isBannerShow, Adsloading, RaceStart, Cmp,
                         MoreGames, DailyChallenge, isRefreshBannerTime, StartProps, notify, BallSkin,
                         RvButton, NoClearBallNum, ContinuousBallNum)
};
