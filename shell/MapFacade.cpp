#include "shell/MapFacade.h"

#include <utility>

void MapFacade::OnLevelBack() {
    _levelBackSequences.clear();
    _currentSequences = 0;
    ++generation_;
}

void MapFacade::AddSequence(LevelBackSequence step) {
    _levelBackSequences.push_back(std::move(step));
}

void MapFacade::ExecuteSequence() {
    _currentSequences += 1;
    // By index: a step may re-enter this walk, or rebuild the list, from inside its action.
    for (size_t i = 0; i < _levelBackSequences.size(); ++i) {
        LevelBackSequence& step = _levelBackSequences[i];
        if (step.sequence != _currentSequences || step.isComplete) continue;
        step.isComplete = true;
        // A copy: the action may clear the list it lives in.
        const LevelBackSequence::Action action = step.sequenceEvent;
        if (action) action(Next());
    }
}

LevelBackSequence::Continuation MapFacade::Next() {
    return [this, alive = std::weak_ptr<bool>(alive_), generation = generation_] {
        if (alive.expired() || generation != generation_) return;
        ExecuteSequence();
    };
}
