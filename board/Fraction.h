#pragma once

// The score category of a removal.
enum class KillWay { ordinary = 0, drop = 1, prop = 2, steps = 3 };

// The score formulas by way of removal; callers add the result with GlobalData::SetScore.
class Fraction {
  public:
    static constexpr int ordFirst = 10;
    static constexpr int ordDiff = 10;
    static constexpr int dropBase = 100;
    static constexpr int propBase = 40;
    static constexpr int propFirst = 30;
    static constexpr int propDiff = 10;
    static constexpr int stepFirst = 100;
    static constexpr int stepDiff = 50;

    // The score for n bubbles removed in that way, with t = n(n - 1)/2: ordinary 10n + 10t, drop 100n,
    // prop 30n + 10t + 40, steps 100n + 50t; 0 for a way outside KillWay.
    static int GetFraction(KillWay killWay, int n);
};
