/*
 * Makes the textures that draw items ask for, keeps them by key and drops those long unused. Get
 * looks a key up and, on a miss, rasterizes a sprite with its glyph and label blended in, or
 * renders a text run in white. Each picture is uploaded as a texture and, where it can be coded
 * so, also kept as a run-length surface. Get stamps an entry with the current frame, and EndFrame
 * moves that count on and sweeps by it, so it belongs once after each frame's lookups.
 */
#include "platform/render/SdlTextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SpriteRaster.h"
#include "platform/render/Utf.h"

namespace platform {
namespace {

// With a sweep each 60 frames, an entry goes 240 to 299 frames after its last use: one last used
// in frame 1 survives the sweep at 240 (239 frames old) and goes at 300.
constexpr uint64_t kUnusedFrames = 240;
constexpr uint64_t kSweepFrames = 60;

// Only what the pixels of each kind depend on.
template <class Visit>
void VisitPixelFields(const TextureKey& key, Visit&& visit) {
    // The hash is built from these fields and KeyEqual compares the same ones. A field that
    // changes the pixels must be added to both, or two different pictures share one entry.
    visit(key.kind);
    if (key.kind == TextureKind::Sprite) {
        visit(key.sprite.get());
        visit(key.width);
        visit(key.height);
        visit(key.unit);
        visit(key.grey);
        return;
    }
    visit(key.face);
    visit(key.pixelSize);
    visit(key.script);
    visit(key.text.str());
}

// Takes `surface` and keeps it as runs, or frees it when it cannot be coded so.
SDL_Surface* CodeRuns(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // Also frees the original when the conversion failed and argb is null, so the caller never has
    // to free what it passed in.
    if (argb != surface) SDL_FreeSurface(surface);
    if (!argb || SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_BLEND) != 0 || SDL_SetSurfaceRLE(argb, 1) != 0) {
        SDL_FreeSurface(argb);
        return nullptr;
    }
    return argb;
}

// Failed entries hold nulls, which both calls tolerate.
void Free(const CachedTexture& texture) {
    SDL_DestroyTexture(texture.texture);
    SDL_FreeSurface(texture.runs);
}

// Takes ownership of the surface, even on failure. RGBA32 puts the bytes in r, g, b, a order on
// any machine, which lets BlendText read alpha at byte 3.
SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// Draws `surface` (white text on clear) over `target` centred at (cx, cy), tinted `color`.
void BlendText(PixelBuffer& target, SDL_Surface* surface, float cx, float cy, Color color) {
    SDL_LockSurface(surface);
    const int x0 = static_cast<int>(std::lround(cx - surface->w / 2.0f));
    const int y0 = static_cast<int>(std::lround(cy - surface->h / 2.0f));
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            const int tx = x0 + x, ty = y0 + y;
            if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) continue;
            // Only the coverage is read from the text surface; the colour comes from the tint.
            const float a = row[x * 4 + 3] / 255.0f * color.a;
            if (a <= 0) continue;
            uint8_t* px = &target.rgba[(static_cast<size_t>(ty) * target.width + tx) * 4];
            const float da = px[3] / 255.0f;
            // Source-over with colours not premultiplied, hence the division by the resulting
            // alpha. Half-covered white over opaque black gives oa = 1 and mixed = 0.5, stored as
            // 128; over a clear pixel the tint keeps its full colour. Since a is above 0 here, oa
            // is too.
            const float oa = a + da * (1 - a);
            const float channels[3] = {color.r, color.g, color.b};
            for (int c = 0; c < 3; ++c) {
                const float mixed = (channels[c] * a + px[c] / 255.0f * da * (1 - a)) / oa;
                px[c] = static_cast<uint8_t>(std::lround(mixed * 255));
            }
            px[3] = static_cast<uint8_t>(std::lround(oa * 255));
        }
    }
    SDL_UnlockSurface(surface);
}

// Renders `text` to fit a box of `maxWidth` x `maxHeight` pixels, in the default font chain.
SDL_Surface* RenderFitted(FontLibrary& fonts, const std::string& text, float maxWidth, float maxHeight) {
    Utf8Reader reader(text);
    Utf8Char first;
    // Empty text gives null. Otherwise the first character alone chooses the face for the whole
    // string.
    if (!reader.Next(first)) return nullptr;
    const int face = fonts.FaceFor("Default", first.codePoint);
    int size = std::max(1, static_cast<int>(maxHeight));
    TTF_Font* font = fonts.Open(face, size);
    int width = 0, height = 0;
    if (font && TTF_SizeUTF8(font, text.c_str(), &width, &height) == 0 && width > maxWidth && width > 0) {
        // Shrinks in proportion to the excess width: size 40 measuring 100 pixels for a 60 pixel
        // box becomes 24. The new size is not measured again.
        size = std::max(1, static_cast<int>(size * maxWidth / static_cast<float>(width)));
        font = fonts.Open(face, size);
    }
    return font ? ToRgba(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) : nullptr;
}

}  // namespace

// Must run while the renderer still exists, since destroying a renderer frees its textures too.
SdlTextureCache::~SdlTextureCache() {
    for (auto& [key, entry] : entries_) Free(entry.texture);
}

size_t SdlTextureCache::KeyHash::operator()(const TextureKey& key) const {
    size_t hash = 0;
    VisitPixelFields(
        key, [&hash]<class T>(const T& field) { hash = hash * 1099511628211ull ^ std::hash<T>{}(field); });
    return hash;
}

bool SdlTextureCache::KeyEqual::operator()(const TextureKey& a, const TextureKey& b) const {
    // Kinds must match first, as each kind compares its own fields. Sprites are equal by identity,
    // not by description.
    if (a.kind != b.kind) return false;
    if (a.kind == TextureKind::Sprite)
        return a.sprite == b.sprite && a.width == b.width && a.height == b.height && a.unit == b.unit &&
               a.grey == b.grey;
    return a.face == b.face && a.pixelSize == b.pixelSize && a.script == b.script && a.text == b.text.str();
}

const CachedTexture* SdlTextureCache::Get(const TextureKey& key) {
    if (key.kind == TextureKind::None) return nullptr;
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry entry;
        entry.texture = key.kind == TextureKind::Sprite ? MakeSprite(key) : MakeText(key);
        // A failed make is stored as well, so a broken key is not tried and logged again every
        // frame while it stays in use.
        it = entries_.emplace(key, entry).first;
    }
    it->second.lastUsed = frame_;
    // Points into the entry, so it must not be kept past EndFrame, which may erase it.
    return it->second.texture.texture ? &it->second.texture : nullptr;
}

void SdlTextureCache::EndFrame() {
    ++frame_;
    // Looked over once a second at most: a texture may live a little past its time, but a frame
    // does not walk every texture.
    if (frame_ % kSweepFrames != 0) return;
    std::erase_if(entries_, [this](auto& item) {
        if (frame_ - item.second.lastUsed < kUnusedFrames) return false;
        Free(item.second.texture);
        return true;
    });
}

CachedTexture SdlTextureCache::MakeSprite(const TextureKey& key) {
    const SpriteDescription& d = key.sprite->description();
    PixelBuffer pixels = RasterizeShape(d, key.width, key.height, key.unit);
    const float w = static_cast<float>(key.width), h = static_cast<float>(key.height);
    if (!d.glyph.empty()) {
        if (SDL_Surface* glyph = RenderFitted(fonts_, d.glyph, w * 0.8f, h * 0.6f)) {
            // With a label below, a sprite 100 pixels high gets its glyph in a 60 pixel box
            // centred at 40 and its label in a 30 pixel box centred at 80. Either one alone is
            // centred.
            BlendText(pixels, glyph, w / 2, d.label.empty() ? h / 2 : h * 0.4f, d.glyphColor);
            SDL_FreeSurface(glyph);
        }
    }
    if (!d.label.empty()) {
        const float box = d.glyph.empty() ? 0.45f : 0.3f;
        if (SDL_Surface* label = RenderFitted(fonts_, d.label, w * 0.85f, h * box)) {
            BlendText(pixels, label, w / 2, d.glyph.empty() ? h / 2 : h * 0.8f, d.labelColor);
            SDL_FreeSurface(label);
        }
    }
    // After the text, so glyph and label turn grey with the shape.
    if (key.grey) ToGrey(pixels);
    // Borrows the memory of pixels without copying, so pixels must outlive it.
    SDL_Surface* shape = SDL_CreateRGBSurfaceWithFormatFrom(pixels.rgba.data(), pixels.width, pixels.height,
                                                            32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    // One clear column and row more on the right and bottom: the software renderer maps a triangle
    // onto one texel less than it spans, which would cut the sprite's edge. ARGB is the channel order
    // frames are drawn in, so copies need no conversion.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, pixels.width + 1, pixels.height + 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shape && surface) {
        // Copies alpha as it is; blending onto the clear surface would darken half-transparent
        // edges.
        SDL_SetSurfaceBlendMode(shape, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(shape, nullptr, surface, nullptr);
    }
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    SDL_FreeSurface(shape);
    if (!texture) {
        SDL_FreeSurface(surface);
        Log::Error("sprite '" + key.sprite->name() + "': no texture: " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    bool opaque = true;
    // Looks at the sprite's own pixels, not the clear border, which the size returned below leaves
    // out too.
    for (size_t i = 3; i < pixels.rgba.size() && opaque; i += 4) opaque = pixels.rgba[i] == 255;
    return {texture, pixels.width, pixels.height, opaque, CodeRuns(surface)};
}

CachedTexture SdlTextureCache::MakeText(const TextureKey& key) {
    TTF_Font* font = fonts_.Open(key.face, key.pixelSize, key.script);
    if (!font) return {};
    // White, because colour is not part of the key: one run serves every colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, key.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::Error("text run '" + key.text.str() + "': " + TTF_GetError());
        return {};
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!texture) {
        SDL_FreeSurface(surface);
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Braces evaluate left to right, so the size is read before CodeRuns takes the surface and may
    // free it.
    return {texture, surface->w, surface->h, false, CodeRuns(surface)};
}

}  // namespace platform
