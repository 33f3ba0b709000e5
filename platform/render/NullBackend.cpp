/*
 * Answers each screenshot request with a logged error and false, and writes no file.
 */
#include "platform/render/NullBackend.h"

#include "platform/core/Log.h"

namespace platform {

bool NullBackend::SaveScreenshot(const DrawList&, const std::filesystem::path& path) {
    Log::Error("screenshot " + path.string() + ": the null back end draws no pixels");
    return false;
}

}  // namespace platform
