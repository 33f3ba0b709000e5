#pragma once

namespace platform {

// The checkout this program was built from, where tests and developer tools find the shipped files.
// Kept in one source file so that moving the checkout rebuilds that file alone.
const char* SourceDir();

}  // namespace platform

#define BUBBLES_SOURCE_DIR (::platform::SourceDir())
