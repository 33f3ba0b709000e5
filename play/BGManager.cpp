/*
 * Runs the cloud that covers a switch and the two full-size backdrops behind the panels. Waking up
 * makes the cloud from its template, subscribes to skin changes and builds the backdrops. Closing
 * the cloud starts a safety timer and opening it starts a hide timer; each of the two steps
 * cancels the other's timer, and isShowing_ tells which phase holds.
 */
#include "play/BGManager.h"

#include <string>
#include <utility>

#include "data/player/PlayerStateKeys.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/core/ProfileMgr.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/loop/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "play/FlowServices.h"

void BGManager::OnAwake() {
    mimage = gameObject().GetComponent<platform::Image>();
    if (platform::Image* image = mimage.Get()) image->transform().SetLocalScale({1, 1, 1});
    if (const auto cloud = platform::Resources().LoadTemplate(kCloudTemplate)) {
        EFF_UI_Start = platform::Instantiate(*cloud, &gameObject());
        // Starts inactive to agree with isShowing_, which is false until the first close.
        EFF_UI_Start->SetActive(false);
        if (platform::SceneObject* empty = EFF_UI_Start->FindInDescendants("Empty"))
            EFF_UI_Start_Empty = empty->GetComponent<platform::Animator>();
    } else {
        platform::Log::Error(std::string("BGManager: no cloud template ") + kCloudTemplate);
    }
    MsgDispatcher::RegisterMsg(this, MsgName::CHANGE_SKINS,
                               [this](const VoidDelegate::Params& args) { ChangeBg(args); });
    BuildBackdrop();
}

void BGManager::BuildBackdrop() {
    platform::SceneObject* canvas = platform::Engine::Current().scene().Find("Canvas");
    if (!canvas) return;
    // Behind every panel: the first children of the root canvas, the home's on top of the level's.
    const auto make = [canvas](const char* name, const char* sprite) {
        platform::SceneObject* object = canvas->CreateChild(name);
        object->SetLayer(kUiLayer);
        auto* rect = object->AddComponent<platform::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        auto* image = object->AddComponent<platform::Image>();
        // The image spans the whole canvas, so as a raycast target it could catch clicks meant for
        // something else.
        image->SetRaycastTarget(false);
        if (sprite) image->SetSprite(platform::SpriteLibrary::Find(sprite));
        object->SetAsFirstSibling();
        return image;
    };
    mBottomGame = make("BottomGame", nullptr);
    mBottomGame->SetColor(kLevelBackdrop);
    mBottomMap = make("BottomMap", kHomeBackdrop);
    EnterGameChangeBg(false);
    // A background skin once chosen stays on from the start; until then the default art shows.
    if (ProfileMgr::HasKey(PlayerStateKeys::CUR_SKIN_BG_ID)) ChangeBg({});
}

// The delay and the safety timer run independently: with `seconds` at 6, the cloud closes at 0, is
// opened by the safety timer at 5, and the action runs at 6 with the cloud already open.
void BGManager::ChangeStart(std::function<void()> action, float seconds) {
    CloseCloud();
    // The switch runs on time whatever becomes of the cloud; callers bind the action to what it needs.
    platform::Engine::Current().timers().After(seconds, platform::kUnbound, [action = std::move(action)] {
        if (action) action();
    });
}

void BGManager::CloseCloud() {
    isShowing_ = true;
    // A hide still pending from an earlier opening would otherwise switch the cloud off in the
    // middle of this closing.
    hideTimer_.Dispose();
    if (platform::SceneObject* cloud = EFF_UI_Start.Get()) cloud->SetActive(true);
    SetTrigger("close");
    // Closing again while closed restarts the safety period, which therefore counts from the
    // latest close.
    IDisp.Dispose();
    IDisp = platform::Engine::Current().timers().After(kSafetyTime, *this, [this] {
        if (!isShowing_) return;
        DebugUtils::Log("BGManager", std::string("the cloud was not opened in time: opened now"));
        OpenCloud();
    });
}

void BGManager::OpenCloud() {
    // Opening twice does nothing the second time, so the trigger is not repeated and the pending
    // hide is not restarted.
    if (!isShowing_) return;
    isShowing_ = false;
    IDisp.Dispose();
    SetTrigger("open");
    // The cloud object stays active for the 0.85 seconds of its opening, although isShowing() is
    // already false by then.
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
    // Without a skin sprite both backdrops keep what they show now.
    if (!sprite) return;
    // Both backgrounds wear the skin: the home's and the level's.
    if (platform::Image* map = mBottomMap.Get()) map->SetSprite(sprite);
    if (platform::Image* game = mBottomGame.Get()) {
        game->SetSprite(std::move(sprite));
        // The level's backdrop began as a plain dark colour without a sprite; white lets the skin
        // show in its own colours.
        game->SetColor({1, 1, 1, 1});
    }
}

void BGManager::SetTrigger(const char* trigger) const {
    if (platform::Animator* animator = EFF_UI_Start_Empty.Get()) animator->SetTrigger(trigger);
}
