#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Files.h"
#include "platform/data/TempFolder.h"
#include "platform/json/Json.h"
#include "platform/loop/Engine.h"

// Runs of the game on one device: each Restart ends the engine and starts a new one on the same data
// folder, as a new launch of the installed game would.
class SdkRun {
  public:
    SdkRun() { Restart(); }

    void Restart() {
        engine_.reset();
        engine_ = std::make_unique<platform::Engine>(platform::EngineOptions{.dataDir = folder_.path()});
    }
    platform::Engine& engine() { return *engine_; }
    const std::filesystem::path& folder() const { return folder_.path(); }

    // Every file of the data folder as one text, to show what never reaches the disk.
    std::string AllFiles() const {
        std::string all;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            all += platform::ReadFileBytes(entry.path()).value_or("");
        }
        return all;
    }

    // The entries of a journal whose "call" is `call`.
    static std::vector<platform::Json> Calls(const std::vector<platform::Json>& journal,
                                             const std::string& call) {
        std::vector<platform::Json> found;
        for (const platform::Json& entry : journal) {
            if (entry.value("call", "") == call) found.push_back(entry);
        }
        return found;
    }

  private:
    TempFolder folder_;
    std::unique_ptr<platform::Engine> engine_;
};
