/*
 * Registers the loading screen, alone and with a toast over it. Both entries share one opener,
 * which switches to the panel and sets its bar to a fixed value; the toast is shown only once that
 * has succeeded.
 */
#include "app/gallery/Gallery.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/text/LanguageManager.h"
#include "framework/ui/PanelMgr.h"
#include "shell/PanelLoading.h"
#include "shell/ThirdPluginManager.h"

namespace {

constexpr int kSampleProgress = 45;
constexpr int kPurchaseToastText = 1079;

// The loading screen with its bar held part-way, whatever the backend answers meanwhile.
bool OpenLoading() {
    PanelMgr::Instance().SwitchingPanel(PanelName::PanelLoading, {});
    auto* loading = dynamic_cast<PanelLoading*>(PanelMgr::Instance().current());
    if (!loading || !loading->LoadSlider) return false;
    MsgDispatcher::SendMsg(nullptr, MsgName::INIT_GDPR_SHOW, {true});
    loading->progress = kSampleProgress;
    // The float divisor gives 45 / 100.0f = 0.45; integer division would give 0.
    loading->LoadSlider->SetFillAmount(kSampleProgress / 100.0f);
    return true;
}

const GalleryRegistrar kLoading("PanelLoading", OpenLoading);

const GalleryRegistrar kToast("PanelLoading-toast", [] {
    if (!OpenLoading()) return false;
    ThirdPluginManager::ShowToast(LanguageManager::GetStr(kPurchaseToastText));
    return true;
});

}  // namespace
