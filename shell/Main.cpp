/*
 * Boots the game's main component and picks its first screen, and handles the back key each frame.
 * Start options and added screens live in function-local statics, so they can be set before a Main
 * exists; Boot reads the options once. A level start wins over a named screen, and with neither
 * the loading panel opens.
 */
#include "shell/Main.h"

#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/GlobalData.h"
#include "board/MapData.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "framework/core/DebugUtils.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/PanelMgr.h"
#include "platform/data/PreferenceStore.h"
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"
#include "platform/ui/EventSystem.h"
#include "screens/DialogStartGame.h"
#include "shell/DebugOptions.h"
#include "shell/EscapeUtils.h"
#include "shell/GameStartup.h"
#include "shell/UIGDPRBehaviour.h"

namespace {

StartOptions& Options() {
    static StartOptions options;
    return options;
}

// The transparent comparison lets IsScreenName look up a string_view without building a string.
std::map<std::string, std::function<void()>, std::less<>>& AddedScreens() {
    static std::map<std::string, std::function<void()>, std::less<>> screens;
    return screens;
}

// Walks the enumerators from 1 until ToString returns an empty name. The values must therefore be
// consecutive: a gap would hide every name after it, here and in AddNamesOf.
template <class Name>
bool IsNameOf(std::string_view name) {
    for (int value = 1; !ToString(static_cast<Name>(value)).empty(); ++value) {
        if (ToString(static_cast<Name>(value)) == name) return true;
    }
    return false;
}

template <class Name>
void AddNamesOf(std::vector<std::string>& names) {
    for (int value = 1; !ToString(static_cast<Name>(value)).empty(); ++value)
        names.emplace_back(ToString(static_cast<Name>(value)));
}

// The named panel, else the named dialog, with default arguments, at the player's current level: the
// level panel and the win dialog show it, the level start dialog gets its level card, and the home
// opens as at the end of start-up.
void OpenScreen(const std::string& name) {
    // A stored level below 1 is raised to 1, and the global is set before any branch, so each kind
    // of screen finds it.
    const int level = std::max(1, CommHttpManager::CurrentLevel());
    GlobalData::CurrentLevel = level;
    // Added screens are tried first, so one that shares a panel's or dialog's name takes its
    // place.
    if (const auto added = AddedScreens().find(name); added != AddedScreens().end()) {
        added->second();
        return;
    }
    if (name == ToString(PanelName::PanelMapGame)) {
        // The home as start-up ends on it, with the offers it makes on entry.
        PanelMgr::Instance().SwitchingPanel(name, {true});
        return;
    }
    if (IsNameOf<PanelName>(name)) {
        PanelMgr::Instance().SwitchingPanel(name, {});
        return;
    }
    // Reached only by names that are neither added screens nor panels, so the preparation runs
    // just before a dialog.
    if (const auto& prepare = Main::CurrentServices().PrepareStartScreen) prepare(name);
    std::vector<std::any> args;
    if (name == ToString(DialogName::DialogStartGame)) {
        // Without a row for this level the card shows 0 steps.
        const LevelConfig* row = MapData::Instance().GetRealityLevelInfo(level);
        args.emplace_back(DialogStartGame::Card{{level, 0, 0}, row ? row->step : 0});
    }
    DialogMgr::Instance().ShowDialog(name, std::move(args));
}

}  // namespace

void Main::SetStartOptions(StartOptions options) {
    Options() = std::move(options);
}

void Main::AddStartScreen(std::string name, std::function<void()> open) {
    AddedScreens()[std::move(name)] = std::move(open);
}

bool Main::IsScreenName(std::string_view name) {
    return IsNameOf<PanelName>(name) || IsNameOf<DialogName>(name) || AddedScreens().contains(name);
}

std::vector<std::string> Main::ScreenNames() {
    std::vector<std::string> names;
    AddNamesOf<PanelName>(names);
    AddNamesOf<DialogName>(names);
    for (const auto& [name, open] : AddedScreens()) names.push_back(name);
    return names;
}

const StartOptions& Main::startOptions() {
    return Options();
}

void Main::Boot() {
    // The level-editor start is never taken in the game.
    GlobalData::isLoadLevel = false;
    platform::Engine& engine = platform::Engine::Current();
    // The wipe precedes the language setup and every screen, so none of them starts from values
    // about to be deleted.
    if (DebugOptions::IsClearAll()) engine.preferences().DeleteAll();
    DebugOptions::InitConsole();
    engine.SetTargetFrameRate(kFrameRate);
    LanguageManager::Instance().InitLanguage();
    UIGDPRPanel = &UIGDPRBehaviour::Panel().gameObject();
    const StartOptions& options = startOptions();
    // Set before either start path, so that the first screen already sees this configuration.
    if (options.remoteConfig) DataManager::SetCommConfig(*options.remoteConfig);
    if (options.level) {
        GameStartup::StartLevel(*options.level);
    } else if (!options.screen.empty()) {
        GameStartup::StartWithoutLoading();
        OpenScreen(options.screen);
    } else {
        PanelMgr::Instance().SwitchingPanel(PanelName::PanelLoading, {});
    }
}

void Main::Update() {
    EscapeUtils::ClickEscape();
    // The back key is handled above regardless; from here on the frame only serves the click log.
    if (!DebugOptions::Current().isOpenCheckUIClick || !platform::Input::HasCurrent()) return;
    const platform::Input& input = platform::Input::Current();
    if (!input.GetMouseButtonDown(0)) return;
    const platform::EventSystem* events = platform::EventSystem::Current();
    if (!events) return;
    const platform::RaycastResult hit = events->Raycast(input.mousePosition());
    if (hit.isUi && hit.gameObject) DebugUtils::Log("点击到的UI物体:", hit.gameObject->name(), "white");
}
