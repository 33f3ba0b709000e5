/*
 * Plays a chest opening and shows the item it gave, either for one chest or for a group in
 * sequence. InitData reads the mode from the arguments, fills the reward views and picks the chest
 * effect, and PlayBoxAnimation then drives that effect through mBoxAnimator with timers and
 * tweens. ShowBox therefore has to run before PlayBoxAnimation. The group sequence repeats the
 * same steps for each chest, with ShowGroupChest scheduling its own next call. Close runs the
 * stored action last, after the dialog and the progress dialog are gone.
 */
#include "shop/DialogShopReward.h"

#include <string>
#include <utility>

#include "board/effects/EffectController.h"
#include "data/tables/PropsConfig.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MyUtilities.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/DialogMgr.h"
#include "meta/MapManager.h"
#include "platform/loop/Engine.h"
#include "platform/render/Animator.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

constexpr size_t kArgCount = 5;
constexpr int kGroupMode = 0;
constexpr int kOneChestMode = 1;

}  // namespace

DialogShopReward::DialogShopReward() {
    dynamicLoad.Field(Img_reward, "Img_reward");
    dynamicLoad.Field(txt_reward, "txt_reward");
    dynamicLoad.Field(txt_rewardName, "txt_rewardName");
    dynamicLoad.Field(Text_Title, "Text_Title");
    dynamicLoad.Field(title, "title");
    dynamicLoad.Field(trs_reward, "trs_reward");
    dynamicLoad.Field(Btn_Conitnue, "Btn_Conitnue");
    dynamicLoad.Field(EFF_Shop_BaoXiang_01, "EFF_Shop_BaoXiang_01");
    dynamicLoad.Field(EFF_Shop_BaoXiang_02, "EFF_Shop_BaoXiang_02");
    dynamicLoad.Field(EFF_Shop_BaoXiang_03, "EFF_Shop_BaoXiang_03");
    dynamicLoad.Field(DialogGroup, "DialogGroup");
}

void DialogShopReward::OnInit(std::vector<std::any> args) {
    showStyle(DialogShowStyle::Custom);
    maskStyle(DialogMaskSytle::Open);
    DialogBase::OnInit(std::move(args));
    InitData();
}

void DialogShopReward::InitData() {
    HideAllBox();
    // Shown a second after a reward is drawn; a dialog that shows none keeps it hidden.
    ComponentEx::SetActive(Btn_Conitnue, false);
    const std::vector<std::any>& args = dialogArgs();
    // With another number of arguments nothing is read: the chests and the continue button stay
    // hidden.
    if (args.size() != kArgCount) return;
    const int mode = ArgOr<int>(args, 0, -1);
    if (mode == kGroupMode) shopBoxGroup = ArgOr<std::shared_ptr<ShopBoxGroup>>(args, 1);
    if (mode == kOneChestMode) shopBox = ArgOr<std::shared_ptr<ShopBoxDataItem>>(args, 1);
    // Stored before a chest is looked up, so closing still runs the action when the item has no
    // row and nothing is shown.
    showEnd = ArgOr<std::function<void()>>(args, 4);
    if (DialogGroup) DialogGroup->SetInteger("state", kOpeningState);

    if (mode == kGroupMode && shopBoxGroup) {
        if (shopBoxGroup->IsRvShow()) ShopManager::Instance().RVProcessShowTopUI(true);
        SycMultiBoxAniamtion();
    } else if (mode == kOneChestMode && shopBox) {
        // Without an item row this leaves before the timer below is set, so the continue button
        // stays hidden.
        if (!ShowReward(*shopBox, false)) return;
        SetTitleText(static_cast<int>(shopBox->ShopBoxType));
        if (platform::SceneObject* effect = ShowBox(shopBox->ShopBoxType))
            EffectController::Of(*effect).Play(-1);
        PlayBoxAnimation({});
        // The toast stays until this dialog closes.
        if (shopBox->IsRvShow) ShopManager::Instance().RVProcessShowTopUI(false);
    } else {
        return;
    }
    platform::Engine::Current().timers().After(kContinueDelay, *this,
                                               [this] { ComponentEx::SetActive(Btn_Conitnue, true); });
}

// The caller chooses how a negative amount looks: for RewardNum -1 the group shows "0" and a
// single chest shows an empty text. An amount of 0 or more is shown as it is. No view is touched
// when the item has no row.
bool DialogShopReward::ShowReward(const ShopBoxDataItem& box, bool negativeAsZero) {
    const PropsConfig* row = ShopManager::GetPropsConfigById(box.ConfigId, box.ShopBoxType);
    if (!row) return false;
    if (Img_reward) Img_reward->SetSprite(MapManager::Instance().GetIcon(row->Icon));
    if (txt_reward)
        txt_reward->SetText(box.RewardNum >= 0 ? std::to_string(box.RewardNum) : negativeAsZero ? "0" : "");
    if (txt_rewardName) LocalizationText::ShowLocalized(*txt_rewardName, LanguageManager::GetStr(row->Name));
    return true;
}

platform::SceneObject* DialogShopReward::GetBox(int kind) const {
    switch (kind) {
        case 1:
            return EFF_Shop_BaoXiang_01.Get();
        case 2:
            return EFF_Shop_BaoXiang_02.Get();
        case 3:
            return EFF_Shop_BaoXiang_03.Get();
        default:
            return nullptr;
    }
}

void DialogShopReward::HideAllBox() {
    for (int kind = 1; kind <= 3; ++kind)
        if (platform::SceneObject* effect = GetBox(kind)) effect->SetActive(false);
}

platform::SceneObject* DialogShopReward::ShowBox(ShopBoxKind kind) {
    platform::SceneObject* effect = GetBox(static_cast<int>(kind));
    if (!effect) return nullptr;
    effect->SetActive(true);
    // PlayBoxAnimation drives whichever animator was stored last, so this replaces the one of the
    // chest shown before.
    mBoxAnimator = effect->GetComponentInChildren<platform::Animator>(true);
    return effect;
}

void DialogShopReward::SetTitleText(int kind) {
    // Kind 2 gives text 1262; a kind outside 1 to 3 gives text 0.
    if (Text_Title) Text_Title->SetText(kind >= 1 && kind <= 3 ? kTitleTextBase + kind : 0, {});
}

void DialogShopReward::PlayBoxAnimation(std::function<void()> callback) {
    // Both start at scale 0 so that the tweens below can grow them to full size.
    for (const auto& grown : {trs_reward, title})
        if (grown) grown->transform().SetLocalScale(0);
    if (mBoxAnimator) mBoxAnimator->SetInteger("state", kClosedState);
    // Counted from the call, the chest opens and the title starts growing at 0.5 s. The reward
    // starts at 0.7 s and is full size at 1.2 s, which is before the group moves on at 1.5 s.
    platform::Engine::Current().timers().After(kOpenDelay, *this, [this, callback = std::move(callback)] {
        if (mBoxAnimator) mBoxAnimator->SetInteger("state", kOpeningState);
        if (title)
            platform::Tween::Scale(title->transform(), 1.0f, kTitleSeconds)
                .SetEase(platform::Ease::OutCirc)
                .BindTo(*this);
        if (trs_reward)
            platform::Tween::Scale(trs_reward->transform(), 1.0f, kRewardSeconds)
                .SetDelay(kRewardDelay)
                .BindTo(*this);
        // Runs as the chest starts to open, not when the tweens have ended.
        if (callback) callback();
    });
}

void DialogShopReward::ShowGroupChest(size_t index) {
    // An index past the end finishes the sequence. With three chests they start at 0, 1.5 and 3 s;
    // the call at 4.5 s returns here and the last chest stays on screen.
    if (!shopBoxGroup || index >= shopBoxGroup->boxLst.size()) return;
    const ShopBoxDataItem& box = shopBoxGroup->boxLst[index];
    if (!ShowReward(box, true)) return;
    // The previous chest is hidden only once the new reward is known to have a row.
    HideAllBox();
    SetTitleText(static_cast<int>(box.ShopBoxType));
    ShowBox(box.ShopBoxType);
    PlayBoxAnimation({});
    platform::Engine::Current().timers().After(kGroupChestSeconds, *this,
                                               [this, index] { ShowGroupChest(index + 1); });
}

void DialogShopReward::OnClick(platform::Transform& target) {
    // A click that follows another too quickly is dropped before the base sees it.
    if (MyUtilities::IsFastClick()) return;
    // The continue button takes no action of its own: the mask and the back key close the dialog.
    DialogBase::OnClick(target);
}

void DialogShopReward::Close() {
    // The action comes after both dialogs are put away, so anything it opens is not closed again
    // by this call. If it shows this dialog anew with another action, that one is kept, because
    // showEnd was emptied beforehand.
    DialogBase::Close();
    DialogMgr& dialogs = DialogMgr::Instance();
    if (dialogs.isShowDialog(DialogName::DialogRVProcess)) dialogs.HideDialog(DialogName::DialogRVProcess);
    // Taken before it runs, so a second close (mask, back key, a repeated call) runs nothing.
    if (std::function<void()> action = std::exchange(showEnd, {})) action();
}
