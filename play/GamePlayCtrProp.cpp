// The level controller's prop balls: a prop shown on the launcher in place of the loaded bubble, the
// prop bubbles the board places, and the colour-blind refresh of the bubbles' sprites.
#include "board/BubbleColor.h"
#include "board/BubbleSetting.h"
#include "board/GameLayout.h"
#include "board/IBubbleBoard.h"
#include "board/bubble/Bubble.h"
#include "board/bubble/BubbleFactory.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "play/GamePlayCtr.h"

namespace {

constexpr const char* kSelectEffect = "SelectEffect";

// The selection effect of the prop as the child "SelectEffect" of its bubble. A pooled holder may
// still carry the one of an earlier use: that one goes first.
void AddSelectEffect(Bubble& prop) {
    platform::SceneObject& holder = prop.gameObject();
    if (platform::SceneObject* old = holder.Find(kSelectEffect)) {
        old->SetParent(nullptr);  // gone from the holder now; destroyed at the end of the frame
        platform::Destroy(old);
    }
    const platform::TemplateRef* ref = BubbleColor::Ins().GetPropsSelect(prop.ID);
    const auto effect = ref ? ref->Get() : nullptr;
    if (!effect) return;
    platform::Instantiate(*effect, &holder)->SetName(kSelectEffect);
}

}  // namespace

Bubble* GamePlayCtr::GetPropBubble() const {
    return _propBubble.Get();
}

void GamePlayCtr::SetPropBubble(Bubble* prop) {
    _propBubble = prop;
}

void GamePlayCtr::ChangePropBall(int id) {
    // Not while the launcher fills, grows a bubble or swaps.
    if (currentTurretStatus_ != TurretStatus::Idle) return;
    Bubble* loaded = _loadedBubble.Get();
    // The loaded bubble may for a moment still be referred to as the waiting one too.
    Bubble* waiting = _waitingBubble.Get() == loaded ? nullptr : _waitingBubble.Get();
    Bubble* ghost = _shootNullBubble.Get();
    platform::Collider2D* swap = swapBubbleArea.Get();
    if (id != 0) {
        if (!IsPropId(id)) {
            platform::Log::Error("GamePlayCtr: " + std::to_string(id) + " is not a prop; the launcher stays");
            return;
        }
        if (!loaded) return;
        MsgDispatcher::SendMsg(this, MsgName::MSG_CHANGEPROP, {id});
        // A second prop takes the place of the first instead of leaving it on the launcher.
        DestroyLauncherBubble(_propBubble);
        Bubble* prop = CreatePropBubble(id, loaded);
        if (!prop) {
            platform::Log::Error("GamePlayCtr: no prop bubble of id " + std::to_string(id));
            ChangePropBall(0);
            return;
        }
        _propBubble = prop;
        AddSelectEffect(*prop);
        loaded->gameObject().SetActive(false);
        if (waiting) waiting->gameObject().SetActive(false);
        if (swap) swap->SetEnabled(false);
        if (ghost) ghost->ID = id;
        return;
    }
    MsgDispatcher::SendMsg(this, MsgName::MSG_CHANGEPROP, {0});
    if (loaded) {
        loaded->gameObject().SetActive(true);
        if (ghost) ghost->ID = loaded->ID;
    }
    if (waiting) {
        // With one shot left the loaded bubble is the last one.
        if (GlobalData::Instance().RemainBubbleShoot() < 2) {
            DestroyLauncherBubble(_waitingBubble);
        } else {
            waiting->gameObject().SetActive(true);
        }
    }
    DestroyLauncherBubble(_propBubble);
    if (swap) swap->SetEnabled(true);
}

Bubble* GamePlayCtr::CreatePropBubble(int id, Bubble* root) {
    if (!root) return nullptr;
    return CreatePropBubble(id, root->transform().position(), root->_positionX, root->_positionY);
}

Bubble* GamePlayCtr::CreatePropBubble(int id, platform::Vec3 position, int column, int row) {
    const auto holder = BubbleSetting::Ins().TheBubbleHolder.Get();
    const platform::Vec3 rotation = holder ? holder->transform().localEulerAngles() : platform::Vec3{};
    Bubble* b =
        BubbleFactory::CreateBubble(id, bubbleParent_.Get(), position, rotation, GlobalData::Bubble_Diameter);
    if (!b) return nullptr;
    if (b->component) b->component->SetBubbleColor(id, false, GameLayout::Ins().BubbleLayout7, true);
    b->_positionX = column;
    b->_positionY = row;
    return b;
}

void GamePlayCtr::ChangeVibrateState() {
    for (Bubble* b : {_loadedBubble.Get(), _waitingBubble.Get()}) {
        if (b) b->SetBlind();
    }
    IBubbleBoard* board = _bubbleBoard.Get();
    if (const BubbleList* list = board ? board->getBubbleList() : nullptr) {
        for (Bubble* b : *list) {
            if (b) b->SetBlind();
        }
    }
}
