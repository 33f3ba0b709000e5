#include <benchmark/benchmark.h>

#include <memory>

#include "framework/text/LanguageManager.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/FrameworkComponents.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/loop/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiComponents.h"
#include "shell/GameStartup.h"

namespace {

// The game's services and screens on a headless engine, as at start-up.
struct BenchShell {
    platform::Engine engine;
    std::unique_ptr<platform::Input> input{
        std::make_unique<platform::Input>(engine, std::make_unique<platform::ScriptedInput>())};
    platform::EventSystem events{engine, *input};

    BenchShell() {
        platform::Log::SetStderrLevel(platform::LogLevel::Error);
        platform::RegisterUiComponents();
        RegisterFrameworkComponents();
        GameStartup::InstallServices();
        LanguageManager::Instance().InitLanguage();
        GameStartup::RegisterScreens();
        GameStartup::CreateSceneRoots();
    }
    // Opens the settings with its sixteen language rows, lets the opening end, and removes it again.
    void OpenAndClose() {
        DialogMgr::Instance().ShowDialog(DialogName::DialogSetting, {false});
        engine.StepSeconds(0.4);
        DialogMgr::Instance().DestroyDialog("DialogSetting");
        engine.Step();
    }
};

// One opening and closing of the settings dialog, with every frame of its opening; budget: under one
// 16.7 ms frame once the fonts are loaded.
void BM_SettingsDialogOpenClose(benchmark::State& state) {
    BenchShell shell;
    shell.OpenAndClose();  // loads the template and the fonts
    for (auto _ : state) shell.OpenAndClose();
}
BENCHMARK(BM_SettingsDialogOpenClose)->Unit(benchmark::kMillisecond);

}  // namespace
