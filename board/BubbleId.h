#pragma once

// What the bubble id table answers without a bubble: the id selects the kind everywhere (level files,
// board, strategies, boosters). -1 is no bubble, 1-6 the plain colours, 7 universal, 11-22 blockers,
// 31-41 benefic kinds, colour x 100 + cover code for covered and two-colour bubbles, 1001-1004, 1008
// and 1009 boosters.
struct BubbleId {
    static constexpr int None = -1;

    // Whether the id selects a kind; every other id (0, 23-30, 42-100, codes 15-99 of 101-999, 1000,
    // 1005-1007, 1010 and above, below -1) makes a bubble without one.
    static bool HasKind(int id);

    // Whether a bubble of this id must be cleared for a win: every kind but the sniper, metal, diamond
    // and black-hole blockers, the mirror and the machine.
    static bool BlocksVictory(int id);
};
