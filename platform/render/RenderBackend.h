#pragma once

#include <filesystem>

#include "platform/core/Vec.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlyphMetrics.h"

namespace platform {

// Where frames go: nowhere (tests), a software surface (screenshots) or a window.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;

    // Output pixels per design pixel.
    virtual float pixelScale() const = 0;
    // Draws and shows one frame.
    virtual void Present(const DrawList& frame) = 0;
    // True when the output lost what it showed (a window exposed or resized) and needs a frame
    // even if nothing in the scene changed; reading it clears it.
    virtual bool TakeRedrawRequest() { return false; }
    // Writes `frame` as a PNG; false (logged) when this back end cannot or the write fails.
    virtual bool SaveScreenshot(const DrawList& frame, const std::filesystem::path& path) = 0;
    virtual GlyphMetrics& metrics() = 0;
};

}  // namespace platform
