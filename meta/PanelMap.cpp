/*
 * Runs a three-page home panel whose page, balances, red marks and rewards are driven by messages.
 * OnInit leads to InitData, which registers the handlers, collects the tabs, builds the pager and
 * then schedules tutorials. A tab tap reaches OnDotClicked, which, if nothing blocks it, sends
 * CHANGE_MAP_TAB; ChangeMapTab receives that and moves the pager, and UpdateAllDots redraws the
 * tabs from the pager's nearest page. Tabs must be collected before the pager is built, since
 * UpdateAllDots needs both. Rewards also arrive as messages and pass from RewardAd to SetReward,
 * which starts the flight and stores the amount.
 */
#include "meta/PanelMap.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "board/GlobalData.h"
#include "data/analytics/DotManager.h"
#include "data/player/DataManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/MyUtilities.h"
#include "framework/core/ServiceSlot.h"
#include "framework/core/StringAddUnit.h"
#include "framework/ui/DialogMgr.h"
#include "meta/CurrencyFlight.h"
#include "meta/DailyChallengeManager.h"
#include "meta/DailyRewardDays.h"
#include "meta/HomePanel.h"
#include "meta/MapListViewMgr.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/scene/BindTo.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "screens/AdServices.h"

namespace {

using Slot = ServiceSlot<PanelMap::Services>;

constexpr double kGuideDelay = 1;
constexpr double kTipSeconds = 1.5;
constexpr float kSelectTabSeconds = 0.5f;
constexpr float kSnapSpeedThreshold = 99999;
// Horizontal speed at release below which OnEndDrag itself snaps to the nearest page.
constexpr float kEndDragSnapSpeed = 50;
constexpr int kSkinGuideText = 1265;
constexpr int kSkinTipText = 1269;
constexpr float kChallengeGuideTextY = 17.0f;

}  // namespace

void PanelMap::SetServices(Services services) {
    Slot::Set(std::move(services));
}

// Each string must match the element's name in the template. The coin and diamond flight views are
// missing from this list because CurrencyFlight::BindViews is handed the loader and the panel for
// them.
PanelMap::PanelMap() {
    dynamicLoad.Field(PanelListView, "PanelListView");
    dynamicLoad.Field(BottomTab, "BottomTab");
    dynamicLoad.Field(SelectTab, "SelectTab");
    dynamicLoad.Field(Text_Gold, "Text_Gold");
    dynamicLoad.Field(Text_Diamond, "Text_Diamond");
    dynamicLoad.Field(img_Add_Gold, "img_Add_Gold");
    dynamicLoad.Field(UnLock_Skin_Tip, "UnLock_Skin_Tip");
    dynamicLoad.Field(Text_UnLock_Skin_Tip, "Text_UnLock_Skin_Tip");
    CurrencyFlight::BindViews(dynamicLoad, *this);
}

void PanelMap::OnInit(std::vector<std::any> args) {
    PanelBase::OnInit(std::move(args));
    InitData();
}

void PanelMap::OnInitSkin() {
    PanelBase::OnInitSkin();
    HomePanel::FitToCanvas(*this);
}

void PanelMap::InitData() {
    HomePanel::StoreIsStartGame(panelArgs());
    if (const auto& hide = AdServices::Get().HideBanner) hide();
    // A missing argument becomes -1, an index that ChangeMapTab and ShowRedPoint reject, so a
    // malformed message moves no page and marks no tab.
    const auto intArg = [](const VoidDelegate::Params& a, size_t i) { return ArgOr<int>(a, i, -1); };
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_CHANGE_GOLD, [this, intArg](const VoidDelegate::Params& a) {
        // A message without arguments means "read the stored balance"; with one, the sender's
        // figure is shown as it is.
        ChangeGold(a.empty() ? DataManager::GetGold() : intArg(a, 0));
    });
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_CHANGE_DIAMOND,
                               [this, intArg](const VoidDelegate::Params& a) {
                                   ChangeDiamond(a.empty() ? DataManager::GetDiamond() : intArg(a, 0));
                               });
    MsgDispatcher::RegisterMsg(this, MsgName::CHANGE_MAP_TAB,
                               [this, intArg](const VoidDelegate::Params& a) { ChangeMapTab(intArg(a, 0)); });
    MsgDispatcher::RegisterMsg(this, MsgName::SHOW_TAB_REDPOINT,
                               [this, intArg](const VoidDelegate::Params& a) {
                                   ShowRedPoint(intArg(a, 0), ArgOr<bool>(a, 1, false));
                               });
    MsgDispatcher::RegisterMsg(this, MsgName::MSG_REWARD, [this](const VoidDelegate::Params& a) {
        // The pointer form of any_cast gives null for another type instead of throwing, so a
        // message with a foreign payload is ignored.
        if (const auto* reward = a.empty() ? nullptr : std::any_cast<Reward>(&a[0])) RewardAd(*reward);
    });
    // Must come before InitPanelView: its closing UpdateAllDots returns early while the tab list
    // is empty, and no tab would show as current.
    InitDots();
    InitPanelView();
    ChangeGold(DataManager::GetGold());
    ChangeDiamond(DataManager::GetDiamond());
    if (img_Add_Gold) img_Add_Gold->SetActive(GlobalData::IsShowAppStore());
    // Both tutorial checks put their timer in the same handle. The skin check runs second, so when
    // both apply its dialog is the one left pending.
    CheckDailyChallengeGuide();
    CheckShowSkinGuide();
}

// The handlers capture this, so every message registered in InitData has to be listed here as
// well. Both timers are dropped before the base tears the panel down.
void PanelMap::OnDestroy() {
    for (std::string_view name : {MsgName::MSG_CHANGE_GOLD, MsgName::MSG_CHANGE_DIAMOND,
                                  MsgName::CHANGE_MAP_TAB, MsgName::SHOW_TAB_REDPOINT, MsgName::MSG_REWARD})
        MsgDispatcher::CancelLogicMsg(this, name);
    disposable.Dispose();
    tipTimer_.Dispose();
    PanelBase::OnDestroy();
}

// Builds one entry per child of the tab bar, in child order, so a tab's position in the bar is
// also its page index. Reordering the children in the template would change which page each tab
// opens.
void PanelMap::InitDots() {
    mDotElemList.clear();
    if (!BottomTab) return;
    for (platform::SceneObject* tab : BottomTab->children()) {
        // Taken before the push, so the first tab gets 0; the listener captures the number by
        // value and keeps it.
        const int index = static_cast<int>(mDotElemList.size());
        mDotElemList.push_back({tab, tab->Find("Image_Small"), tab->Find("Image_Big")});
        tab->GetOrAddComponent<platform::Button>()->onClick.AddListener(
            *this, [this, index] { OnDotClicked(index); });
    }
}

// Sets up the pager, opens it on the game page and brings the tabs in line. Without a pager it
// logs and returns, and the rest of the panel still gets its balances and messages.
void PanelMap::InitPanelView() {
    if (!PanelListView) {
        platform::Log::Error("PanelMap: no pager");
        return;
    }
    platform::RecyclingList& pager = *PanelListView;
    pager.snapEnabled = true;
    pager.snapVelocityThreshold = kSnapSpeedThreshold;
    pager.onEndDrag.AddListener(*this, [this](platform::Vec2 velocity) { OnEndDrag(velocity); });
    // The tabs follow the pager's position and not the tap, so a page change from any source
    // redraws them.
    pager.onSnapNearestChanged.AddListener(*this, [this](int) { UpdateAllDots(); });
    pager.InitListView(mPanelPageCount, [this](platform::RecyclingList& list, int index) {
        return OnGetItemByIndex(list, index);
    });
    pager.MovePanelToItemIndex(kGamePage);
    // Pages change only through the tab messages.
    pager.dragEnabled = false;
    // Sets the first state explicitly, without relying on a change event from the move above.
    UpdateAllDots();
}

// Supplies the pager with a page on request. The template name is built from the index, so index 1
// asks for "ListView1"; an index outside 0 to 2, or a template that yields no item, gives null.
platform::RecyclingListItem* PanelMap::OnGetItemByIndex(platform::RecyclingList& list, int index) {
    if (index < 0 || index >= mPanelPageCount) return nullptr;
    platform::RecyclingListItem* item = list.NewListItem("ListView" + std::to_string(index));
    if (!item) return nullptr;
    // A page fills the pager's view, whatever the screen (once the view has been laid out).
    const platform::Vec2d view = list.viewportSize();
    if (platform::RectTransform* rect = item->rect(); rect && view.x > 0 && view.y > 0)
        rect->SetSizeDelta({static_cast<float>(view.x), static_cast<float>(view.y)});
    item->isInitialized = true;
    return item;
}

// Gives -1 when there is no pager. Callers that index with the result check its range first.
int PanelMap::NearestPage() const {
    return PanelListView ? PanelListView->CurSnapNearestItemIndex() : -1;
}

// Runs the base handling first, then drops presses that follow too quickly. The click event is
// sent for any name that gets this far, including names with no branch below.
void PanelMap::OnClick(platform::Transform& target) {
    PanelBase::OnClick(target);
    if (MyUtilities::IsFastClick()) return;
    const std::string& name = target.gameObject().name();
    DotManager::Instance().sendEvent("home_click", DottingType::Tga,
                                     DotManager::EventValues{{"home_click_type", name}});
    if (name == "Btn_Setting") {
        AudioManager::Instance().PlaySounds("ui.button");
        DialogMgr::Instance().ShowDialog(DialogName::DialogSetting, {false});
    } else if (name == "Btn_Help") {
        AudioManager::Instance().PlaySounds("ui.button");
        DialogMgr::Instance().ShowDialog(DialogName::DialogHelp, {});
    } else if (name == "Btn_Gold") {
        AudioManager::Instance().PlaySounds("ui.button");
        // The button clicks audibly even when the store is hidden, but the shop page opens only
        // when it is shown.
        if (GlobalData::IsShowAppStore()) MsgDispatcher::SendMsg(this, MsgName::CHANGE_MAP_TAB, {0});
    }
}

void PanelMap::ChangeGold(int balance) {
    if (Text_Gold) Text_Gold->SetText(StringAddUnit::AddUnit(balance));
}

void PanelMap::ChangeDiamond(int balance) {
    if (Text_Diamond) Text_Diamond->SetText(StringAddUnit::AddUnit(balance));
}

// Turns a tab tap into a page request. Nothing happens without a valid current page or when the
// tapped tab is already current.
void PanelMap::OnDotClicked(int index) {
    const int nearest = NearestPage();
    if (nearest < 0 || nearest >= mPanelPageCount || nearest == index) return;
    // IsShowSkinTip is more than a test: when it returns true it has already shown the tip that
    // replaces the page change. EnterSkinGuide blocks the tabs during the skin tutorial, whose own
    // callback sends the message directly and so gets past this lock.
    if (IsShowSkinTip(index) || GlobalData::EnterSkinGuide) return;
    MsgDispatcher::SendMsg(this, MsgName::CHANGE_MAP_TAB, {index});
}

// Answers whether the tap on the skin tab is held back, and shows the tip if so. Other tabs, and a
// false IsUnlockSkinLevel(), return false with nothing shown.
bool PanelMap::IsShowSkinTip(int index) {
    if (index != kSkinPage || !GlobalData::IsUnlockSkinLevel()) return false;
    if (UnLock_Skin_Tip) UnLock_Skin_Tip->SetActive(true);
    if (Text_UnLock_Skin_Tip)
        Text_UnLock_Skin_Tip->SetText(kSkinTipText, {DataManager::SkinConfig().SkinLevel});
    // Restarts the wait on a repeated tap: with taps at 0 s and 1 s the tip hides at 2.5 s, not at
    // 1.5 s.
    tipTimer_.Dispose();
    // The callback holds its own Ref and tests it, so it does not touch a tip that has gone in the
    // meantime.
    platform::Ref<platform::SceneObject> tip = UnLock_Skin_Tip;
    tipTimer_ = platform::Engine::Current().timers().After(kTipSeconds, *this, [tip] {
        if (tip) tip->SetActive(false);
    });
    return true;
}

// Moves the pager and the selection mark to a page. The two are independent: a missing pager still
// lets the mark slide, and a missing mark or tab still lets the page change.
void PanelMap::ChangeMapTab(int page) {
    // The messages carry the tab indices; another one moves nothing.
    if (page < 0 || page >= mPanelPageCount) {
        platform::Log::Warning("PanelMap: no page " + std::to_string(page));
        return;
    }
    if (PanelListView) {
        const int nearest = NearestPage();
        // Neighbouring pages slide, while a jump across the middle one is immediate: from 1 to 2
        // the distance is 1 and SnapTo runs, from 0 to 2 it is 2 and the panel is moved at once.
        if (std::abs(page - nearest) > 1) {
            PanelListView->MovePanelToItemIndex(page);
            // The direct move is followed by an explicit redraw; the sliding branch leaves that to
            // the listener on onSnapNearestChanged.
            UpdateAllDots();
        } else {
            PanelListView->SnapTo(page, true);
        }
    }
    if (SelectTab && static_cast<size_t>(page) < mDotElemList.size() && mDotElemList[page].mDotElemRoot)
        platform::Tween::Move(SelectTab->transform(), mDotElemList[page].mDotElemRoot->transform().position(),
                              kSelectTabSeconds);
}

// Shows the big image on the current tab and the small one on the others. With nearest page 1 of
// three tabs, tab 1 is big and tabs 0 and 2 are small. An unknown page leaves the tabs as they
// were.
void PanelMap::UpdateAllDots() {
    const int nearest = NearestPage();
    if (nearest < 0 || nearest >= mPanelPageCount || static_cast<size_t>(nearest) >= mDotElemList.size())
        return;
    for (size_t i = 0; i < mDotElemList.size(); ++i) {
        const bool current = static_cast<int>(i) == nearest;
        if (mDotElemList[i].mDotBig) mDotElemList[i].mDotBig->SetActive(current);
        if (mDotElemList[i].mDotSmall) mDotElemList[i].mDotSmall->SetActive(!current);
    }
}

// Switches the red mark of one tab. It does nothing while IsUnlockSkinLevel() returns true, the
// same condition under which a tap on the skin tab only brings up the tip.
void PanelMap::ShowRedPoint(int tab, bool show) {
    if (GlobalData::IsUnlockSkinLevel()) return;
    if (tab < 0 || static_cast<size_t>(tab) >= mDotElemList.size()) {
        platform::Log::Warning("PanelMap: no tab " + std::to_string(tab));
        return;
    }
    const DotElem& dot = mDotElemList[tab];
    platform::SceneObject* smallPoint = dot.mDotSmall ? dot.mDotSmall->Find("Image_RedPoint") : nullptr;
    platform::SceneObject* bigPoint = dot.mDotBig ? dot.mDotBig->Find("Image_RedPoint") : nullptr;
    // The small image's mark stands for both states, so a repeated request ends here. Both marks
    // are set together below, so the mark persists when the tab switches between its small and big
    // image.
    if (!smallPoint || smallPoint->activeSelf() == show) return;
    smallPoint->SetActive(show);
    if (bigPoint) bigPoint->SetActive(show);
}

// Settles the pager after a drag. A slow release, such as a horizontal speed of 30, snaps to the
// nearest page; at 50 or more this method requests no snap. If the nearest page has no shown item,
// the snap data is cleared instead.
void PanelMap::OnEndDrag(platform::Vec2 velocity) {
    if (!PanelListView) return;
    const int nearest = NearestPage();
    if (!PanelListView->ShownItemByIndex(nearest)) {
        PanelListView->ClearSnapData();
    } else if (std::abs(velocity.x) < kEndDragSnapSpeed) {
        PanelListView->SnapTo(nearest, true);
    }
}

// Schedules the daily-challenge tutorial if the feature is open, its level condition holds and the
// tutorial has not been shown. The flag is raised at once, before the one-second delay, so other
// code can see that a guide is coming.
void PanelMap::CheckDailyChallengeGuide() {
    if (!GlobalData::IsOpenChallenge() || !GlobalData::IsUnlockChallengeLevel() ||
        DataManager::IsShowChallengeGuide())
        return;
    GlobalData::EnterChallengeGuide = true;
    disposable.Dispose();
    disposable = platform::Engine::Current().timers().After(kGuideDelay, *this, [] {
        // Looked up when the timer fires, not when it is set, so the button may appear during the
        // delay. Without the list manager the dialog gets an empty Ref.
        platform::SceneObject* target =
            MapListViewMgr::Ins ? MapListViewMgr::Ins->Btn_DailyChallenge.Get() : nullptr;
        DialogMgr::Instance().ShowDialog(
            DialogName::DialogDailyChallengeGuide,
            {platform::Ref<platform::SceneObject>(target), 1, std::function<void()>{},
             std::function<void()>([] { DailyChallengeManager::Instance().ShowGuide1(); }), 0.0f,
             kChallengeGuideTextY, static_cast<int>(ChallengeGuideType::Guide1)});
    });
}

// Schedules the skin tutorial. EnterSkinGuide goes up immediately, which locks the tabs in
// OnDotClicked through the delay.
void PanelMap::CheckShowSkinGuide() {
    if (!GlobalData::isCanSkinGuide() || GlobalData::IsUnlockSkinLevel() || DataManager::IsShowSkinGuide())
        return;
    GlobalData::EnterSkinGuide = true;
    disposable.Dispose();
    disposable = platform::Engine::Current().timers().After(kGuideDelay, *this, [this] {
        GlobalData::SkinGuideClickClose = false;
        platform::SceneObject* skinTab = BottomTab ? BottomTab->GetChild(kSkinPage) : nullptr;
        std::function<void()> tap = [this] {
            // The page change is requested before the skin page is looked up below. If the pager
            // does not list page 2 among its shown items, or a tab or the service is missing, the
            // third step is skipped.
            MsgDispatcher::SendMsg(this, MsgName::CHANGE_MAP_TAB, {kSkinPage});
            // Storing this is what keeps CheckShowSkinGuide from scheduling the tutorial again.
            DataManager::SetIsShowSkinGuide(true);
            GlobalData::SkinGuideClickClose = true;
            const auto* page = PanelListView ? PanelListView->ShownItemByIndex(kSkinPage) : nullptr;
            platform::SceneObject* skinScreen = page ? page->gameObject().GetChild(0) : nullptr;
            platform::SceneObject* gameTab = BottomTab ? BottomTab->GetChild(kGamePage) : nullptr;
            if (const auto& guide = Slot::Get().ShowSkinGuide3; guide && skinScreen && gameTab)
                guide(*skinScreen, *gameTab);
        };
        // The tap callback uses this and is kept by the dialog, so it is handed over through
        // BindTo with the panel as its owner.
        DialogMgr::Instance().ShowDialog(
            "DialogSkinGuide", {platform::Ref<platform::SceneObject>(skinTab), 1, std::function<void()>{},
                                platform::BindTo<>(*this, std::move(tap)), kSkinGuideText});
    });
}

// Routes a watched video by where it was offered. The daily reward goes to DailyRewardDays and
// does not use the amount; labels without a case are ignored.
void PanelMap::RewardAd(const Reward& reward) {
    switch (reward.Label) {
        case RewardLocation::SkinGetCoin:
            SetReward(static_cast<int>(RewardKind::Gold), reward.Amount, "皮肤观看RV");
            break;
        case RewardLocation::SkinGetDiamond:
            SetReward(static_cast<int>(RewardKind::Diamond), reward.Amount, "");
            break;
        case RewardLocation::DailyReward:
            DailyRewardDays::Earned(this);
            break;
        default:
            break;
    }
}

// Starts the flight for one currency and stores the amount. Both currencies are cleared first, so
// an unfinished diamond flight does not carry on beside a new gold one. The reason is passed on
// for gold only, and an unknown kind grants nothing.
void PanelMap::SetReward(int kind, int amount, const std::string& reason) {
    // Leftovers of an earlier flight.
    CurrencyFlight::Clear(CurrencyFlight::ViewsOf(*this, FlightCurrency::Gold));
    CurrencyFlight::Clear(CurrencyFlight::ViewsOf(*this, FlightCurrency::Diamond));
    // No change message: the flight's counter brings the balance text up to the new total.
    if (kind == static_cast<int>(RewardKind::Gold)) {
        CurrencyFlight::Start(*this, CurrencyFlight::ViewsOf(*this, FlightCurrency::Gold),
                              FlightCurrency::Gold, amount, false);
        DataManager::SaveGold(amount, reason, false);
    } else if (kind == static_cast<int>(RewardKind::Diamond)) {
        CurrencyFlight::Start(*this, CurrencyFlight::ViewsOf(*this, FlightCurrency::Diamond),
                              FlightCurrency::Diamond, amount, false);
        DataManager::SaveDiamond(amount, false);
    }
}
