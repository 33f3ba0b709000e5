#pragma once

#include "platform/ui/Signal.h"

// A multicast callback without arguments or result.
using GameVoidDelegate = platform::Signal<>;
