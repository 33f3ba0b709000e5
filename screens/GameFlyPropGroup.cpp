/*
 * Flies a won prop to its button and saves it on landing. A GAME_VIEW_FLY_PROP message creates an
 * item and a record in flights_; Land later removes the record, saves the prop and announces the
 * change. Rewards in the air exist only in that list, so OnDestroy saves what is left there.
 * SetBtnPos must run first, as it supplies the targets and starts the listening.
 */
#include "screens/GameFlyPropGroup.h"

#include <algorithm>
#include <string>

#include "board/GlobalData.h"
#include "data/player/DataManager.h"
#include "data/tables/PropsConfig.h"
#include "framework/core/AnyArgs.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "framework/ui/DynamicLoad.h"
#include "platform/core/Log.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "screens/PanelGame.h"

using platform::SceneObject;

namespace {

// The home map's icon of a prop, else the prop's own icon.
platform::SpritePtr PropSprite(int id) {
    // An unset service or an empty sprite falls through to the config row; a prop without a row
    // gets no sprite.
    if (const auto& map = PanelGame::CurrentServices().GetPropSprite) {
        if (platform::SpritePtr sprite = map(id)) return sprite;
    }
    const PropsConfig* row = PropsConfig::Get(id);
    return row ? GlobalData::GetPropIcon(row->Icon) : nullptr;
}

}  // namespace

void FlyPropItem::Init() {
    // SetIcon and Fly both call this, so either may come first and the lookup is done once.
    if (isInit) return;
    isInit = true;
    trs_fly = DynamicLoad::FindObject(gameObject(), "trs_fly");
    img_icon = static_cast<platform::Image*>(
        DynamicLoad::FindComponent(gameObject(), "img_icon", typeid(platform::Image)));
}

void FlyPropItem::SetIcon(int id, int /*count*/) {
    Init();
    if (!img_icon) return;
    img_icon->SetSprite(PropSprite(id));
    img_icon->SetNativeSize();
}

void FlyPropItem::Fly(platform::Vec3 target, std::function<void()> done) {
    Init();
    if (!trs_fly) {
        // Without the flying part the callback still runs, at once, so the reward is not held up.
        if (done) done();
        return;
    }
    platform::Transform& fly = trs_fly->transform();
    fly.SetLocalScale(0);
    fly.SetLocalPosition({});
    // Grows to 0.6 in 0.5 s, rests 0.5 s and moves for 0.3 s, so done runs after about 1.3 s.
    platform::Sequence::Create(*this)
        .Append(platform::Tween::Scale(fly, 0.6f, 0.5f))
        .AppendInterval(0.5f)
        .Append(platform::Tween::Move(fly, target, 0.3f))
        .AppendCallback(std::move(done));
}

void GameFlyPropGroup::SetBtnPos(SceneObject* bomb, SceneObject* fire, SceneObject* light,
                                 SceneObject* rainbow) {
    // Target() relies on this order: bomb 0, fire 1, light 2, rainbow 3.
    targets_ = {platform::Ref<SceneObject>(bomb), platform::Ref<SceneObject>(fire),
                platform::Ref<SceneObject>(light), platform::Ref<SceneObject>(rainbow)};
    trs_flyItem = DynamicLoad::FindObject(gameObject(), "trs_flyItem");
    if (trs_flyItem) trs_flyItem->SetActive(false);
    // A repeated call replaces the targets but must not register twice, or each message would fly
    // and save the prop twice.
    if (listening_) return;
    listening_ = true;
    MsgDispatcher::RegisterMsg(this, MsgName::GAME_VIEW_FLY_PROP,
                               [this](const VoidDelegate::Params& args) { FlyPropToBtn(args); });
}

SceneObject* GameFlyPropGroup::Target(int id) const {
    switch (id) {
        case GlobalData::PropBomb:
            return targets_[0].Get();
        case GlobalData::PropFire:
            return targets_[1].Get();
        case GlobalData::PropLight:
            return targets_[2].Get();
        case GlobalData::PropRainbow:
            return targets_[3].Get();
        default:
            return nullptr;
    }
}

void GameFlyPropGroup::FlyPropToBtn(const VoidDelegate::Params& args) {
    const int id = ArgOr<int>(args, 0);
    // A message without a count means one prop.
    const int count = ArgOr<int>(args, 1, 1);
    SceneObject* target = Target(id);
    if (!target || !trs_flyItem) {
        // Nothing to fly to: the reward is kept all the same.
        if (!target) platform::Log::Error("GameFlyPropGroup: no button for prop " + std::to_string(id));
        DataManager::SaveProp(id, count);
        MsgDispatcher::SendMsg(this, MsgName::MSG_GAME_PROP, {});
        return;
    }
    SceneObject* item = platform::Instantiate(*trs_flyItem, &gameObject());
    item->SetActive(true);
    const unsigned serial = ++nextSerial_;
    // Recorded before Fly, which may call Land immediately; Land would otherwise find no record
    // and save nothing.
    flights_.push_back({serial, id, count, platform::Ref<SceneObject>(item)});
    auto* fly = item->AddComponent<FlyPropItem>();
    fly->SetIcon(id, count);
    // The serial identifies the flight even after others have landed and shifted the list.
    fly->Fly(target->transform().position(), [self = platform::Ref<GameFlyPropGroup>(this), serial] {
        if (self) self->Land(serial);
    });
}

void GameFlyPropGroup::Land(unsigned serial) {
    const auto it = std::find_if(flights_.begin(), flights_.end(),
                                 [serial](const Flight& f) { return f.serial == serial; });
    if (it == flights_.end()) return;
    // Copied because erase invalidates the iterator. The record goes before the save, so OnDestroy
    // cannot save the same reward again.
    const Flight flight = *it;
    flights_.erase(it);
    DataManager::SaveProp(flight.id, flight.count);
    MsgDispatcher::SendMsg(this, MsgName::MSG_GAME_PROP, {});
    if (flight.item) platform::Destroy(flight.item.Get());
}

void GameFlyPropGroup::OnDestroy() {
    // The panel goes with rewards still in the air: they are kept.
    for (const Flight& flight : flights_) DataManager::SaveProp(flight.id, flight.count);
    flights_.clear();
    if (listening_) MsgDispatcher::CancelLogicMsg(this, MsgName::GAME_VIEW_FLY_PROP);
    listening_ = false;
}
