/*
 * Draws the items won in a challenge stage and pays them once, plain or doubled. OnInit takes the
 * reward list and starts a fresh claim flag, and InitReward clones the hidden Item for each entry.
 * Btn_Ok and the video callback both end in Claim, which shares the flag between them. Because the
 * flag is held by shared pointer, it outlives the dialog for as long as a video callback still
 * needs it.
 */
#include "meta/challenge/DialogDailyClgReward.h"

#include <string>

#include "data/player/DataManager.h"
#include "data/tables/PropsConfig.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/MyUtilities.h"
#include "framework/text/ArabicTextTool.h"
#include "framework/text/LanguageManager.h"
#include "framework/text/LocalizationText.h"
#include "meta/DailyChallengeManager.h"
#include "meta/MapManager.h"
#include "platform/render/Utf.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// A keyed text with a suffix of its own, in the language's font and reading direction.
void ShowComposed(LocalizationText& element, const std::string& text) {
    if (const std::string font = LanguageManager::Instance().CurrentFont(); !font.empty())
        element.SetFont(font);
    // Text with Arabic characters takes a separate call; the check works on UTF-16, so the UTF-8
    // string is converted for it.
    if (ArabicTextTool::HasArabicChar(platform::Utf8ToUtf16(text))) {
        element.DoSetArabText(text, 0, 0);
    } else {
        element.SetText(text);
    }
}

}  // namespace

DailyClgRewardItem::DailyClgRewardItem() {
    dynamicLoad.Field(img_Icon, "img_Icon");
    dynamicLoad.Field(txt_Num, "txt_Num");
}

// Binds the row's own fields first, since the component may have just been added to the clone and
// its references are needed on the next lines.
void DailyClgRewardItem::SetData(platform::SpritePtr sprite, const std::string& text) {
    dynamicLoad.BindAll(gameObject(), true);
    if (img_Icon) img_Icon->SetSprite(std::move(sprite));
    if (txt_Num) txt_Num->SetText(text);
}

DialogDailyClgReward::DialogDailyClgReward() {
    dynamicLoad.Field(GridLayout, "GridLayout");
    dynamicLoad.Field(Item, "Item");
    dynamicLoad.Field(Text_RvNum, "Text_RvNum");
}

void DialogDailyClgReward::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    maskStyle(DialogMaskSytle::None);
    DialogBase::OnInit(std::move(args));
    // Each opening is a claim of its own.
    claimed_ = std::make_shared<bool>(false);
    const auto& given = dialogArgs();
    // Emptied before the count is checked, so a wrong call cannot show the rewards of the previous
    // opening.
    rewardDataLst.clear();
    if (given.size() == 1) {
        rewardDataLst = ArgOrLog<std::vector<ChallengeRewardData>>(given, 0, {}, "DialogDailyClgReward");
    } else {
        platform::Log::Warning("DialogDailyClgReward: " + std::to_string(given.size()) +
                               " arguments where the reward list alone is taken; no rows");
    }
    InitReward();
}

// Old rows are destroyed before anything can return early, so reopening never stacks two lists.
// The template stays inactive and each clone is activated by itself. With an empty list the
// caption of the video button is left as it was.
void DialogDailyClgReward::InitReward() {
    for (const auto& row : objRewardLst) {
        if (row) platform::Destroy(row.Get());
    }
    objRewardLst.clear();
    if (!Item) return;
    Item->SetActive(false);
    if (rewardDataLst.empty()) return;
    for (const ChallengeRewardData& reward : rewardDataLst) {
        platform::SceneObject* row = platform::Instantiate(*Item, GridLayout ? GridLayout.Get() : nullptr);
        row->SetActive(true);
        const PropsConfig* props = DailyChallengeManager::Instance().GetPropsConfigById(reward.id);
        // An id without a configuration still gets its row and amount, only without an icon.
        platform::SpritePtr icon = props ? MapManager::Instance().GetIcon(props->Icon) : nullptr;
        row->GetOrAddComponent<DailyClgRewardItem>()->SetData(std::move(icon),
                                                              "x " + std::to_string(reward.num));
        objRewardLst.emplace_back(row);
    }
    if (Text_RvNum) ShowComposed(*Text_RvNum, LanguageManager::GetStr(kClaimText) + "X2");
}

// The flag is set before the payout, so a second call during it returns at once. If the player
// taps Btn_Ok while a video is pending, the plain reward is paid, and the video's later claim
// finds the flag true and pays nothing.
void DialogDailyClgReward::Claim(const std::shared_ptr<bool>& claimed, bool isDouble) {
    if (*claimed) return;
    *claimed = true;
    DailyChallengeManager::Instance().ReceiveReward(isDouble);
    DataManager::SetIsReceiveChallengeReward(false);
}

void DialogDailyClgReward::OnClick(platform::Transform& target) {
    if (isClose || MyUtilities::IsFastClick()) return;
    const std::string& name = target.gameObject().name();
    if (name == "Btn_Ok") {
        Claim(claimed_, false);
        Close();
    } else if (name == "Btn_RV") {
        // The claim is paid once, even when the video ends after the dialog is gone; the dialog is
        // closed only while it is still there.
        DailyChallengeManager::Instance().ShowRv(
            1, [claimed = claimed_, self = platform::Ref<DialogDailyClgReward>(this)](const Reward&) {
                Claim(claimed, true);
                if (self) self->CloseThis();
            });
    }
}
