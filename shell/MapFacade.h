#pragma once

#include <functional>
#include <memory>
#include <vector>

// One step of the resume sequence: its number (from 1) and what it does. The action is handed the
// sequence's continuation, which it calls when it has finished.
struct LevelBackSequence {
    using Continuation = std::function<void()>;
    using Action = std::function<void(const Continuation& next)>;

    LevelBackSequence(int sequence, Action sequenceEvent)
        : sequence(sequence), sequenceEvent(std::move(sequenceEvent)) {}

    int sequence = 0;
    Action sequenceEvent;  // may be empty
    bool isComplete = false;
};

// Runs the steps of the resume sequence one after another: each step starts the next by calling its
// continuation; a step that never calls it ends the sequence there. A continuation called after
// the sequence was rebuilt, or after the facade is gone, does nothing. Main thread only.
class MapFacade {
  public:
    MapFacade() = default;
    MapFacade(const MapFacade&) = delete;
    MapFacade& operator=(const MapFacade&) = delete;

    // Drops every step and starts counting from the first again.
    void OnLevelBack();
    void AddSequence(LevelBackSequence step);
    // Moves on to the next step number and runs its steps. Re-entered from inside a step when that step
    // reports back at once.
    void ExecuteSequence();

    int currentSequence() const { return _currentSequences; }
    const std::vector<LevelBackSequence>& steps() const { return _levelBackSequences; }

  private:
    // The continuation handed to the steps of the current build of the sequence.
    LevelBackSequence::Continuation Next();

    std::vector<LevelBackSequence> _levelBackSequences;
    int _currentSequences = 0;
    int generation_ = 0;  // raised by every rebuild
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
