/*
 * Takes every picture in a forked process of its own, so a crash costs one shot and no shot sees
 * what another changed. RunGallery plans a shot per matching entry and language, keeps a limited
 * number of children running, and collects their exit codes to report the names that failed.
 */
#include "app/gallery/GalleryRunner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <thread>
#include <vector>

namespace {

constexpr const char* kLanguages[] = {"en", "ar"};

std::vector<GalleryShot> PlanShots(const std::vector<GalleryEntry>& entries, const std::filesystem::path& dir,
                                   const std::string& only, const std::filesystem::path& dataRoot) {
    std::vector<GalleryShot> shots;
    for (const GalleryEntry& entry : entries) {
        if (!only.empty() && entry.name.find(only) == std::string::npos) continue;
        // Points into the registry and not at `entry`, since the caller's list is a temporary that
        // is gone once the plan is made.
        const GalleryEntry* found = Gallery::Find(entry.name);
        for (const char* language : kLanguages) {
            const std::string stem = entry.name + "-" + language;
            shots.push_back({found, language, dataRoot / stem, dir / (stem + ".png"), dir / (stem + ".txt")});
        }
    }
    return shots;
}

std::string NameOf(const GalleryShot& shot) {
    return shot.entry->name + "-" + shot.language;
}

}  // namespace

int RunGallery(const std::filesystem::path& dir, const std::string& only,
               const std::function<int(const GalleryShot&)>& shoot) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    char dataTemplate[] = "/tmp/bubbles-gallery-XXXXXX";
    // mkdtemp writes the folder's real name over the X's, which is why the template is a writable
    // array.
    if (ec || !mkdtemp(dataTemplate)) {
        std::cerr << "gallery: cannot create " << dir.string() << " or its data folders" << std::endl;
        return 1;
    }
    const std::filesystem::path dataRoot = dataTemplate;
    const std::vector<GalleryShot> shots = PlanShots(Gallery::Entries(), dir, only, dataRoot);
    if (shots.empty()) {
        std::filesystem::remove_all(dataRoot, ec);
        std::cerr << "gallery: no entry matches \"" << only << "\"" << std::endl;
        return 1;
    }

    // Half the hardware threads, 8 giving 4. hardware_concurrency may answer 0 when it cannot
    // tell, and 0 or 1 halves to 0, so at least one slot is kept.
    const std::size_t parallel = std::max(1u, std::thread::hardware_concurrency() / 2);
    std::map<pid_t, const GalleryShot*> running;
    std::vector<std::string> failed;
    auto reapOne = [&] {
        int status = 0;
        // Takes whichever child ends first, so failures are listed in order of finishing and not
        // of planning.
        const pid_t pid = wait(&status);
        if (pid <= 0) return;
        const GalleryShot* shot = running[pid];
        running.erase(pid);
        // A child killed by a signal has no exit code and counts as failed too.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed.push_back(NameOf(*shot));
    };
    for (const GalleryShot& shot : shots) {
        while (running.size() >= parallel) reapOne();
        std::filesystem::create_directories(shot.dataDir, ec);
        // Text still buffered at the fork would be copied into the child and printed twice.
        std::cout.flush();
        const pid_t pid = fork();
        // The child ends here with the shot's result and never goes on with the parent's loop.
        if (pid == 0) std::exit(shoot(shot));
        if (pid < 0) {
            failed.push_back(NameOf(shot));
            continue;
        }
        running[pid] = &shot;
    }
    while (!running.empty()) reapOne();
    // Done only after every child has been waited for, as their data folders lie under this root.
    std::filesystem::remove_all(dataRoot, ec);

    for (const std::string& name : failed)
        std::cerr << "gallery: " << name << " could not be written" << std::endl;
    std::cout << "gallery: " << shots.size() - failed.size() << " of " << shots.size() << " written to "
              << dir.string() << std::endl;
    return failed.empty() ? 0 : 1;
}
