#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "../FakeGamePlayCtr.h"
#include "../bubble/BubbleFixture.h"
#include "board/GlobalData.h"
#include "board/IBubbleBoard.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

// A board of a few bubbles through the board contract; the active machine is set by the test.
class FixtureBoard : public IBubbleBoard {
  public:
    BubbleList bubbles;
    Bubble* machine = nullptr;
    BubbleList* getBubbleList() override { return &bubbles; }
    std::optional<BubbleList> GetAllScreenBubbles(int /*rows*/) override { return bubbles; }
    Bubble* GetActiveMachineBubble() override { return machine; }
    int iceSkills = 0;
    std::function<void()> iceEnd;
    int clockSkills = 0;
    void IceSkill(std::function<void()> onEnd) override {
        ++iceSkills;
        iceEnd = std::move(onEnd);
    }
    void ClockSkill() override { ++clockSkills; }
};

// Records what the kinds ask of a bubble's animation object.
struct RecordingAnimation : BubbleAnimationComponent {
    std::vector<std::vector<std::any>> abilities;
    int ice = 0;
    int iceBreaks = 0;
    void PlayAbilityAnimation(const std::vector<std::any>& param) override { abilities.push_back(param); }
    void IceEffect(std::function<void()> /*callback*/) override { ++ice; }
    void IceEndBrokenEffect(std::function<void()> /*callback*/) override { ++iceBreaks; }
};

// The level controller and board the kinds reach, recorded.
struct KindFixture : BubbleFixture {
    FakeGamePlayCtr play;
    std::vector<Bubble*>& flying = play._flyingBubbles;
    FixtureBoard* board = platform::SceneObject::Create("Board")->AddComponent<FixtureBoard>();

    KindFixture() { play._bubbleBoard = board; }
    ~KindFixture() { GlobalData::useColorList.clear(); }
    KindFixture(const KindFixture&) = delete;
    KindFixture& operator=(const KindFixture&) = delete;

    // A bubble of the id at a world position.
    static Bubble* At(int id, float x, float y, int cover = 0) {
        Bubble* bubble = Make(id, cover);
        bubble->transform().SetPosition({x, y, 0});
        return bubble;
    }
    // A shot of the id in flight at a world position.
    Bubble* Flying(int id, float x, float y) {
        Bubble* bubble = At(id, x, y);
        bubble->isMoving = true;
        flying.push_back(bubble);
        return bubble;
    }
    static RecordingAnimation& Record(Bubble* bubble) {
        auto recording = std::make_unique<RecordingAnimation>();
        recording->bubble = bubble;
        RecordingAnimation& kept = *recording;
        bubble->animationCom = std::move(recording);
        return kept;
    }
    // A group member reached from a search rooted at a bubble of colour `shot`.
    static Bubble* ReachedFrom(int shot) {
        Bubble* root = Make(shot);
        Bubble* member = Make(shot);
        member->rootDelay = root;
        return member;
    }
};
