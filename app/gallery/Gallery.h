#pragma once

#include <functional>
#include <string>
#include <vector>

// Sample screens to check by eye and by scene dump. An entry runs in a fresh data folder, with the
// game's services installed, its screens registered, the language chosen and no backend; it prepares
// its own state (preferences, the player's record, stand-in scripts) and opens its panel or dialog.
// It answers false when the view cannot open. Entries register themselves from files in this folder:
//     const GalleryRegistrar kWin("DialogWin", [] { ...; return DialogMgr::Instance().ShowDialog(...); });
struct GalleryEntry {
    std::string name;
    std::function<bool()> open;
    // Frames stepped after opening before the picture is taken (opening animations end by then).
    int settleFrames = 90;
};

class Gallery {
  public:
    static void Add(GalleryEntry entry);
    // In name order.
    static std::vector<GalleryEntry> Entries();
    static const GalleryEntry* Find(const std::string& name);
};

struct GalleryRegistrar {
    GalleryRegistrar(std::string name, std::function<bool()> open, int settleFrames = 90) {
        Gallery::Add({std::move(name), std::move(open), settleFrames});
    }
};
