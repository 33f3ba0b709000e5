#pragma once

#include "platform/render/RenderBackend.h"

namespace platform {

// Draws nothing; keeps the last frame so tests can look at it, and measures text with the
// fixed width model.
class NullBackend final : public RenderBackend {
  public:
    float pixelScale() const override { return 1; }
    void Present(const DrawList& frame) override { last_ = frame; }
    bool SaveScreenshot(const DrawList& frame, const std::filesystem::path& path) override;
    GlyphMetrics& metrics() override { return FixedMetrics::Instance(); }

    const DrawList& lastFrame() const { return last_; }

  private:
    DrawList last_;
};

}  // namespace platform
