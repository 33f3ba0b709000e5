#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class FontLibrary;

// The textures of one SDL renderer: sprites rasterised at the size they are shown, and text runs,
// each made on first use and dropped when no frame has used it for a while.
class SdlTextureCache {
  public:
    SdlTextureCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // Null for untextured items, and when a texture cannot be made (logged once per key).
    SDL_Texture* Get(const TextureKey& key);
    // Ends a presented frame: textures unused for many frames are freed.
    void EndFrame();
    size_t size() const { return entries_.size(); }
    // Sprite textures carry a clear margin; the uvs of sprite items are scaled by this to skip it
    // (the software renderer skips it by itself).
    static Vec2 SpriteUvScale(const TextureKey& key, bool softwareRenderer);

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        SpritePtr sprite;  // keeps the address in the key unique while the entry lives
        uint64_t lastUsed = 0;
    };
    SDL_Texture* MakeSprite(const TextureKey& key);
    SDL_Texture* MakeText(const TextureKey& key);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<std::string, Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace platform
