#pragma once

#include <string_view>

#include "platform/json/JsonRecord.h"

// The sorting orders of the bubble layers, the data asset "Data/GameLayout" set in the editor.
struct GameLayout {
    static constexpr std::string_view kAssetName = "Data/GameLayout";

    int BubbleLayout1 = 0;   // bubbles at rest on the board; effects on them use this order + 1
    int BubbleLayout4 = 3;   // a bubble being shaken; dye particles
    int BubbleLayout2 = 8;   // cover and kill effects, the dye's idle animation
    int BubbleLayout3 = 9;   // falling bubbles and spiders, the dye's destroy animation
    int BubbleLayout7 = 52;  // the shooter's bubbles
    int BubbleLayout8 = 6;   // a shot bubble in flight
    int BubbleLayout9 = 10;  // a bubble being swallowed by a black hole

    PLATFORM_JSON_FIELDS(BubbleLayout1, BubbleLayout4, BubbleLayout2, BubbleLayout3, BubbleLayout7,
                         BubbleLayout8, BubbleLayout9)

    // The asset, read once per assets root; the defaults when it is missing or malformed (logged).
    static const GameLayout& Ins();
};
