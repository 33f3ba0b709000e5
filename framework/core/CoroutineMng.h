#pragma once

#include "framework/core/SingletonMono.h"
#include "platform/routine/Routine.h"

// The persistent host for waiting routines that must outlive the object that starts them.
class CoroutineMng : public SingletonMono<CoroutineMng> {
  public:
    platform::RoutineHandle StartC(platform::Routine routine) { return StartRoutine(std::move(routine)); }
};
