#include "play/FlowServices.h"

#include <utility>

namespace {

FlowServices& Installed() {
    static FlowServices services;
    return services;
}

}  // namespace

void FlowServices::Set(FlowServices services) {
    Installed() = std::move(services);
}

const FlowServices& FlowServices::Get() {
    return Installed();
}

int FlowServices::ChallengeStage() {
    const auto& stage = Installed().curChallengeLevel;
    return stage ? stage() : 1;
}
