#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data/AssetPaths.h"
#include "platform/data/TempFolder.h"

// A fresh assets root for as long as it lives: its Resources/ holds what the test writes, and its
// resource cache starts empty. The default root comes back with its end.
class FixtureResources {
  public:
    FixtureResources() { platform::SetAssetsRoot(folder_.path()); }
    ~FixtureResources() { platform::SetAssetsRoot({}); }
    FixtureResources(const FixtureResources&) = delete;
    FixtureResources& operator=(const FixtureResources&) = delete;

    // Writes the text resource `name` ("SysConfig", "Data/PropsConfig").
    void Write(const std::string& name, const std::string& text) const {
        WriteFile(folder_.path() / "Resources" / (name + ".json"), text);
    }

    // A folder beside Resources/ for a test's own asset bundle.
    std::filesystem::path Folder(const std::string& name) const {
        const std::filesystem::path folder = folder_.path() / name;
        std::filesystem::create_directories(folder);
        return folder;
    }

    static void WriteFile(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

  private:
    TempFolder folder_;
};
