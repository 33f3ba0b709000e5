#pragma once

#include <string>
#include <string_view>

#include "framework/core/Singleton.h"

// The framework's own Android calls, answered by the platform's device stand-in.
class AndroidManager : public Singleton<AndroidManager> {
  public:
    // Shows `str` as a short system toast; a failing bridge is logged ("ShowToast error:") and swallowed.
    static void ShowToast(std::string_view str);
    // The device's two-letter lower-case language code.
    static std::string GetLocalLanguage();
    // The device's Android API level.
    static int GetSdkInt();
};
