#pragma once

#include <functional>
#include <optional>

#include "ads/RadicalAdConfig.h"

// The extra ("radical") ad placements the backend can switch on per user: the open-app page on a
// return to the home screen, the exit question's medium rectangle, the win and lose dialogs' medium
// rectangles, the offline notice before some levels and the level interstitials start from.
// Main thread only.
class RadicalAdMgr {
  public:
    RadicalAdMgr() = delete;

    using Continuation = std::function<void()>;

    // The current settings (the defaults until a reply replaced them).
    static const ::RadicalAdConfig& RadicalAdConfig();
    static void SetRadicalAdConfig(::RadicalAdConfig config);
    // Asks the tag service for "RadicalAdConfig"; a reply that parses with a Config replaces the settings.
    static void GetRadicalAdConfig();

    static bool IsOpenWinAd();
    static bool IsOpenLoseAd();
    // On the home screen with no dialog open, counts the call; from the second on, when the settings
    // allow and the day's budget is left, shows the medium rectangle and the open-app page. Then runs
    // `continuation` (when given) once, in every case.
    static void OpenAppUI(Continuation continuation);
    // Opens the exit question [with its medium rectangle] unless it is open.
    static void OpenExitUI();
    // Offline at a due level: notes the level and opens the offline notice, which runs `callback` when
    // it closes; otherwise (also while a notice is up) runs it at once. Either way it runs once.
    static void DisconnectedCheck(int level, Continuation callback);
    // Tests: a new run (the call count back to 0, the default settings).
    static void Reset();

  private:
    static inline std::optional<::RadicalAdConfig> _radicalAdConfig;  // none: the defaults
    static inline int _openCount = 0;                                 // home-screen resumes seen this run
    static inline bool _isDisconnectTime = false;                     // read by nothing
};
