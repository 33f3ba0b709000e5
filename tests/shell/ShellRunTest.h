#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardSource.h"
#include "board/MapData.h"
#include "board/grid/BubbleBoard.h"
#include "data/analytics/TgaManager.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/Singleton.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/FrameworkComponents.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/json/Json.h"
#include "platform/loop/Engine.h"
#include "platform/sdk/SdkJournal.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiComponents.h"
#include "play/GamePlayCtr.h"
#include "shell/GameStartup.h"

// The shell over the game's real services and shipped assets, with scripted input and the analytics
// started, on a data folder of its own that survives Restart (a new run of the installed game).
class ShellRunTest : public ::testing::Test {
  protected:
    ShellRunTest() {
        char folder[] = "/tmp/shell-run-XXXXXX";
        folder_ = mkdtemp(folder);
        Restart();
    }
    ~ShellRunTest() override {
        Shutdown();
        std::filesystem::remove_all(folder_);
    }

    // Ends the run, if any, and starts the next as the game does before its first screen.
    void Restart() {
        Shutdown();
        engine_ = std::make_unique<platform::Engine>(platform::EngineOptions{.dataDir = folder_});
        auto source = std::make_unique<platform::ScriptedInput>();
        script = source.get();
        input_ = std::make_unique<platform::Input>(engine(), std::move(source));
        events_ = std::make_unique<platform::EventSystem>(engine(), *input_);
        platform::RegisterUiComponents();
        RegisterFrameworkComponents();
        GameStartup::InstallServices();
        LanguageManager::Instance().InitLanguage();
        GameStartup::RegisterScreens();
        GameStartup::CreateSceneRoots();
        TgaManager::Init();
    }
    void Shutdown() {
        events_.reset();
        input_.reset();
        engine_.reset();
        ResetSingletons();
        MyUtilities::mLastClickTime = 0;
        LanguageManager::SetTextTable({});
        MapData::SetServices({});
        BoardSource::Set({});
        BubbleBoard::SetServices({});
        GamePlayCtr::SetServices({});
    }

    platform::Engine& engine() { return *engine_; }
    const std::filesystem::path& folder() const { return folder_; }
    // The entries of a stand-in's journal whose `key` holds `value`, over every run so far.
    std::vector<platform::Json> Journal(std::string_view file, std::string_view key,
                                        std::string_view value) const {
        std::vector<platform::Json> found;
        for (platform::Json& entry : platform::SdkJournal::Read(folder_ / file)) {
            if (entry.value(std::string(key), "") == value) found.push_back(std::move(entry));
        }
        return found;
    }

    platform::ScriptedInput* script = nullptr;

  private:
    std::filesystem::path folder_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::Input> input_;
    std::unique_ptr<platform::EventSystem> events_;
};
