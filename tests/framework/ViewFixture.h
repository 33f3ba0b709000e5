#pragma once

#include <filesystem>

#include "framework/core/ProfileMgr.h"
#include "framework/ui/FrameworkComponents.h"
#include "platform/core/Log.h"
#include "platform/data/AssetPaths.h"
#include "platform/ui/UiComponents.h"
#include "tests/framework/FreshEngine.h"

// An engine over the framework fixtures, with the debug log switched on and captured.
struct ViewTestBase {
    FreshEngine fresh;
    platform::LogCapture log;

    ViewTestBase() {
        platform::SetAssetsRoot(std::filesystem::path(BUBBLES_SOURCE_DIR) /
                                "tests/framework/fixtures/assets");
        platform::RegisterUiComponents();
        RegisterFrameworkComponents();
        ProfileMgr::SaveInt("IsOpenLog", 1);
    }
    ~ViewTestBase() { platform::SetAssetsRoot({}); }

    int CountLogged(std::string_view part) const {
        int count = 0;
        for (const std::string& line : log.Lines()) count += line.find(part) != std::string::npos;
        return count;
    }
};
