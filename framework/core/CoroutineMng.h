#pragma once

#include "framework/core/SingletonMono.h"
#include "platform/routine/Routine.h"

// The persistent host for waiting routines that must outlive the object that starts them.
class CoroutineMng : public SingletonMono<CoroutineMng> {
  public:
    platform::RoutineHandle StartC(platform::Routine routine) { return StartRoutine(std::move(routine)); }
    // A routine that reaches into an object of its caller (a view) also stops once that object is destroyed.
    platform::RoutineHandle StartC(platform::Routine routine, const platform::Living& boundTo) {
        return StartRoutine(std::move(routine), boundTo);
    }
};
