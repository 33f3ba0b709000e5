#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Damage.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SdlTextureCache.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_Color;
union SDL_Event;

namespace platform {

// Draws frames with SDL's software renderer: into a surface (headless runs, PNG screenshots) or into
// a resizable window's own pixels, where the design screen is scaled to fit and centred (portrait
// bars at the sides of a wide window). The window needs no GPU and loads no graphics driver. Upright
// quads are drawn as plain copies and fills, only what turns or follows a path as triangles. The
// output keeps the last frame, so a frame redraws and shows only where it differs from it.
// How one item lands on the output, worked out once a frame: an upright quad becomes a fill or a
// copy between pixel rectangles, anything else is drawn as triangles.
struct Placement {
    enum class How : uint8_t { Triangles, Fill, Copy, Nothing };
    How how = How::Triangles;
    uint8_t flip = 0;    // SDL_RendererFlip bits of a copy
    uint32_t color = 0;  // r, g, b, a bytes
    PixelRect src, dst;
};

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
    // The next frame is drawn and shown whole, as if the output had lost what it showed.
    void Invalidate() { whole_ = true; }
    // The regions the last frame redrew (the whole output when nothing was kept).
    const std::vector<PixelRect>& lastDamage() const { return damage_; }

  private:
    explicit SdlBackend(Vec2 screenSize);
    static int WatchWindow(void* self, SDL_Event* event);
    bool MakeRenderer(SDL_Surface* target);
    bool FollowWindow();
    void FitViewport();
    void Draw(const DrawList& frame);
    void DrawRegion(const DrawList& frame, PixelRect region);
    // True when it drew the base anew, over the whole output.
    bool FollowBase(const DrawList& frame);
    void FillBackground(const DrawList& frame, PixelRect region);
    void DrawItems(const DrawList& frame, size_t first, size_t end, PixelRect region);
    Placement Place(const DrawList& frame, const DrawItem& item, const CachedTexture* texture) const;
    void Blit(const Placement& placement, const CachedTexture* texture, PixelRect clip);
    bool BlendFill(PixelRect area, SDL_Color color);
    bool CopyRuns(const CachedTexture& texture, PixelRect src, PixelRect dst, PixelRect clip);
    void Triangles(const DrawList& frame, const DrawItem& item, const CachedTexture* texture);
    Vec2 ToOutput(Vec2 screenPoint) const;
    PixelRect Viewport() const;
    PixelRect ClipOf(const DrawItem& item) const;

    Vec2 screen_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the window's pixels or our own surface
    SDL_Renderer* renderer_ = nullptr;
    FontLibrary fonts_;
    std::unique_ptr<SdlTextureCache> textures_;
    float scale_ = 1;
    Vec2 offset_;
    bool redraw_ = false;   // a frame is wanted though the scene may be unchanged
    bool whole_ = true;     // the output holds nothing to keep
    bool resized_ = false;  // the window's pixels were replaced
    bool windowShown_ = false;
    std::vector<Footprint> shown_;  // what the output holds, in draw order
    // The leading items that stay while something above them keeps changing (an aim line over the
    // board), drawn once into a picture of their own: a region is then redrawn by copying from it
    // and drawing only the items above.
    SDL_Surface* base_ = nullptr;
    std::vector<uint64_t> baseSignatures_;  // of the items it holds; empty: it holds nothing
    size_t stableItems_ = 0;                // leading items unchanged from the frame before
    int stableFrames_ = 0;                  // frames that number has held
    Color shownClear_;
    std::vector<PixelRect> damage_;
    // Kept between frames for their room.
    std::vector<const CachedTexture*> textureScratch_;
    std::vector<Footprint> footprintScratch_;
    std::vector<Placement> placementScratch_;
    std::vector<SDL_Rect> rectScratch_;
    std::vector<SDL_Vertex> vertexScratch_;
    std::vector<int> indexScratch_;
    bool videoStarted_ = false;
};

}  // namespace platform
