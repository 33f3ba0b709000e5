/*
 * Keeps the installed callbacks in one shared slot; ChallengeStage answers 1 while no stage
 * callback is set.
 */
#include "play/FlowServices.h"
#include "framework/core/ServiceSlot.h"

#include <utility>

namespace {

using Slot = ServiceSlot<FlowServices>;

}  // namespace

void FlowServices::Set(FlowServices services) {
    Slot::Set(std::move(services));
}

const FlowServices& FlowServices::Get() {
    return Slot::Get();
}

int FlowServices::ChallengeStage() {
    const auto& stage = Slot::Get().curChallengeLevel;
    return stage ? stage() : 1;
}
