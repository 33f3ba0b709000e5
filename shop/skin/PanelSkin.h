#pragma once

#include <vector>

#include "framework/core/IMsgReceiver.h"
#include "framework/core/IMsgSender.h"
#include "framework/core/VoidDelegate.h"
#include "meta/DotElem.h"
#include "meta/PanelMapBase.h"
#include "platform/routine/Timers.h"
#include "platform/scene/Ref.h"
#include "shop/skin/PanelSkinSelectViewMgr.h"

namespace platform {
class RecyclingList;
class SceneObject;
class Transform;
}  // namespace platform

// The skin page of the paged home: one sub-page per kind, paged by drag or by its dots, the red point
// of a skin the player could unlock now, and the last two steps of the skin tutorial.
class PanelSkin : public PanelMapBase, public IMsgReceiver, public IMsgSender {
  public:
    platform::Ref<platform::RecyclingList> SkinTabView;
    platform::Ref<platform::SceneObject> TitleTab;
    std::vector<DotElem> mDotElemList;
    platform::Ref<PanelSkinSelectViewMgr> panelSkinSelectViewMgr;
    platform::Ref<platform::SceneObject> GuideTarget4;
    platform::TimerHandle _disposable;
    // Part of the page's surface that nothing reads: the tab's skin row and its lock entries.
    SkinInfoConfig mCurTabConfig;
    std::vector<int> mSkinLock;

    // Tutorial step 2 (after 1 s: the second bubble skin chosen, the pointer on the unlock button) and
    // step 3 (the pointer on the kept target).
    void ShowSkinGuide3(platform::SceneObject* target);
    void ShowSkinGuide4();
    // "CHECK_CANLOCK_SKIN": sends "SHOW_TAB_REDPOINT" [2, whether some locked skin is affordable now].
    void GetSkinCanUnlock(const VoidDelegate::Params& args = {});
    void OnDotClicked(int index);
    void OnEndDrag(float velocity);
    // The sub-page shown at `index`, or null.
    PanelSkinSelectViewMgr* SubPage(int index) const;

  protected:
    void OnStart() override;
    void OnDestroy() override;

  private:
    void OnSnapped(int page);
};
