#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SdlTextureCache.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;
union SDL_Event;

namespace platform {

// Draws frames with an SDL renderer: into a software surface (headless runs, PNG screenshots) or
// into a resizable window, where the design screen is scaled to fit and centred (portrait bars at
// the sides of a wide window).
class SdlBackend final : public RenderBackend {
  public:
    // Null (logged) when the video driver gives no window.
    static std::unique_ptr<SdlBackend> OpenWindow(const std::string& title, Vec2 screenSize);
    static std::unique_ptr<SdlBackend> CreateSoftwareSurface(Vec2 screenSize);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    float pixelScale() const override { return scale_; }
    void Present(const DrawList& frame) override;
    bool TakeRedrawRequest() override;
    bool SaveScreenshot(const DrawList& frame, const std::filesystem::path& path) override;
    GlyphMetrics& metrics() override { return fonts_; }

    // A point in window coordinates (as mouse events give them) in screen points.
    Vec2 WindowToScreen(int x, int y) const;
    size_t textureCount() const { return textures_ ? textures_->size() : 0; }

  private:
    explicit SdlBackend(Vec2 screenSize);
    static int WatchWindow(void* self, SDL_Event* event);
    void FitViewport();
    void Draw(const DrawList& frame);

    Vec2 screen_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    FontLibrary fonts_;
    std::unique_ptr<SdlTextureCache> textures_;
    float scale_ = 1;
    Vec2 offset_;
    bool redraw_ = false;
    bool videoStarted_ = false;
    bool software_ = false;
};

}  // namespace platform
