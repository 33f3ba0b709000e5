#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "board/IGamePlayCtr.h"

// The level controller as a recorder: the board's and the kinds' call-outs are counted or kept, and
// the kill list handed to ExecuteBubbleLists is kept with its finish callback for the test to run.
struct FakeGamePlayCtr : IGamePlayCtr {
    std::vector<int> combos;
    std::vector<int> propBalls;
    std::vector<int> polylines;
    std::vector<BubbleList> coverLists;
    int shakes = 0;
    int interrupted = 0;
    int shootEnds = 0;
    int gameStarts = 0;
    int defeats = 0;
    int warnings = 0;
    int warningsHidden = 0;
    int winLoseChecks = 0;
    int challengeGuides = 0;
    std::vector<std::pair<int, Bubble*>> propRequests;  // id and root of each CreatePropBubble
    Bubble* propBubble = nullptr;                       // what CreatePropBubble hands back
    BubbleList executedKills;
    BubbleList universalised;
    std::function<void()> killFinish;

    void ChangePropBall(int id) override { propBalls.push_back(id); }
    void SetComboCount(int count) override { combos.push_back(count); }
    void ReportTaskPolyline(int count) override { polylines.push_back(count); }
    void ExceteCoversDestroy(const BubbleList& bubbles) override { coverLists.push_back(bubbles); }
    void AddBubbleToShaking() override { ++shakes; }
    void ExecuteBubbleLists(Bubble* /*shot*/, std::function<void()> finish) override {
        executedKills = std::move(KillList);
        KillList.clear();
        killFinish = executedKills.empty() ? nullptr : std::move(finish);
    }
    void ShootEnd() override { ++shootEnds; }
    void ShootInterrupted() override { ++interrupted; }
    void LoadGameEnd() override { ++gameStarts; }
    void AnnounceDefeated() override { ++defeats; }
    void ShowWarning() override { ++warnings; }
    void HideWarning() override { ++warningsHidden; }
    void UpdateWinLose() override { ++winLoseChecks; }
    void ChangeLaunchingPadToUniversal(Bubble* target) override { universalised.push_back(target); }
    void ShowChallengeGuide(std::function<void()> done) override {
        ++challengeGuides;
        if (done) done();
    }
    Bubble* CreatePropBubble(int id, Bubble* root) override {
        propRequests.emplace_back(id, root);
        return propBubble;
    }
};
