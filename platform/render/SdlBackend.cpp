#include "platform/render/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {
namespace {

SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

SdlBackend::SdlBackend(Vec2 screenSize) : screen_(screenSize), fonts_(FontLibrary::DefaultDescription()) {}

std::unique_ptr<SdlBackend> SdlBackend::OpenWindow(const std::string& title, Vec2 screenSize) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("window: SDL video does not start: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlBackend> backend(new SdlBackend(screenSize));
    backend->videoStarted_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Rect usable{0, 0, static_cast<int>(screenSize.x), static_cast<int>(screenSize.y)};
    SDL_GetDisplayUsableBounds(0, &usable);
    const float fit = std::min({1.0f, 0.9f * usable.h / screenSize.y, 0.9f * usable.w / screenSize.x});
    backend->window_ = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(screenSize.x * fit),
        static_cast<int>(screenSize.y * fit), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!backend->window_) {
        Log::Error(std::string("window: cannot be opened: ") + SDL_GetError());
        return nullptr;
    }
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!backend->renderer_)
        backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!backend->renderer_) {
        Log::Error(std::string("window: no renderer: ") + SDL_GetError());
        return nullptr;
    }
    backend->textures_ = std::make_unique<SdlTextureCache>(backend->renderer_, backend->fonts_);
    SDL_RendererInfo info;
    backend->software_ =
        SDL_GetRendererInfo(backend->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    backend->FitViewport();
    SDL_AddEventWatch(&SdlBackend::WatchWindow, backend.get());
    return backend;
}

std::unique_ptr<SdlBackend> SdlBackend::CreateSoftwareSurface(Vec2 screenSize) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend(screenSize));
    backend->surface_ = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(screenSize.x), static_cast<int>(screenSize.y), 32, SDL_PIXELFORMAT_RGBA32);
    backend->renderer_ = backend->surface_ ? SDL_CreateSoftwareRenderer(backend->surface_) : nullptr;
    if (!backend->renderer_) {
        Log::Error(std::string("software surface: no renderer: ") + SDL_GetError());
        return nullptr;
    }
    backend->textures_ = std::make_unique<SdlTextureCache>(backend->renderer_, backend->fonts_);
    backend->software_ = true;
    return backend;
}

SdlBackend::~SdlBackend() {
    if (window_) SDL_DelEventWatch(&SdlBackend::WatchWindow, this);
    textures_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlBackend::WatchWindow(void* self, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 0;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            static_cast<SdlBackend*>(self)->redraw_ = true;
            break;
        default:
            break;
    }
    return 0;
}

bool SdlBackend::TakeRedrawRequest() {
    const bool redraw = redraw_;
    redraw_ = false;
    return redraw;
}

void SdlBackend::FitViewport() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    scale_ = std::max(0.01f, std::min(width / screen_.x, height / screen_.y));
    offset_ = {(width - screen_.x * scale_) / 2, (height - screen_.y * scale_) / 2};
}

Vec2 SdlBackend::WindowToScreen(int x, int y) const {
    float density = 1;
    if (window_) {
        int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
        SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
        SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
        if (windowWidth > 0) density = static_cast<float>(outputWidth) / static_cast<float>(windowWidth);
    }
    const float px = x * density, py = y * density;
    return {(px - offset_.x) / scale_, screen_.y - (py - offset_.y) / scale_};
}

void SdlBackend::Draw(const DrawList& frame) {
    if (window_) FitViewport();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Color clear = ToSdl(frame.clearColor());
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    const SDL_Rect viewport{static_cast<int>(offset_.x), static_cast<int>(offset_.y),
                            static_cast<int>(std::lround(screen_.x * scale_)),
                            static_cast<int>(std::lround(screen_.y * scale_))};
    SDL_RenderFillRect(renderer_, &viewport);
    // Untextured geometry (plain-colour images) blends by the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (const DrawItem& item : frame.items()) {
        SDL_Texture* texture = textures_->Get(item.texture);
        if (item.texture.kind != TextureKind::None && !texture) continue;
        SDL_Rect clip = viewport;
        if (item.clipped) {
            const Rect& c = item.clip;
            clip = {static_cast<int>(std::floor(offset_.x + c.xMin() * scale_)),
                    static_cast<int>(std::floor(offset_.y + (screen_.y - c.yMax()) * scale_)),
                    static_cast<int>(std::ceil(c.width * scale_)),
                    static_cast<int>(std::ceil(c.height * scale_))};
            SDL_IntersectRect(&clip, &viewport, &clip);
        }
        SDL_RenderSetClipRect(renderer_, &clip);
        vertices.clear();
        indices.clear();
        const Vec2 uvScale = item.texture.kind == TextureKind::Sprite
                                 ? SdlTextureCache::SpriteUvScale(item.texture, software_)
                                 : Vec2{1, 1};
        for (uint32_t i = 0; i < item.vertexCount; ++i) {
            const Vertex& v = frame.vertices()[item.firstVertex + i];
            vertices.push_back(
                {{offset_.x + v.position.x * scale_, offset_.y + (screen_.y - v.position.y) * scale_},
                 ToSdl(v.color),
                 {v.uv.x * uvScale.x, v.uv.y * uvScale.y}});
        }
        for (uint32_t i = 0; i < item.indexCount; ++i)
            indices.push_back(static_cast<int>(frame.indices()[item.firstIndex + i]));
        SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlBackend::Present(const DrawList& frame) {
    Draw(frame);
    if (window_) SDL_RenderPresent(renderer_);
    textures_->EndFrame();
}

bool SdlBackend::SaveScreenshot(const DrawList& frame, const std::filesystem::path& path) {
    Draw(frame);
    const int width = static_cast<int>(std::lround(screen_.x * scale_));
    const int height = static_cast<int>(std::lround(screen_.y * scale_));
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Rect area{static_cast<int>(offset_.x), static_cast<int>(offset_.y), width, height};
    const bool ok =
        shot &&
        SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Error("screenshot " + path.string() + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace platform
