#pragma once

#include <optional>
#include <string>

#include "data/tables/GuideConfig.h"
#include "framework/core/Singleton.h"

struct UserNetInfo;

// The kinds of tutorial (GuideConfig::GuideType). Any other value is the BubbleConfig id of the
// bubble kind a bubble tutorial introduces. The booster tutorials number differently from the
// boosters: 1002 teaches fire, 1003 light, 1004 rainbow.
enum class GuideType : int {
    None = -1,
    NewGuide = 1,
    ChangeGuide = 2,
    ShootGuide = 3,
    BombPropGuide = 1001,
    FirePropGuide = 1002,
    LightPropGuide = 1003,
    RainbowPropGuide = 1004,
};

// The tutorial of the level being played: which row of the tutorial table applies, whether this
// device sees it for the first time, whether one of its dialogs or hints is up, and, on a win, the
// tutorial passed and the booster it taught unlocked. Main thread only.
class GuideManager : public Singleton<GuideManager> {
  public:
    // The preference present once a row has been chosen on this device ("Tutorial7" for row 7).
    static std::string FirstShowKey(int id) { return "Tutorial" + std::to_string(id); }

    // The current level's row; a copy, so a table read again later leaves it whole.
    std::optional<GuideConfig> CurrentGuide;
    // The current row is shown for the first time on this device; cleared when its finish is reported.
    bool IsFirstShow = false;
    // A tutorial dialog is open: the board takes no touch and skips the first tutorial's highlight.
    bool isGuideDialogShow = false;
    // A hint of the in-level panel is up (the fire hand, the level banner): the board takes no touch.
    bool isGuideTipShow = false;

    // Picks the first active row, in table order, of the current level that is not passed yet and
    // applies to the remote strategy text; a new choice reports its start once per device.
    void CheckGuide();
    // Asks the level for its tips; whether a tutorial is current.
    bool ShowGuide();
    bool IsHaveGuide() const { return CurrentGuide.has_value(); }
    // The first aiming tutorial wants its targets highlighted: it is current and no dialog is open.
    bool IsShowGuide() const;
    // A tutorial dialog closed: the first close of a first show reports the finish.
    void CloseGuideDialog();
    // The level was won: the tutorial is passed and its booster unlocked in `info` (the caller saves
    // it), and its dialog, if open, closes.
    void ActivationProp(UserNetInfo& info);
    // The current row's kind; None without one.
    GuideType CurrentType() const;
};
