#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

class FontLibrary;

// A cached texture with the size of its content: sprites carry one clear column and row more on the
// right and bottom, which plain copies leave out.
struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;  // every pixel of the content fully covers: a copy needs no blending
    // The same pixels coded in runs of clear, covering and partly covering pixels: a plain blended copy
    // onto the output from it copies the covering runs whole and skips the clear ones.
    SDL_Surface* runs = nullptr;
};

// The textures of one SDL renderer: sprites rasterised at the size they are shown, and text runs,
// each made on first use and dropped when no frame has used it for a while. A texture is keyed by
// everything its pixels depend on, so it is made once while what it shows is unchanged.
class SdlTextureCache {
  public:
    SdlTextureCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // Null for untextured items, and when a texture cannot be made (logged once per key). Valid
    // until the next EndFrame.
    const CachedTexture* Get(const TextureKey& key);
    // Ends a presented frame: textures unused for many frames are freed.
    void EndFrame();
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        CachedTexture texture;
        uint64_t lastUsed = 0;
    };
    // A key holds its sprite, so the sprite's address stays unique while the entry lives.
    struct KeyHash {
        size_t operator()(const TextureKey& key) const;
    };
    struct KeyEqual {
        bool operator()(const TextureKey& a, const TextureKey& b) const;
    };
    CachedTexture MakeSprite(const TextureKey& key);
    CachedTexture MakeText(const TextureKey& key);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<TextureKey, Entry, KeyHash, KeyEqual> entries_;
    uint64_t frame_ = 0;
};

}  // namespace platform
