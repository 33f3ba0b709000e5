#pragma once

#include "platform/data/AssetBundle.h"

namespace platform {

// The built-in resources: the bundle over ResourcesPath(), loaded by the path the game names
// ("SysConfig", "Data/BubbleSetting", "Dialog/DialogWin"). Each assets root keeps its own bundle
// and cache for the run, so pointing the root elsewhere (tests) starts from an empty cache.
AssetBundle& Resources();

}  // namespace platform
