/*
 * Prepares an engine for view tests: the assets root is set first, then the components are
 * registered, and the log switch comes last, stored in the preferences of the engine that the
 * first member created.
 */
#pragma once

#include <filesystem>

#include "framework/ui/FrameworkComponents.h"
#include "platform/core/Log.h"
#include "platform/data/AssetPaths.h"
#include "platform/ui/UiComponents.h"
#include "tests/framework/FreshEngine.h"
#include "tests/framework/LogSwitch.h"
#include "platform/core/SourceDir.h"

// An engine over the framework fixtures, with the debug log switched on and captured.
struct ViewTestBase {
    FreshEngine fresh;
    platform::LogCapture log;

    ViewTestBase() {
        platform::SetAssetsRoot(std::filesystem::path(BUBBLES_SOURCE_DIR) /
                                "tests/framework/fixtures/assets");
        platform::RegisterUiComponents();
        RegisterFrameworkComponents();
        SetTestLogSwitch(true);
    }
    ~ViewTestBase() { platform::SetAssetsRoot({}); }

    int CountLogged(std::string_view part) const {
        int count = 0;
        // A line counts once however often it holds `part`.
        for (const std::string& line : log.Lines()) count += line.find(part) != std::string::npos;
        return count;
    }
};
