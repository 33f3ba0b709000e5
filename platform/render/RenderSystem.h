#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/loop/StageHook.h"
#include "platform/render/DrawContext.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Screen.h"

namespace platform {

class Engine;

// Draws the engine's scene at the end of every frame, through one back end. A frame is presented
// only when what it would show differs from the last one presented, so a still screen costs a walk
// of the scene and nothing more; the walk also leaves the hit-test targets for the next frame's input. The
// current engine's newest render system is the current one.
class RenderSystem {
  public:
    RenderSystem(Engine& engine, std::unique_ptr<RenderBackend> backend,
                 Vec2 screenSize = Screen::kDesignSize);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem* Current();

    Vec2 screenSize() const { return screenSize_; }
    RenderBackend& backend() { return *backend_; }
    GlyphMetrics& metrics() { return backend_->metrics(); }

    // Builds the frame and presents it when it changed (the engine calls this at its render stage).
    // A frame in which nothing shown changed (ShownChanges) and no redraw was asked builds nothing;
    // debug builds build it anyway and log an error when it differs from the last one.
    void RenderFrame();
    int64_t presentedFrames() const { return presented_; }
    int64_t builtFrames() const { return built_; }
    const DrawList& lastFrame() const { return last_; }
    // Writes the last frame built as a PNG.
    bool SaveScreenshot(const std::filesystem::path& path);

  private:
    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    Vec2 screenSize_;
    StageHook hook_;
    DrawContext context_;  // kept with its lists' room, so a frame like the last allocates nothing
    DrawList last_;
    uint64_t lastHash_ = 0;
    uint64_t lastShown_ = 0;  // ShownChanges as the last built frame left them
    int64_t presented_ = 0;
    int64_t built_ = 0;
};

// The current render system's font metrics, or the fixed width model when there is none.
GlyphMetrics& CurrentGlyphMetrics();

// The frame the scene would show now, sorted for drawing.
DrawList BuildFrame(Engine& engine, float pixelScale, GlyphMetrics& metrics);
// The same into `context` (reset first): the frame in its list, the hit-test targets in its picks.
void BuildFrame(Engine& engine, DrawContext& context, float pixelScale);

}  // namespace platform
