/*
 * Files each bundle of debug callbacks in the ServiceSlot of its own type, so the home's answers
 * and the ad layer's are installed and read independently.
 */
#include "shell/DebugServices.h"

#include <utility>

#include "framework/core/ServiceSlot.h"

void DebugHomeServices::Set(DebugHomeServices services) {
    ServiceSlot<DebugHomeServices>::Set(std::move(services));
}

const DebugHomeServices& DebugHomeServices::Get() {
    return ServiceSlot<DebugHomeServices>::Get();
}

void DebugAdServices::Set(DebugAdServices services) {
    ServiceSlot<DebugAdServices>::Set(std::move(services));
}

const DebugAdServices& DebugAdServices::Get() {
    return ServiceSlot<DebugAdServices>::Get();
}
