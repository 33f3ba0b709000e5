/*
 * Keeps the gallery entries in one map, sorted by name.
 */
#include "app/gallery/Gallery.h"

#include <map>

namespace {

// Built on first use, so registrars in other files can add to it during static initialisation, in
// whatever order those files come.
std::map<std::string, GalleryEntry>& Registry() {
    static std::map<std::string, GalleryEntry> entries;
    return entries;
}

}  // namespace

void Gallery::Add(GalleryEntry entry) {
    // Copied first, because the entry is moved from in the same call that needs its name as the
    // key.
    std::string name = entry.name;
    Registry().insert_or_assign(std::move(name), std::move(entry));
}

std::vector<GalleryEntry> Gallery::Entries() {
    std::vector<GalleryEntry> out;
    for (const auto& [name, entry] : Registry()) out.push_back(entry);
    return out;
}

const GalleryEntry* Gallery::Find(const std::string& name) {
    const auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}
