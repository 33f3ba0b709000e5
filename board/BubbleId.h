#pragma once

// What the bubble id table answers without a bubble: the id selects the kind everywhere (level files,
// board, strategies, boosters). -1 is no bubble, 1-6 the plain colours, 7 universal, 11-22 blockers,
// 31-41 benefic kinds, colour x 100 + cover code for covered and two-colour bubbles, 1001-1004, 1008
// and 1009 boosters.
struct BubbleId {
    static constexpr int None = -1;

    static constexpr int Universal = 7;
    static constexpr int MetalBlocker = 17;
    static constexpr int BlackHole = 19;
    static constexpr int GoldOneCoin = 20;
    static constexpr int GoldFiveCoins = 21;
    static constexpr int BombBlocker = 22;
    // Every prop id lies above this one.
    static constexpr int FirstProp = 1000;
    static constexpr int PropBomb = 1001;
    static constexpr int PropLight = 1002;
    static constexpr int PropRainbow = 1003;
    static constexpr int PropFire = 1004;
    static constexpr int PropFrozen = 1008;
    static constexpr int PropClock = 1009;

    // A gold-coin blocker (not a gold level: that is BoardSource's question).
    static constexpr bool IsGoldCoin(int id) { return id == GoldOneCoin || id == GoldFiveCoins; }
    static constexpr bool IsProp(int id) { return id > FirstProp; }

    // Whether the id selects a kind; every other id (0, 23-30, 42-100, codes 15-99 of 101-999, 1000,
    // 1005-1007, 1010 and above, below -1) makes a bubble without one.
    static bool HasKind(int id);

    // Whether a bubble of this id must be cleared for a win: every kind but the sniper, metal, diamond
    // and black-hole blockers, the mirror and the machine.
    static bool BlocksVictory(int id);
};
