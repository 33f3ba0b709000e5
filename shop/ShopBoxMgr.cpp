/*
 * Binds the chest section's views by name and redraws them from pointers borrowed from
 * ShopManager. Start-up, the two refresh messages and the reward callback run the full pass, data
 * before views, because the drawing code reads only the stored pointers. Between those passes
 * Update keeps just the daily box and its countdown current. A tap is matched by object name and
 * passed to ShopManager, which does the claiming. Message registrations made at start are undone
 * in OnDestroy.
 */
#include "shop/ShopBoxMgr.h"

#include <cmath>
#include <string>

#include "board/GlobalData.h"
#include "data/player/DataManager.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/TimeUtils.h"
#include "framework/text/LocalizationText.h"
#include "framework/ui/DialogMgr.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shop/ShopManager.h"

namespace {

// The search works on components, so it looks for the Transform of that name and steps from it to
// the scene object. Gives null when nothing matches.
platform::SceneObject* ObjectNamed(platform::Component& owner, std::string_view name) {
    auto* found = ComponentEx::SeachTrs<platform::Transform>(&owner, name);
    return found ? &found->gameObject() : nullptr;
}

}  // namespace

void ShopBoxMgr::OnStart() {
    PanelMapBase::OnStart();
    FindViews();
    RefreshData();
    RefreshUI();
    // The three handlers capture a bare this, so each registration here needs its cancel in
    // OnDestroy. They come after the first refresh, when the views are already bound.
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_SHOP_REFRESH_UI,
                               [this](const VoidDelegate::Params& args) { OnRefreshUI(args); });
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_REWARD,
                               [this](const VoidDelegate::Params& args) { OnRefreshUI(args); });
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_SHOP_RV_REWARD__SUCCESS,
                               [this](const VoidDelegate::Params& args) { RefreshRVUI(args); });
}

void ShopBoxMgr::OnDestroy() {
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_SHOP_REFRESH_UI);
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_REWARD);
    MsgDispatcher::CancelLogicMsg(this, MsgName::MSG_SHOP_RV_REWARD__SUCCESS);
}

void ShopBoxMgr::FindViews() {
    mText_Progress = ComponentEx::SeachTrs<LocalizationText>(this, "mText_Progress");
    mSlider_crazy = ComponentEx::SeachTrs<platform::Slider>(this, "mSlider_crazy");
    mRewardProgress = ObjectNamed(*this, "mRewardProgress");
    // OnClick compares against this same name, so what is shown when the crazy group is ready is
    // also its claim button. Renaming the object means changing both places.
    mRewardBg = ObjectNamed(*this, "Btn_RewardBg");
    mText_Usd1 = ComponentEx::SeachTrs<platform::Text>(this, "mText_Usd1");
    Text_FreeState = ComponentEx::SeachTrs<LocalizationText>(this, "Text_FreeState");
    Image_RedPoint = ObjectNamed(*this, "Image_RedPoint");
    Image_Confirm = ObjectNamed(*this, "Image_Confirm");
    mText_Usd2 = ComponentEx::SeachTrs<platform::Text>(this, "mText_Usd2");
    mText_Usd3 = ComponentEx::SeachTrs<platform::Text>(this, "mText_Usd3");
    Img_reward = ComponentEx::SeachTrs<platform::Image>(this, "Img_reward");
}

// Keeps addresses of the manager's own chests; nothing here is owned or deleted.
void ShopBoxMgr::RefreshData() {
    ShopManager& shop = ShopManager::Instance();
    crazyBoxGroupData = &shop.GetCrazyBoxData();
    luckyData1 = &shop.GetLuckBox1Data();
    luckyData2 = &shop.GetLuckBox2Data();
    luckyData3 = &shop.GetLuckBox3Data();
}

void ShopBoxMgr::OnRefreshUI(const VoidDelegate::Params& /*args*/) {
    RefreshAll();
}

void ShopBoxMgr::RefreshAll() {
    RefreshData();
    RefreshUI();
}

// Draws from the stored pointers without fetching them, so call RefreshData first or use
// RefreshAll. Each view is checked, so one absent from the layout is skipped.
void ShopBoxMgr::RefreshUI() {
    const int progress = ShopManager::GetCrazyRwardProcess();
    // State 1 means claimable. It swaps the progress display for the claim button, so the two are
    // not on show together. With 4 videos seen and a limit of 10 the text reads "4/10".
    const bool crazyReady = crazyBoxGroupData && crazyBoxGroupData->State() == 1;
    if (mText_Progress && crazyReady) {
        mText_Progress->SetText(kTextClaimNow, {});
    } else if (mText_Progress) {
        mText_Progress->Key = 0;  // a plain count, not a text the language switch redraws
        mText_Progress->SetText(std::to_string(progress) + "/" +
                                std::to_string(ShopManager::MaxCrazyBoxLimit));
    }
    ComponentEx::SetActive(mRewardProgress, !crazyReady);
    ComponentEx::SetActive(mRewardBg, crazyReady);
    // Takes the raw count, 4 and not 0.4, so the slider's own range must be in the same unit as
    // the progress.
    if (mSlider_crazy) mSlider_crazy->SetValue(static_cast<float>(progress));

    RefreshLuckyBox1Time();
    RefreshRedPoint();
    if (mText_Usd2 && luckyData2) mText_Usd2->SetText(std::to_string(luckyData2->Price));
    if (mText_Usd3 && luckyData3) mText_Usd3->SetText(std::to_string(luckyData3->Price));
    RefreshRVUI();
}

void ShopBoxMgr::Update() {
    // The shop manager may have drawn a new lucky box since the last refresh.
    luckyData1 = &ShopManager::Instance().GetLuckBox1Data();
    RefreshLuckyBox1Time();
}

// Runs every frame from Update as well as in a full refresh, so texts are written only when they
// change. State 1 shows the free or video label; other states show the countdown.
void ShopBoxMgr::RefreshLuckyBox1Time() {
    if (!luckyData1) return;
    const bool ready = luckyData1->State == 1;
    if (ready) {
        // A nonzero saved state means the free opening is used up: the label turns from free to
        // watching a video and the red point goes off, though the box can still be opened.
        const bool taken = DataManager::GetShopLuckyBox1State() != 0;
        if (mText_Usd1) mText_Usd1->gameObject().SetActive(false);
        // Forgets the second last drawn, so the next countdown writes its first value even if it
        // equals the old one.
        shownSecond_ = -1;
        if (Text_FreeState) {
            Text_FreeState->gameObject().SetActive(true);
            const int key = taken ? kTextWatchVideo : kTextFree;
            if (Text_FreeState->Key != key) Text_FreeState->SetText(key, {});
        }
        ComponentEx::SetActive(Image_RedPoint, !taken);
    } else {
        if (mText_Usd1) {
            mText_Usd1->gameObject().SetActive(true);
            // Redrawn once a second, not every frame.
            const auto left = static_cast<int64_t>(std::trunc(luckyData1->CountDownTime));
            // 59.9 and 59.2 both truncate to 59 and cause one write; 58.9 gives 58 and the next.
            if (left != shownSecond_) {
                shownSecond_ = left;
                mText_Usd1->SetText(TimeUtils::SecondFormatHhMmSs(left));
            }
        }
        ComponentEx::SetActive(Image_RedPoint, false);
        if (Text_FreeState) Text_FreeState->gameObject().SetActive(false);
    }
    ComponentEx::SetActive(Image_Confirm, !ready);
}

// Tells the shop's tab the same condition that lights Image_RedPoint: box ready and free opening
// unused. It is sent from the full refresh, not from the frame update.
void ShopBoxMgr::RefreshRedPoint() {
    const bool on = luckyData1 && luckyData1->State == 1 && DataManager::GetShopLuckyBox1State() == 0;
    MsgDispatcher::SendMsg(this, MsgName::SHOW_TAB_REDPOINT, {0, on});
}

void ShopBoxMgr::RefreshRVUI(const VoidDelegate::Params& /*args*/) {
    if (Img_reward) GlobalData::GetShopRewardIcon(*Img_reward, ShopManager::RvRewardType());
}

AdServices::RewardCallback ShopBoxMgr::RewardHandler() {
    return ShopManager::RvRewardFor(*this, [this] { RefreshAll(); });
}

// Builds a handler and calls it at once, so a reward delivered here is paid and redrawn just like
// one from a video started by a tap.
void ShopBoxMgr::OnReceiveReward(const Reward& reward) {
    RewardHandler()(reward);
}

// Only the daily box and the video reward are given a RewardHandler, since those two can be paid
// by a video. The info buttons pass the box's position, 0 to 2, to one shared dialog. Names not
// listed are ignored.
void ShopBoxMgr::OnClick(platform::Transform& target) {
    const std::string& name = target.gameObject().name();
    ShopManager& shop = ShopManager::Instance();
    DialogMgr& dialogs = DialogMgr::Instance();
    if (name == "Btn_Daily") {
        shop.GetLuckyBoxRaward1(RewardHandler());
    } else if (name == "Btn_DailyInfo") {
        dialogs.ShowDialog(DialogName::DialogShopBoxInfo, {0});
    } else if (name == "Btn_Mystery") {
        shop.GetLuckyBoxRaward2();
    } else if (name == "Btn_MysteryInfo") {
        dialogs.ShowDialog(DialogName::DialogShopBoxInfo, {1});
    } else if (name == "Btn_Icon") {
        shop.GetLuckyBoxRaward3();
    } else if (name == "Btn_IconInfo") {
        dialogs.ShowDialog(DialogName::DialogShopBoxInfo, {2});
    } else if (name == "Btn_RewardBg") {
        shop.GetCrazyBoxReward();
    } else if (name == "Btn_RvGet") {
        shop.GetRvReward(RewardHandler());
    }
}
