#include "play/BGManager.h"

#include <string>
#include <utility>

#include "framework/core/DebugUtils.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/loop/Engine.h"
#include "platform/render/Animator.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "play/FlowServices.h"

void BGManager::OnAwake() {
    mimage = gameObject().GetComponent<platform::Image>();
    if (platform::Image* image = mimage.Get()) image->transform().SetLocalScale({1, 1, 1});
    if (const auto cloud = platform::Resources().LoadTemplate(kCloudTemplate)) {
        EFF_UI_Start = platform::Instantiate(*cloud, &gameObject());
        EFF_UI_Start->SetActive(false);
        if (platform::SceneObject* empty = EFF_UI_Start->FindInDescendants("Empty"))
            EFF_UI_Start_Empty = empty->GetComponent<platform::Animator>();
    } else {
        platform::Log::Error(std::string("BGManager: no cloud template ") + kCloudTemplate);
    }
    MsgDispatcher::RegisterMsg(this, MsgName::CHANGE_SKINS,
                               [this](const VoidDelegate::Params& args) { ChangeBg(args); });
}

void BGManager::ChangeStart(std::function<void()> action, float seconds) {
    CloseCloud();
    // The switch runs on time whatever becomes of the cloud; callers bind the action to what it needs.
    platform::Engine::Current().timers().After(seconds, platform::kUnbound, [action = std::move(action)] {
        if (action) action();
    });
}

void BGManager::CloseCloud() {
    isShowing_ = true;
    hideTimer_.Dispose();
    if (platform::SceneObject* cloud = EFF_UI_Start.Get()) cloud->SetActive(true);
    SetTrigger("close");
    IDisp.Dispose();
    IDisp = platform::Engine::Current().timers().After(kSafetyTime, *this, [this] {
        if (!isShowing_) return;
        DebugUtils::Log("BGManager", std::string("the cloud was not opened in time: opened now"));
        OpenCloud();
    });
}

void BGManager::OpenCloud() {
    if (!isShowing_) return;
    isShowing_ = false;
    IDisp.Dispose();
    SetTrigger("open");
    hideTimer_ = platform::Engine::Current().timers().After(kOpenTime, *this, [this] {
        if (platform::SceneObject* cloud = EFF_UI_Start.Get()) cloud->SetActive(false);
    });
}

void BGManager::EnterGameChangeBg(bool entering) {
    if (platform::Image* map = mBottomMap.Get()) map->gameObject().SetActive(!entering);
    if (platform::Image* game = mBottomGame.Get()) game->gameObject().SetActive(entering);
}

void BGManager::ChangeBg(const VoidDelegate::Params& /*args*/) {
    const FlowServices& services = FlowServices::Get();
    platform::SpritePtr sprite = services.GetBgSprite ? services.GetBgSprite() : nullptr;
    if (!sprite) return;
    if (platform::Image* game = mBottomGame.Get()) game->SetSprite(std::move(sprite));
}

void BGManager::SetTrigger(const char* trigger) const {
    if (platform::Animator* animator = EFF_UI_Start_Empty.Get()) animator->SetTrigger(trigger);
}
