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

SDL_Rect ToSdl(PixelRect r) {
    return {r.x, r.y, r.w, r.h};
}

int Round(float v) {
    return static_cast<int>(std::lround(v));
}

// Screen points closer than this in output pixels count as one line: a quad this near upright is
// drawn as a copy.
constexpr float kUpright = 0.01f;

}  // namespace

SdlBackend::SdlBackend(Vec2 screenSize) : screen_(screenSize), fonts_(FontLibrary::DefaultDescription()) {}

std::unique_ptr<SdlBackend> SdlBackend::OpenWindow(const std::string& title, Vec2 screenSize) {
    // The window's own pixels: without this SDL opens a GL context only to decide against it, and
    // a GPU-less X server then loads a whole software GL driver.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("window: SDL video does not start: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlBackend> backend(new SdlBackend(screenSize));
    backend->videoStarted_ = true;
    SDL_Rect usable{0, 0, static_cast<int>(screenSize.x), static_cast<int>(screenSize.y)};
    SDL_GetDisplayUsableBounds(0, &usable);
    const float fit = std::min({1.0f, 0.9f * usable.h / screenSize.y, 0.9f * usable.w / screenSize.x});
    backend->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(screenSize.x * fit), static_cast<int>(screenSize.y * fit),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!backend->window_) {
        Log::Error(std::string("window: cannot be opened: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Surface* pixels = SDL_GetWindowSurface(backend->window_);
    if (!pixels) {
        Log::Error(std::string("window: no pixels to draw into: ") + SDL_GetError());
        return nullptr;
    }
    if (!backend->MakeRenderer(pixels)) return nullptr;
    backend->FitViewport();
    SDL_AddEventWatch(&SdlBackend::WatchWindow, backend.get());
    return backend;
}

std::unique_ptr<SdlBackend> SdlBackend::CreateSoftwareSurface(Vec2 screenSize) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend(screenSize));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(screenSize.x), static_cast<int>(screenSize.y), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("software surface: cannot be made: ") + SDL_GetError());
        return nullptr;
    }
    backend->surface_ = surface;
    if (!backend->MakeRenderer(surface)) return nullptr;
    return backend;
}

SdlBackend::~SdlBackend() {
    if (window_) SDL_DelEventWatch(&SdlBackend::WatchWindow, this);
    SDL_FreeSurface(base_);
    textures_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) {
        SDL_DestroyWindow(window_);  // frees its pixels too
    } else if (surface_) {
        SDL_FreeSurface(surface_);
    }
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::MakeRenderer(SDL_Surface* target) {
    SDL_FreeSurface(base_);
    base_ = nullptr;
    baseSignatures_.clear();
    textures_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) surface_ = target;
    // Its pixels are copied out whole into the base picture, never blended.
    SDL_SetSurfaceBlendMode(target, SDL_BLENDMODE_NONE);
    renderer_ = SDL_CreateSoftwareRenderer(target);
    if (!renderer_) {
        Log::Error(std::string("no software renderer: ") + SDL_GetError());
        return false;
    }
    textures_ = std::make_unique<SdlTextureCache>(renderer_, fonts_);
    whole_ = true;
    shown_.clear();
    return true;
}

// A resized window gets new pixels; the renderer and its textures are made again for them.
bool SdlBackend::FollowWindow() {
    if (!resized_) return renderer_ != nullptr;
    resized_ = false;
    SDL_FreeSurface(base_);
    base_ = nullptr;
    baseSignatures_.clear();
    textures_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    SDL_Surface* pixels = SDL_GetWindowSurface(window_);
    if (!pixels) {
        Log::Error(std::string("window: no pixels to draw into: ") + SDL_GetError());
        return false;
    }
    return MakeRenderer(pixels);
}

int SdlBackend::WatchWindow(void* self, SDL_Event* event) {
    auto* backend = static_cast<SdlBackend*>(self);
    if (event->type != SDL_WINDOWEVENT || event->window.windowID != SDL_GetWindowID(backend->window_))
        return 0;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            backend->resized_ = true;
            [[fallthrough]];
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            backend->redraw_ = true;
            backend->whole_ = true;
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
    if (window_ && surface_) {
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
        if (windowWidth > 0) density = static_cast<float>(surface_->w) / static_cast<float>(windowWidth);
    }
    const float px = x * density, py = y * density;
    return {(px - offset_.x) / scale_, screen_.y - (py - offset_.y) / scale_};
}

Vec2 SdlBackend::ToOutput(Vec2 p) const {
    return {offset_.x + p.x * scale_, offset_.y + (screen_.y - p.y) * scale_};
}

PixelRect SdlBackend::Viewport() const {
    return {Round(offset_.x), Round(offset_.y), Round(screen_.x * scale_), Round(screen_.y * scale_)};
}

PixelRect SdlBackend::ClipOf(const DrawItem& item) const {
    if (!item.clipped) return Viewport();
    const Rect& c = item.clip;
    const PixelRect clip{static_cast<int>(std::floor(offset_.x + c.xMin() * scale_)),
                         static_cast<int>(std::floor(offset_.y + (screen_.y - c.yMax()) * scale_)),
                         static_cast<int>(std::ceil(c.width * scale_)),
                         static_cast<int>(std::ceil(c.height * scale_))};
    return Intersect(clip, Viewport());
}

namespace {

// What a placed item's pixels depend on: equal keys draw equal pixels, so an item that moved by less
// than an output pixel is not drawn again.
uint64_t PlacedSignature(const Placement& p, const CachedTexture* texture, PixelRect clip) {
    uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](uint64_t value) {
        hash = (hash ^ value) * 1099511628211ull;
        hash ^= hash >> 29;
    };
    const auto mixRect = [&mix](PixelRect r) {
        mix(static_cast<uint32_t>(r.x) | static_cast<uint64_t>(static_cast<uint32_t>(r.y)) << 32);
        mix(static_cast<uint32_t>(r.w) | static_cast<uint64_t>(static_cast<uint32_t>(r.h)) << 32);
    };
    mix(static_cast<uint64_t>(p.how) | static_cast<uint64_t>(p.flip) << 8 |
        static_cast<uint64_t>(p.color) << 16);
    mix(reinterpret_cast<uintptr_t>(texture));
    mixRect(p.src);
    mixRect(p.dst);
    mixRect(clip);
    return hash;
}

uint32_t PackColor(SDL_Color c) {
    return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 |
           static_cast<uint32_t>(c.b) << 8 | c.a;
}

SDL_Color UnpackColor(uint32_t c) {
    return {static_cast<Uint8>(c >> 24), static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8),
            static_cast<Uint8>(c)};
}

}  // namespace

void SdlBackend::Draw(const DrawList& frame) {
    damage_.clear();
    if (window_ && !FollowWindow()) return;
    FitViewport();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const PixelRect output{0, 0, width, height};

    // Every item's texture is looked up, also where nothing is redrawn, so what stays on screen
    // stays cached.
    std::vector<const CachedTexture*>& textures = textureScratch_;
    std::vector<Footprint>& footprints = footprintScratch_;
    std::vector<Placement>& placements = placementScratch_;
    textures.clear();
    footprints.clear();
    placements.clear();
    for (size_t index = 0; index < frame.items().size(); ++index) {
        const DrawItem& item = frame.items()[index];
        const CachedTexture* texture = textures_->Get(item.texture);
        textures.push_back(texture);
        const Placement placement = Place(frame, item, texture);
        placements.push_back(placement);
        const PixelRect clip = ClipOf(item);
        if (placement.how != Placement::How::Triangles) {
            footprints.push_back({PlacedSignature(placement, texture, clip), Intersect(placement.dst, clip)});
            continue;
        }
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (uint32_t i = 0; i < item.vertexCount; ++i) {
            const Vec2 p = ToOutput(frame.vertices()[item.firstVertex + i].position);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        // A pixel of margin for edges smoothed or rounded outwards.
        const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
        const PixelRect reach{left, top, static_cast<int>(std::ceil(x1)) + 1 - left,
                              static_cast<int>(std::ceil(y1)) + 1 - top};
        footprints.push_back(
            {frame.ItemHash(index), item.vertexCount ? Intersect(reach, clip) : PixelRect{}});
    }

    if (whole_ || frame.clearColor() != shownClear_) {
        baseSignatures_.clear();
        stableFrames_ = 0;
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        damage_ = {output};
    } else if (FollowBase(frame)) {
        damage_ = {output};  // the output holds just the base now
    } else {
        damage_ = DamagedRegions(shown_, footprints, output);
    }
    for (const PixelRect& region : damage_) DrawRegion(frame, region);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    shown_.swap(footprints);
    shownClear_ = frame.clearColor();
    whole_ = false;
}

// Keeps the picture of the leading items in step with the frame: dropped when one of them changed,
// made once the same leading items have stayed for a few frames while later ones changed.
bool SdlBackend::FollowBase(const DrawList& frame) {
    constexpr int kSettledFrames = 3;
    constexpr size_t kFewestItems = 4;  // below this, drawing them costs less than copying
    const std::vector<Footprint>& footprints = footprintScratch_;
    size_t stable = 0;
    while (stable < footprints.size() && stable < shown_.size() &&
           footprints[stable].signature == shown_[stable].signature)
        ++stable;
    stableFrames_ = stable == stableItems_ ? stableFrames_ + 1 : 0;
    stableItems_ = stable;

    const size_t held = baseSignatures_.size();
    if (held > 0) {
        bool same = footprints.size() >= held;
        for (size_t i = 0; same && i < held; ++i) same = footprints[i].signature == baseSignatures_[i];
        if (same) return false;
        baseSignatures_.clear();
    }
    if (stable < kFewestItems || stable == footprints.size() || stableFrames_ < kSettledFrames) return false;

    // Drawn on the output itself, so it holds the very pixels a whole redraw would, then kept.
    if (base_ && (base_->w != surface_->w || base_->h != surface_->h)) {
        SDL_FreeSurface(base_);
        base_ = nullptr;
    }
    if (!base_) {
        base_ = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, surface_->format->format);
        if (!base_) return false;  // regions are then drawn whole, as without it
        SDL_SetSurfaceBlendMode(base_, SDL_BLENDMODE_NONE);
    }
    const PixelRect output{0, 0, surface_->w, surface_->h};
    baseSignatures_.clear();
    FillBackground(frame, output);
    DrawItems(frame, 0, stable, output);
    for (size_t i = 0; i < stable; ++i) baseSignatures_.push_back(footprints[i].signature);
    SDL_RenderFlush(renderer_);
    SDL_Rect all = ToSdl(output);
    SDL_LowerBlit(surface_, &all, base_, &all);
    return true;
}

void SdlBackend::DrawRegion(const DrawList& frame, PixelRect region) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!baseSignatures_.empty()) {
        SDL_RenderFlush(renderer_);
        SDL_Rect from = ToSdl(region), to = from;
        SDL_LowerBlit(base_, &from, surface_, &to);
        DrawItems(frame, baseSignatures_.size(), frame.items().size(), region);
        return;
    }
    FillBackground(frame, region);
    DrawItems(frame, 0, frame.items().size(), region);
}

void SdlBackend::FillBackground(const DrawList& frame, PixelRect region) {
    const SDL_Rect background = ToSdl(Intersect(region, Viewport()));
    const SDL_Color clear = ToSdl(frame.clearColor());
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderFillRect(renderer_, &background);
}

void SdlBackend::DrawItems(const DrawList& frame, size_t first, size_t end, PixelRect region) {
    const auto& items = frame.items();
    for (size_t i = first; i < end; ++i) {
        const DrawItem& item = items[i];
        const CachedTexture* texture = textureScratch_[i];
        const Placement& placement = placementScratch_[i];
        if (item.texture.kind != TextureKind::None && !texture) continue;
        if (placement.how == Placement::How::Nothing) continue;
        if (Intersect(footprintScratch_[i].bounds, region).empty()) continue;
        const SDL_Rect sdlClip = ToSdl(Intersect(ClipOf(item), region));
        SDL_RenderSetClipRect(renderer_, &sdlClip);
        if (placement.how == Placement::How::Triangles) {
            Triangles(frame, item, texture);
        } else {
            Blit(placement, texture, Intersect(ClipOf(item), region));
        }
    }
}

// An upright quad of one colour becomes a fill or a copy of its texture's part; anything else stays
// triangles.
Placement SdlBackend::Place(const DrawList& frame, const DrawItem& item, const CachedTexture* texture) const {
    static constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    Placement placement;
    if (item.vertexCount != 4 || item.indexCount != 6 ||
        !std::equal(kQuad, kQuad + 6, frame.indices().begin() + item.firstIndex))
        return placement;
    // Corners in the order bottom-left, top-left, top-right, bottom-right (or mirrored): 0-1 and
    // 2-3 are the upright sides, 1-2 and 3-0 the level ones, and the uvs follow the same sides.
    const Vertex* v = frame.vertices().data() + item.firstVertex;
    const auto line = [this](float a, float b) { return std::fabs(a - b) * scale_ < kUpright; };
    if (!line(v[0].position.x, v[1].position.x) || !line(v[2].position.x, v[3].position.x) ||
        !line(v[1].position.y, v[2].position.y) || !line(v[0].position.y, v[3].position.y))
        return placement;
    if (v[0].uv.x != v[1].uv.x || v[2].uv.x != v[3].uv.x || v[1].uv.y != v[2].uv.y || v[0].uv.y != v[3].uv.y)
        return placement;
    if (v[1].color != v[0].color || v[2].color != v[0].color || v[3].color != v[0].color) return placement;

    placement.how = Placement::How::Nothing;
    const Vec2 a = ToOutput(v[0].position), c = ToOutput(v[2].position);
    const int x0 = Round(std::min(a.x, c.x)), y0 = Round(std::min(a.y, c.y));
    PixelRect dst{x0, y0, Round(std::max(a.x, c.x)) - x0, Round(std::max(a.y, c.y)) - y0};
    if (dst.empty()) return placement;  // covers no pixel centre
    placement.color = PackColor(ToSdl(v[0].color));
    if (!texture) {
        if (item.texture.kind != TextureKind::None) return placement;  // its texture is missing
        placement.how = Placement::How::Fill;
        placement.dst = dst;
        return placement;
    }
    // Vertex 0 holds the u of one upright side and the v of one level side; vertex 2 the others.
    const bool firstLeft = a.x <= c.x, firstTop = a.y <= c.y;
    const float uLeft = firstLeft ? v[0].uv.x : v[2].uv.x, uRight = firstLeft ? v[2].uv.x : v[0].uv.x;
    const float vTop = firstTop ? v[0].uv.y : v[2].uv.y, vBottom = firstTop ? v[2].uv.y : v[0].uv.y;
    const int sx = Round(std::min(uLeft, uRight) * texture->width);
    const int sy = Round(std::min(vTop, vBottom) * texture->height);
    const PixelRect src{sx, sy, Round(std::max(uLeft, uRight) * texture->width) - sx,
                        Round(std::max(vTop, vBottom) * texture->height) - sy};
    if (src.empty()) return placement;
    // A size off by the rounding of the layout is copied, not stretched.
    if (std::abs(dst.w - src.w) <= 1 && std::abs(dst.h - src.h) <= 1) dst.w = src.w, dst.h = src.h;
    placement.how = Placement::How::Copy;
    placement.src = src;
    placement.dst = dst;
    placement.flip = static_cast<uint8_t>((uLeft > uRight ? SDL_FLIP_HORIZONTAL : 0) |
                                          (vTop > vBottom ? SDL_FLIP_VERTICAL : 0));
    return placement;
}

void SdlBackend::Blit(const Placement& placement, const CachedTexture* texture, PixelRect clip) {
    const SDL_Color color = UnpackColor(placement.color);
    const SDL_Rect dst = ToSdl(placement.dst);
    if (placement.how == Placement::How::Fill && color.a != 255 &&
        BlendFill(Intersect(placement.dst, clip), color))
        return;
    if (placement.how == Placement::How::Fill) {
        SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer_, &dst);
        return;
    }
    if (placement.flip == 0 && placement.color == 0xffffffffu && !(texture->opaque) &&
        CopyRuns(*texture, placement.src, placement.dst, clip))
        return;
    const SDL_Rect src = ToSdl(placement.src);
    SDL_SetTextureColorMod(texture->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture->texture, color.a);
    // An opaque copy replaces what lies below, which costs a fraction of blending over it.
    SDL_SetTextureBlendMode(texture->texture,
                            texture->opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (placement.flip == 0) {
        SDL_RenderCopy(renderer_, texture->texture, &src, &dst);
    } else {
        SDL_RenderCopyEx(renderer_, texture->texture, &src, &dst, 0, nullptr,
                         static_cast<SDL_RendererFlip>(placement.flip));
    }
}

// A shade over the screen (a dialog's dim) is blended by the renderer one division a channel at a
// time, which costs most of a redraw under it; this loop does the same in a fraction. False where the
// pixels are not the output's own or not in a layout it knows.
bool SdlBackend::BlendFill(PixelRect area, SDL_Color color) {
    if (!surface_ || SDL_MUSTLOCK(surface_)) return false;
    const Uint32 format = surface_->format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return false;
    area = Intersect(area, {0, 0, surface_->w, surface_->h});
    if (area.empty()) return true;
    SDL_RenderFlush(renderer_);
    const uint32_t a = color.a, keep = 255 - a;
    const uint32_t r = color.r * a, g = color.g * a, b = color.b * a;
    // x / 255, rounded, for x up to 255 * 255.
    const auto div255 = [](uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; };
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                                static_cast<ptrdiff_t>(y) * surface_->pitch) +
                    area.x;
        for (int x = 0; x < area.w; ++x) {
            const uint32_t p = row[x];
            const uint32_t pr = div255(r + ((p >> 16) & 0xff) * keep);
            const uint32_t pg = div255(g + ((p >> 8) & 0xff) * keep);
            const uint32_t pb = div255(b + (p & 0xff) * keep);
            row[x] = (p & 0xff000000u) | pr << 16 | pg << 8 | pb;
        }
    }
    return true;
}

// A plain blended copy, unscaled, straight onto the output's pixels from the texture's runs: several
// times faster than the renderer's pixel by pixel blend. False where it does not apply.
bool SdlBackend::CopyRuns(const CachedTexture& texture, PixelRect src, PixelRect dst, PixelRect clip) {
    if (!texture.runs || src.w != dst.w || src.h != dst.h || !surface_) return false;
    // Clipped here: the output's own clip rectangle is the renderer's to keep.
    const PixelRect shown = Intersect(Intersect(dst, clip), {0, 0, surface_->w, surface_->h});
    if (shown.empty()) return true;
    SDL_Rect from{src.x + shown.x - dst.x, src.y + shown.y - dst.y, shown.w, shown.h};
    if (from.x < 0 || from.y < 0 || from.x + from.w > texture.runs->w || from.y + from.h > texture.runs->h)
        return false;
    SDL_Rect to = ToSdl(shown);
    SDL_RenderFlush(renderer_);
    return SDL_LowerBlit(texture.runs, &from, surface_, &to) == 0;
}

// What turns or follows a path: triangles, blended by the renderer's draw mode when untextured.
void SdlBackend::Triangles(const DrawList& frame, const DrawItem& item, const CachedTexture* texture) {
    vertexScratch_.clear();
    indexScratch_.clear();
    for (uint32_t i = 0; i < item.vertexCount; ++i) {
        const Vertex& v = frame.vertices()[item.firstVertex + i];
        const Vec2 p = ToOutput(v.position);
        vertexScratch_.push_back({{p.x, p.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    }
    for (uint32_t i = 0; i < item.indexCount; ++i)
        indexScratch_.push_back(static_cast<int>(frame.indices()[item.firstIndex + i]));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (texture) {
        SDL_SetTextureColorMod(texture->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture->texture, 255);
        SDL_SetTextureBlendMode(texture->texture, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, texture ? texture->texture : nullptr, vertexScratch_.data(),
                       static_cast<int>(vertexScratch_.size()), indexScratch_.data(),
                       static_cast<int>(indexScratch_.size()));
}

void SdlBackend::Present(const DrawList& frame) {
    Draw(frame);
    if (window_ && !windowShown_) {
        // Hidden until its first frame is drawn, the window never shows an empty screen.
        SDL_ShowWindow(window_);
        windowShown_ = true;
        SDL_UpdateWindowSurface(window_);
    } else if (window_ && !damage_.empty()) {
        rectScratch_.clear();
        for (const PixelRect& r : damage_) rectScratch_.push_back(ToSdl(r));
        SDL_UpdateWindowSurfaceRects(window_, rectScratch_.data(), static_cast<int>(rectScratch_.size()));
    }
    if (textures_) textures_->EndFrame();
}

bool SdlBackend::SaveScreenshot(const DrawList& frame, const std::filesystem::path& path) {
    Draw(frame);
    if (!renderer_) return false;
    const PixelRect area = Viewport();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Rect sdlArea = ToSdl(area);
    const bool ok =
        shot &&
        SDL_RenderReadPixels(renderer_, &sdlArea, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Error("screenshot " + path.string() + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace platform
