#pragma once

// The debug options of the debug console.
class SROptions {
  public:
    // Debug log lines are written only while the preference "IsOpenLog" holds 1 (off by default).
    // Read on every call so that switching it takes effect at once.
    static bool IsOpenLog();
    static void SetIsOpenLog(bool on);
};
