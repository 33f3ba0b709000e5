#pragma once

#include "framework/core/Singleton.h"

// The device's music-stream volume, as the device stand-in reports it.
class AndroidStreamVolume : public Singleton<AndroidStreamVolume> {
  public:
    int GetMaxVolume() const;
    int GetCurrentVolume() const;
};
