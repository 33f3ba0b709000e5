/*
 * Turns a DialogName into the string that DialogMgr registers and opens dialogs under. The enum
 * value is used directly as an index into a fixed table, so the table has to keep the enum's
 * order. The returned views point at string literals and stay valid for the whole run.
 */
#include "framework/ui/DialogName.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 53> kNames{
    "None",
    "DialogMoreGame",
    "DialogDelete",
    "DialogRadicalOffLine",
    "DialogOpenAd",
    "DialogPermissions",
    "DialogTips",
    "DialogLoseStart",
    "DialogRetain",
    "DialogRaceReward",
    "DialogRaceStart",
    "DialogRaceHelp",
    "DialogRace",
    "DialogDayReward",
    "DialogShopBoxInfo",
    "DialogSkinGuide",
    "DialogSkinLevelTip",
    "DialogUnlockSkin",
    "DialogAgreement",
    "DialogBuyWait",
    "DialogConfirm",
    "DialogHelp",
    "DialogNewGuide",
    "DialogPropGuide",
    "DialogBubbleGuide",
    "DialogChangeGuide",
    "DialogShootGuide",
    "DialogGameBuyProp",
    "DialogLose",
    "DialogBuyStep",
    "DialogWin",
    "DialogSetting",
    "DialogOffLine",
    "DialogStartGame",
    "DialogStore",
    "DialogEvaluation",
    "DialogExit",
    "DialogTask",
    "DialogTaskReward",
    "DialogGoldLevelStart",
    "DialogGoldLevelGuide",
    "DialogFeedback",
    "DialogAnimationGuide",
    "DialogUpdate",
    "DialogTVLoad",
    "DialogShopReward",
    "DialogRVProcess",
    "DialogDailyChallenge",
    "DialogDailyClgReward",
    "DialogTicketBuy",
    "DialogCommonHelp",
    "DialogDailyChallengeGuide",
    "DialogShop",
};

// Compares counts only: 53 entries need DialogShop to be 52. Two swapped names would still pass,
// so a new dialog goes to the same position in both lists.
static_assert(kNames.size() == static_cast<size_t>(DialogName::DialogShop) + 1);

}  // namespace

std::string_view ToString(DialogName name) {
    const auto index = static_cast<size_t>(name);
    // A negative value converts to a huge size_t, so this one bound covers both ends; out of range
    // gives an empty view.
    return index < kNames.size() ? kNames[index] : std::string_view{};
}
