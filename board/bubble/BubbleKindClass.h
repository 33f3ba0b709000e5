#pragma once

#include <optional>
#include <string_view>

// The kind classes that bubble ids select; one per kind, whichever Part of the board builds it.
enum class BubbleKindClass {
    NullBubble,
    SimpleBubble,
    UniversalBubble,
    BlockerSniperBubble,
    BlockerMetalBubble,
    BlockerDiamondBubble,
    BlockerBlackHoleBubble,
    BlockerGoldBubble,
    BlockerBombBubble,
    BenificDeyBubble,
    BenifcAirDrumFishBubble,
    BenificChangeColorBubble,
    BenificFlashBubble,
    BenificMirrorBubble,
    BenificMachineBubble,
    CoverTwoColorBubble,
    CoverChainBubble,
    CoverSlimeBubble,
    CoverWaterBubble,
    CoverIceBubble,
    CoverPlaneBubble,
    CoverMysteryBubble,
    CoverSpiderBubble,
    PropBombBubble,
    PropLightBubble,
    PropRainbowBubble,
    PropFireBubble,
    PropFrozenBubble,
    PropClockBubble,
};

// The kind class of a bubble id; none for an id that selects no kind (0, 23-30, 42-100, 1000,
// 1005-1007, 1010 and above, below -1, and 101-999 with a cover code of 15 or more).
std::optional<BubbleKindClass> KindClassOf(int id);

// The class's own name ("SimpleBubble").
std::string_view KindClassName(BubbleKindClass kind);

// The colour a bubble of this id shows: id / 100 for the covered ids 101-999, else the id itself.
int BubbleColourOf(int id);
