#pragma once

#include "framework/core/Singleton.h"

// The iOS counterpart of the Android calls; nothing on this platform needs it.
class iOSManager : public Singleton<iOSManager> {};
