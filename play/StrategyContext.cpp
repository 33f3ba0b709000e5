#include "play/StrategyContext.h"

#include "platform/loop/Engine.h"

BubbleBoard* StrategyContext::Board() const {
    return CurrentBoard ? CurrentBoard() : nullptr;
}

platform::Random& StrategyContext::Draws() const {
    return Random ? Random() : platform::Engine::Current().random();
}
