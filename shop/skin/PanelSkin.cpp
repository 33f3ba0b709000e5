/*
 * Runs the skin section as a snapping pager whose pages are named after the children of TitleTab.
 * A child's position, its entry in mDotElemList and its page share one index, and snapping to a
 * page marks its tab and refreshes its content. The panel also answers CHECK_CANLOCK_SKIN by
 * scanning both skin tables for something affordable and reporting the result as a red point.
 * ShowSkinGuide3 and ShowSkinGuide4 carry the tutorial through its steps 2 and 3.
 */
#include "shop/skin/PanelSkin.h"

#include <cmath>

#include "board/GlobalData.h"
#include "data/backend/CommHttpManager.h"
#include "data/player/DataManager.h"
#include "data/tables/SkinInfoBgConfig.h"
#include "data/tables/SkinInfoBubbleConfig.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/DialogMgr.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"
#include "shop/PagerRules.h"
#include "shop/skin/PanelSkinSelectViewMgr.h"
#include "shop/skin/SkinManager.h"
#include "shop/skin/SkinSelectItem.h"

namespace {

constexpr int kGuideStep2Text = 1266;
constexpr int kGuideStep3Text = 1313;
constexpr int kSkinPage = 2;

// A locked skin the player could unlock now, by its price kind.
template <class Row>
bool AnyAffordable(std::string_view kind) {
    const SkinLock& lock = SkinManager::Instance().SkinLock();
    for (const Row& row : Row::Datas()) {
        // SkinGet selects what SkinActive is compared with: 3 the diamonds, 2 the current level, 1
        // the gold. A locked row with SkinGet 1 and SkinActive 500 counts at 500 gold but not at
        // 499. Other kinds never count.
        if (!lock.IsLocked(kind, row.Id)) continue;
        if (row.SkinGet == 3 && DataManager::GetDiamond() >= row.SkinActive) return true;
        if (row.SkinGet == 2 && CommHttpManager::GetUserInfo().CurrentLevel >= row.SkinActive) return true;
        if (row.SkinGet == 1 && DataManager::GetGold() >= row.SkinActive) return true;
    }
    return false;
}

}  // namespace

void PanelSkin::OnStart() {
    PanelMapBase::OnStart();
    // Registered first, because the end of OnStart sends this very message to get the first red
    // point.
    MsgDispatcher::RegisterMsg(this, MsgName::CHECK_CANLOCK_SKIN,
                               [this](const VoidDelegate::Params& args) { GetSkinCanUnlock(args); });
    platform::SceneObject& root = gameObject();
    TitleTab = root.FindInDescendants("TitleTab");
    if (platform::SceneObject* view = root.FindInDescendants("SkinTabView"))
        SkinTabView = view->GetComponent<platform::RecyclingList>();
    std::vector<std::string> pages;
    if (platform::SceneObject* tabs = TitleTab.Get()) {
        const platform::Ref<PanelSkin> self(this);
        for (platform::SceneObject* child : tabs->children()) {
            pages.push_back(child->name());
            // Taken before the push, so it equals the position the new entry gets: 0 for the first
            // child, 1 for the second.
            const int index = static_cast<int>(mDotElemList.size());
            mDotElemList.push_back(
                {child, child->FindInDescendants("Small"), child->FindInDescendants("Big")});
            ComponentEx::GetOrAddComponent<ButtonEx>(child)->onLeftClick = [self,
                                                                            index](platform::Transform&) {
                if (self) self->OnDotClicked(index);
            };
        }
    }
    // An initialized list is left alone, so its listeners are added once.
    if (platform::RecyclingList* list = SkinTabView.Get(); list && !list->isInitialized()) {
        list->snapEnabled = true;
        list->snapVelocityThreshold = 99999;
        list->onSnapNearestChanged.AddListener(*this, [this](int page) { OnSnapped(page); });
        list->onEndDrag.AddListener(*this, [this](platform::Vec2 velocity) { OnEndDrag(velocity.x); });
        // The callback outlives OnStart, so it captures its own copy of the page names.
        list->InitListView(
            static_cast<int>(pages.size()),
            [pages](platform::RecyclingList& control, int index) -> platform::RecyclingListItem* {
                // The tab's name also selects the list template, so each child of TitleTab needs a
                // template of the same name.
                platform::RecyclingListItem* view = control.NewListItem(pages[index]);
                if (!view) return nullptr;
                view->gameObject().SetName(pages[index]);
                ComponentEx::GetOrAddComponent<PanelSkinSelectViewMgr>(&view->gameObject())->SetUp();
                return view;
            });
        // Called by hand for the first page, so its tab is marked and its data filled without
        // waiting for a snap event. It follows InitListView because SubPage finds only pages the
        // list already shows.
        OnSnapped(list->CurSnapNearestItemIndex());
    }
    MsgDispatcher::SendMsg(this, MsgName::CHECK_CANLOCK_SKIN, {});
}

void PanelSkin::OnDestroy() {
    // A guide step still waiting on its timer is dropped with the panel.
    _disposable.Dispose();
    MsgDispatcher::CancelLogicMsg(this, MsgName::CHECK_CANLOCK_SKIN);
}

// Returns null for a page the list is not showing at the moment, so callers have to test the
// result.
PanelSkinSelectViewMgr* PanelSkin::SubPage(int index) const {
    platform::RecyclingList* list = SkinTabView.Get();
    platform::RecyclingListItem* view = list ? list->ShownItemByIndex(index) : nullptr;
    return view ? view->GetComponent<PanelSkinSelectViewMgr>() : nullptr;
}

void PanelSkin::OnDotClicked(int index) {
    if (platform::RecyclingList* list = SkinTabView.Get())
        PagerRules::SnapTowardDot(*list, index, static_cast<int>(mDotElemList.size()));
}

// The range check also turns away a negative page. With two tabs and page 1, tab 1 shows its big
// form and tab 0 its small one, and then page 1 reloads its data if it is shown.
void PanelSkin::OnSnapped(int page) {
    if (page < 0 || page >= static_cast<int>(mDotElemList.size())) return;
    for (int i = 0; i < static_cast<int>(mDotElemList.size()); ++i) {
        if (mDotElemList[i].mDotBig) mDotElemList[i].mDotBig->SetActive(i == page);
        if (mDotElemList[i].mDotSmall) mDotElemList[i].mDotSmall->SetActive(i != page);
    }
    if (PanelSkinSelectViewMgr* sub = SubPage(page)) sub->ChangeData();
}

void PanelSkin::OnEndDrag(float velocity) {
    if (platform::RecyclingList* list = SkinTabView.Get()) PagerRules::SnapAfterDrag(*list, velocity);
}

// The backgrounds are scanned only when no bubble is affordable. The message is sent for a
// negative result too, so that a point shown earlier can be cleared.
void PanelSkin::GetSkinCanUnlock(const VoidDelegate::Params& /*args*/) {
    const bool can = AnyAffordable<SkinInfoBubbleConfig>(SkinManager::kBubble) ||
                     AnyAffordable<SkinInfoBgConfig>(SkinManager::kBg);
    MsgDispatcher::SendMsg(this, MsgName::SHOW_TAB_REDPOINT, {kSkinPage, can});
}

// The target is kept for the following step, ShowSkinGuide4. Disposing the former timer means a
// repeated call starts the wait anew instead of opening the guide twice.
void PanelSkin::ShowSkinGuide3(platform::SceneObject* target) {
    GuideTarget4 = target;
    _disposable.Dispose();
    _disposable = platform::Engine::Current().timers().After(1.0, *this, [this] {
        // The page is looked up when the timer fires, since the list may show other pages by then
        // than when the wait began.
        PanelSkinSelectViewMgr* sub = SubPage(0);
        if (!sub) return;
        panelSkinSelectViewMgr = sub;
        // The item at index 1 is selected as if tapped, before the pointer to the unlock button
        // opens.
        if (platform::RecyclingList* list = sub->mSelectView.Get())
            if (platform::RecyclingListItem* shown = list->ShownItemByIndex(1))
                if (auto* item = shown->GetComponent<SkinSelectItem>()) item->OnClick();
        const platform::Ref<PanelSkin> self(this);
        const platform::Ref<PanelSkinSelectViewMgr> page(sub);
        // The dialog runs its close action before its tap action. A tap on the hand therefore
        // opens step 3 first and then unlocks the skin, while "Btn_Close" only opens step 3.
        DialogMgr::Instance().ShowDialog(DialogName::DialogSkinGuide,
                                         {sub->mBtnUnlock, 2, std::function<void()>([self] {
                                              if (self) self->ShowSkinGuide4();
                                          }),
                                          std::function<void()>([page] {
                                              if (page) page->OnUnlockSkin();
                                          }),
                                          kGuideStep2Text});
    });
}

// The last step points at the target stored by ShowSkinGuide3. Either way of closing clears
// EnterSkinGuide; a tap on the hand then also sends the tab change and the play message, so the
// flag is already false when those go out.
void PanelSkin::ShowSkinGuide4() {
    const platform::Ref<PanelSkin> self(this);
    DialogMgr::Instance().ShowDialog(
        DialogName::DialogSkinGuide,
        {GuideTarget4, 3, std::function<void()>([] { GlobalData::EnterSkinGuide = false; }),
         std::function<void()>([self] {
             MsgDispatcher::SendMsg(self.Get(), MsgName::CHANGE_MAP_TAB, {1});
             MsgDispatcher::SendMsg(self.Get(), MsgName::CLICK_MAP_PLAY, {});
         }),
         kGuideStep3Text});
}
