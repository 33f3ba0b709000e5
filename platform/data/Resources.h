#pragma once

#include "platform/data/AssetBundle.h"

namespace platform {

// The built-in resources: the bundle over ResourcesPath(), loaded by the path the game names
// ("SysConfig", "Data/BubbleSetting", "Dialog/DialogWin"). The bundles and their caches belong to the
// current engine, one per assets root, so a new engine or pointing the root elsewhere (tests) starts
// from an empty cache. Without an engine, one set serves the whole process. The root (with the
// environment's BUBBLES_ASSETS) is looked up on first use and again after each SetAssetsRoot.
AssetBundle& Resources();

}  // namespace platform
