/*
 * Returns the path that BUBBLES_SOURCE_DIR_PATH expands to at compile time.
 */
#include "platform/core/SourceDir.h"

namespace platform {

const char* SourceDir() { return BUBBLES_SOURCE_DIR_PATH; }

}  // namespace platform
