#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "../bubble/BubbleFixture.h"
#include "board/GlobalData.h"
#include "board/IBubbleBoard.h"
#include "board/kinds/KindPlay.h"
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
};

// Records what the kinds ask of a bubble's animation object.
struct RecordingAnimation : BubbleAnimationComponent {
    std::vector<std::vector<std::any>> abilities;
    int ice = 0;
    int iceBreaks = 0;
    void PlayAbilityAnimation(const std::vector<std::any>& param) override { abilities.push_back(param); }
    void IceEffect() override { ++ice; }
    void IceEndBrokenEffect() override { ++iceBreaks; }
};

// The level controller and board the kinds reach, recorded: the flying list, interrupted shots, combo
// resets, the ice time and the clock skill.
struct KindFixture : BubbleFixture {
    std::vector<Bubble*> flying;
    int interrupted = 0;
    std::vector<int> combos;
    bool colourShot = true;
    int iceSkills = 0;
    std::function<void()> iceEnd;
    int clockSkills = 0;
    FixtureBoard* board = platform::SceneObject::Create("Board")->AddComponent<FixtureBoard>();

    KindFixture() {
        KindPlay::Set({
            .FlyingBubbles = [this] { return &flying; },
            .ShootInterrupted = [this] { ++interrupted; },
            .SetComboCount = [this](int count) { combos.push_back(count); },
            .IsColourShot = [this] { return colourShot; },
            .Board = [this]() -> IBubbleBoard* { return board; },
            .IceSkill =
                [this](std::function<void()> onEnd) {
                    ++iceSkills;
                    iceEnd = std::move(onEnd);
                },
            .ClockSkill = [this] { ++clockSkills; },
        });
    }
    ~KindFixture() {
        KindPlay::Set({});
        GlobalData::useColorList.clear();
    }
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
