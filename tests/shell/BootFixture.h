#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/backend/CommHttpClient.h"
#include "data/backend/SysConfigMgr.h"
#include "framework/core/Singleton.h"
#include "framework/core/TimeUtils.h"
#include "framework/ui/FrameworkComponents.h"
#include "framework/ui/PanelMgr.h"
#include "platform/android/AndroidDevice.h"
#include "platform/core/SourceDir.h"
#include "platform/data/AssetPaths.h"
#include "platform/json/Json.h"
#include "platform/loop/Engine.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/SdkJournal.h"
#include "platform/ui/UiComponents.h"
#include "screens/AdServices.h"
#include "shell/GameStartup.h"
#include "shell/Main.h"
#include "shell/PanelLoading.h"
#include "shell/ShopServices.h"
#include "support/TestBackend.h"
#include "tests/framework/DialogFixture.h"
#include "tests/platform/data/TempFolder.h"

// The shipped assets with the channel record pointed at the loopback backend: every resource but the
// channel record is the shipped one. The default root comes back with its end.
class ShippedAssetsOnLoopback {
  public:
    explicit ShippedAssetsOnLoopback(const TestBackend& backend) {
        const std::filesystem::path shipped = std::filesystem::path(BUBBLES_SOURCE_DIR) / "assets";
        const std::filesystem::path resources = root_.path() / "Resources";
        std::filesystem::create_directories(resources);
        for (const auto& entry : std::filesystem::directory_iterator(shipped / "Resources")) {
            if (entry.path().filename() != "SysConfig.json")
                std::filesystem::create_directory_symlink(entry.path(), resources / entry.path().filename());
        }
        // The rest of the assets (level files, the store's catalogue) as shipped.
        for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
            if (entry.path().filename() != "Resources")
                std::filesystem::create_directory_symlink(entry.path(),
                                                          root_.path() / entry.path().filename());
        }
        std::ifstream in(shipped / "Resources" / "SysConfig.json");
        config_ = platform::Json::parse(in);
        for (platform::Json& record : config_["datas"]) {
            record["debugUrl"] = backend.Url();
            record["debugTagUrl"] = backend.TagUrl();
            record["isRelease"] = false;
        }
        platform::SetAssetsRoot(root_.path());
        WriteChannelRecords();
    }
    // Changes every channel record (a channel name, a build version) and reloads them.
    void EditChannelRecords(const std::function<void(platform::Json&)>& edit) {
        for (platform::Json& record : config_["datas"]) edit(record);
        WriteChannelRecords();
    }
    ~ShippedAssetsOnLoopback() {
        platform::SetAssetsRoot({});
        SysConfigMgr::Init();
    }
    ShippedAssetsOnLoopback(const ShippedAssetsOnLoopback&) = delete;
    ShippedAssetsOnLoopback& operator=(const ShippedAssetsOnLoopback&) = delete;

    // The channel record's cipher key, which the backend must speak.
    static std::string Key() {
        std::ifstream in(std::filesystem::path(BUBBLES_SOURCE_DIR) / "assets" / "Resources" /
                         "SysConfig.json");
        const platform::Json config = platform::Json::parse(in);
        return config["datas"][0].value("debugKey", "");
    }

  private:
    void WriteChannelRecords() {
        std::ofstream(root_.path() / "Resources" / "SysConfig.json") << config_.dump();
        SysConfigMgr::Init();
    }

    TempFolder root_;
    platform::Json config_;
};

// The game as the app starts it, on a data folder that survives Restart (a new run of the installed
// game), against the loopback backend. The first screens after loading are recording stand-ins.
class BootTest : public ::testing::Test {
  protected:
    BootTest() {
        platform::Reachability::Set(true);
        TimeUtils::SetClock(
            [] { return std::chrono::system_clock::time_point{std::chrono::seconds{1710061200}}; });
        backend.SetTag("tag", "{}");
        Restart();
    }
    ~BootTest() override {
        engine_.reset();
        ResetSingletons();
        AdServices::Set({});
        ShopServices::Set({});
        Main::SetStartOptions({});
        TimeUtils::SetClock({});
        platform::Reachability::Set(std::nullopt);
    }

    // Ends the run (its preferences saved) and starts the next on the same data folder.
    void Restart() {
        engine_.reset();
        ResetSingletons();
        engine_ = std::make_unique<platform::Engine>(platform::EngineOptions{.dataDir = data_.path()});
        platform::RegisterUiComponents();
        RegisterFrameworkComponents();
        GameStartup::InstallServices();
        GameStartup::RegisterScreens();
        for (PanelName name : {PanelName::PanelGame, PanelName::PanelMapGame}) {
            PanelMgr::Instance().RegisterPanel(std::string(ToString(name)),
                                               [](platform::SceneObject& object) -> PanelBase* {
                                                   return object.AddComponent<FixturePanel>();
                                               });
        }
        for (DialogName name : {DialogName::DialogUpdate, DialogName::DialogOffLine}) {
            DialogMgr::Instance().RegisterDialog(std::string(ToString(name)),
                                                 [](platform::SceneObject& object) -> DialogBase* {
                                                     return object.AddComponent<FixtureDialog>();
                                                 });
        }
        CommHttpClient::Instance().TIMEOUT = 2;
    }

    // The scene and its boot component, booted on the next frame.
    void Boot() {
        GameStartup::CreateBoot();
        engine_->Step();
    }
    PanelLoading* Loading() const { return dynamic_cast<PanelLoading*>(PanelMgr::Instance().current()); }
    std::string CurrentPanel() const {
        const PanelBase* panel = PanelMgr::Instance().current();
        return panel ? panel->gameObject().name() : "-";
    }
    const std::vector<std::any>& CurrentArgs() const { return PanelMgr::Instance().current()->panelArgs(); }

    // Steps frames, as the game loop does, while `going` holds, for at most `seconds` of real time;
    // answers the frames stepped.
    int StepWhile(const std::function<bool()>& going, double seconds = 10) {
        int frames = 0;
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
             going() && std::chrono::steady_clock::now() < end; ++frames) {
            engine_->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return frames;
    }
    // Steps until the loading panel has handed over to the first screen.
    void StepUntilLoaded() {
        StepWhile([this] { return Loading() != nullptr; });
        ASSERT_EQ(Loading(), nullptr) << "the loading panel is still up";
    }

    std::vector<platform::Json> Journal(std::string_view file, const std::string& call = {}) const {
        std::vector<platform::Json> found;
        for (platform::Json& entry : platform::SdkJournal::Read(data_.path() / file)) {
            if (call.empty() || entry.value("call", "") == call) found.push_back(std::move(entry));
        }
        return found;
    }
    // The names of the analytics events of this data folder, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const platform::Json& entry : Journal("analytics_journal.jsonl", "track"))
            names.push_back(entry.value("name", ""));
        return names;
    }
    bool Sent(const std::string& event) const {
        const std::vector<std::string> names = Events();
        return std::find(names.begin(), names.end(), event) != names.end();
    }

    platform::Engine& engine() { return *engine_; }
    const std::filesystem::path& data() const { return data_.path(); }
    ShippedAssetsOnLoopback& assets() { return assets_; }

    TestBackend backend{ShippedAssetsOnLoopback::Key()};

  private:
    ShippedAssetsOnLoopback assets_{backend};
    TempFolder data_;
    platform::AndroidDevice device_{{.dataFolder = data_.path(), .linkOpener = "true"}};
    std::unique_ptr<platform::Engine> engine_;
};
