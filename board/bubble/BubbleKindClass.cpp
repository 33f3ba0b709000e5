/*
 * Translates bubble ids into kind classes, class names and colours through fixed tables, without
 * any state. KindClassOf sorts an id by range and leaves the finer choice to one of three helpers;
 * an id that matches nothing gives an empty optional. BubbleColourOf splits off the colour of the
 * same covered ids whose last two digits pick the cover.
 */
#include "board/bubble/BubbleKindClass.h"

#include <array>

namespace {

using K = BubbleKindClass;

// Expects the last two digits of a covered id, so 0 to 99.
std::optional<K> CoverKindOf(int code) {
    // Code 0 counts too: id 300 is a two-colour cover.
    if (code <= 6) return K::CoverTwoColorBubble;
    switch (code) {
        case 7:
        case 8:
            return K::CoverChainBubble;
        case 9:
            return K::CoverSlimeBubble;
        case 10:
            return K::CoverWaterBubble;
        case 11:
            return K::CoverIceBubble;
        case 12:
            return K::CoverPlaneBubble;
        case 13:
            return K::CoverMysteryBubble;
        case 14:
            return K::CoverSpiderBubble;
        default:
            return std::nullopt;
    }
}

std::optional<K> PropKindOf(int id) {
    switch (id) {
        case 1001:
            return K::PropBombBubble;
        case 1002:
            return K::PropLightBubble;
        case 1003:
            return K::PropRainbowBubble;
        case 1004:
            return K::PropFireBubble;
        case 1008:
            return K::PropFrozenBubble;
        case 1009:
            return K::PropClockBubble;
        default:
            return std::nullopt;
    }
}

std::optional<K> BlockerOrBeneficKindOf(int id) {
    if (id >= 11 && id <= 16) return K::BlockerSniperBubble;
    if (id >= 31 && id <= 36) return K::BenificDeyBubble;
    switch (id) {
        case 17:
            return K::BlockerMetalBubble;
        case 18:
            return K::BlockerDiamondBubble;
        case 19:
            return K::BlockerBlackHoleBubble;
        case 20:
        case 21:
            return K::BlockerGoldBubble;
        case 22:
            return K::BlockerBombBubble;
        case 37:
            return K::BenifcAirDrumFishBubble;
        case 38:
            return K::BenificChangeColorBubble;
        case 39:
            return K::BenificFlashBubble;
        case 40:
            return K::BenificMirrorBubble;
        case 41:
            return K::BenificMachineBubble;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<BubbleKindClass> KindClassOf(int id) {
    if (id == -1) return K::NullBubble;
    // Has to come before the 1 to 10 range, which would otherwise make 7 a SimpleBubble.
    if (id == 7) return K::UniversalBubble;
    if (id >= 1 && id <= 10) return K::SimpleBubble;
    if (id >= 11 && id <= 41) return BlockerOrBeneficKindOf(id);
    // Id 307 has code 7 and gives a chain; id 315 has code 15 and gives none.
    if (id >= 101 && id <= 999) return CoverKindOf(id % 100);
    // Ids outside the ranges above, such as 0 or 50, also end up here and come back empty.
    return PropKindOf(id);
}

std::string_view KindClassName(BubbleKindClass kind) {
    // The names stand in the order of the enumerators, whose values are the indexes; a change in
    // one list needs the same change in the other.
    static constexpr std::array<std::string_view, 29> kNames{
        "NullBubble",         "SimpleBubble",         "UniversalBubble",         "BlockerSniperBubble",
        "BlockerMetalBubble", "BlockerDiamondBubble", "BlockerBlackHoleBubble",  "BlockerGoldBubble",
        "BlockerBombBubble",  "BenificDeyBubble",     "BenifcAirDrumFishBubble", "BenificChangeColorBubble",
        "BenificFlashBubble", "BenificMirrorBubble",  "BenificMachineBubble",    "CoverTwoColorBubble",
        "CoverChainBubble",   "CoverSlimeBubble",     "CoverWaterBubble",        "CoverIceBubble",
        "CoverPlaneBubble",   "CoverMysteryBubble",   "CoverSpiderBubble",       "PropBombBubble",
        "PropLightBubble",    "PropRainbowBubble",    "PropFireBubble",          "PropFrozenBubble",
        "PropClockBubble",
    };
    // at() throws std::out_of_range for a value past the last enumerator.
    return kNames.at(static_cast<std::size_t>(kind));
}

int BubbleColourOf(int id) {
    // Integer division drops the cover code: 307 gives 3, while 1003 stays 1003.
    return id >= 101 && id <= 999 ? id / 100 : id;
}
