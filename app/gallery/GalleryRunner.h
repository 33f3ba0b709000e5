#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "app/gallery/Gallery.h"

// One picture of one entry in one language, and where its files go.
struct GalleryShot {
    const GalleryEntry* entry = nullptr;
    std::string language;           // "en" or "ar"
    std::filesystem::path dataDir;  // fresh and empty
    std::filesystem::path png, dump;
};

// Takes every shot of the entries whose name contains `only` (all when empty) into `dir`, each in a
// child process of its own, so that no state passes from one entry to the next. `shoot` runs in the
// child and answers its exit status (0: written). Answers 0 when every shot was written; otherwise
// names each failed shot on stderr and answers 1.
int RunGallery(const std::filesystem::path& dir, const std::string& only,
               const std::function<int(const GalleryShot&)>& shoot);
