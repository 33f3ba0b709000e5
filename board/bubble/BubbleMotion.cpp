// What a bubble does by itself once it is set going: its flight, pop, fall, victory fling, shake,
// its move into a new cell and the launcher's tweens.
#include <algorithm>
#include <cmath>
#include <string>

#include "board/BoardSource.h"
#include "board/BubbleColor.h"
#include "board/BubbleId.h"
#include "board/GameLayout.h"
#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "board/IGamePlayCtr.h"
#include "board/aim/ArrowController.h"
#include "board/bubble/Bubble.h"
#include "board/grid/BubbleBoard.h"
#include "board/kinds/BlockerGoldBubble.h"
#include "board/kinds/KindSupport.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/core/MsgName.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace {

constexpr float kWayPointReached = 0.001f;
// Half the width of the strip around each wall line in which UpdateMove plays the wall sound.
constexpr float kWallSoundBand = 0.001f;
constexpr float kSafeSeconds = 0.1f;
constexpr float kColourTrailScale = 5;
// How long a popped bubble stays after its effect has started, since the effect is attached to it.
constexpr double kRecycleSeconds = 2;
constexpr double kThunderSeconds = 0.6;
constexpr float kDropEffectDrag = 7;
constexpr int kDropSideForce = 50;
constexpr double kDropFreeSeconds = 0.4;
constexpr float kDropIncrease = 0.1f;
constexpr float kFlingScale = 0.42f;
constexpr float kFlingScaleSeconds = 0.1f;
constexpr double kFlingSeconds = 1;
constexpr float kTweenArrived = 0.05f;
constexpr float kScaleArrived = 0.05f;

float DeltaTime() {
    return platform::Engine::Current().time().deltaTime();
}

platform::Random& Random() {
    return platform::Engine::Current().random();
}

// Never goes past the target: with 0.2 left and a step of 0.5 it returns the target itself, so
// UpdateMove can test arrival with a tiny tolerance. With 4 left and a step of 1 it covers a
// quarter of the way. The zero test keeps the division below from dividing by zero if the step is
// negative.
platform::Vec3 MoveTowards(platform::Vec3 from, platform::Vec3 to, float step) {
    const platform::Vec3 delta = to - from;
    const float distance = delta.Length();
    if (distance <= step || distance == 0) return to;
    return from + delta * (step / distance);
}

void MakeDynamic(Bubble& bubble) {
    // The collider goes off before the body starts to move, so a falling or flung bubble doesn't
    // knock against the others.
    if (auto* collider = bubble.Collider2D()) collider->SetEnabled(false);
    if (auto* body = bubble.Rigidbody2D()) body->SetBodyType(platform::RigidbodyType2D::Dynamic);
}

void Push(Bubble& bubble, platform::Vec2 force) {
    if (auto* body = bubble.Rigidbody2D()) body->AddForce(force);
}

}  // namespace

void Bubble::ShootBubble() {
    isMoving = true;
    isSafe = true;
    arrowPath.clear();
    IGamePlayCtr* play = IGamePlayCtr::Current();
    if (ArrowController* arrow = play ? play->_shootArrow.Get() : nullptr) {
        // The path is copied, so aiming again does not bend a flight already under way.
        arrowPath = arrow->arrowPath;
    } else {
        platform::Log::Error("Bubble::ShootBubble: no aim line to fly along");
    }
    if (!arrowPath.empty()) {
        targetWayPoint = {arrowPath.front().x, arrowPath.front().y, 0};
        // The bubble starts exactly on the first point, so the first UpdateMove finds it reached
        // and begins to step through the path.
        transform().SetPosition(targetWayPoint);
    }
    SetOrder(GameLayout::Ins().BubbleLayout8);

    ClearTrail();
    const BubbleColor& colours = BubbleColor::Ins();
    const platform::TemplateRef* trail =
        ID <= BubbleId::FirstProp ? colours.GetTrail(ID) : colours.GetPropsTrail(ID);
    const auto prefab = trail ? trail->Get() : nullptr;
    // A missing trail is no error; the bubble flies without one.
    if (!prefab) return;
    platform::SceneObject* copy = platform::Instantiate(*prefab, &gameObject());
    copy->SetName(prefab->name());
    copy->transform().SetLocalPosition({});
    copy->transform().SetLocalScale(
        ID <= BubbleId::FirstProp || ID == BubbleId::PropRainbow ? kColourTrailScale : 1.0f);
    TrailObj = copy;
}

void Bubble::UpdateMove() {
    if (!isMoving) return;
    platform::Transform& t = transform();
    const platform::Vec3 position = t.position();
    // The strip is far narrower than a normal step, so it is hit mainly when a waypoint lies on
    // the wall line, where MoveTowards stops exactly. The position tested is the one before this
    // frame's step.
    if (std::fabs(position.x - (GlobalData::LeftWall() - 0.1f)) < kWallSoundBand ||
        std::fabs(position.x - (GlobalData::RightWall() + 0.1f)) < kWallSoundBand) {
        kinds::PlaySound("bubble_collision_01");
    }

    if (platform::Vec3::Distance(position, targetWayPoint) < kWayPointReached) {
        // With three points and the counter at 0, the first arrival gives k = 0 and keeps the
        // target, the next two aim at points 1 and 2, and the fourth gives k = 3, which sets
        // isMoveOver and is cut back to 2. isMoving stays true, so ending the flight is left to
        // other code.
        int k = currentWayPoint++;
        const int last = static_cast<int>(arrowPath.size()) - 1;
        if (k > last) {
            isMoveOver = true;
            k = last;
        }
        // With an empty path last is -1 and so is k; the size test keeps that index away from the
        // vector.
        if (arrowPath.size() >= 2 && k >= 1) {
            const platform::Vec2 next = arrowPath[static_cast<std::size_t>(k)];
            targetWayPoint = {next.x, next.y, 0};
        }
    }

    tempAddSpeed += GlobalData::FlyingAddSpeedDiv();
    // The fire prop leaves tempAddSpeed out, while for other ids it adds up call by call on top of
    // the base speed.
    const float speed = ID == BubbleId::PropFire ? GlobalData::FireFlyingSpeedDiv()
                                                 : GlobalData::FlyingSpeedDiv() + tempAddSpeed;

    const float dt = DeltaTime();
    durationMove += dt;
    // isSafe ends once the summed frame time passes 0.1 s: counted from 0 in frames of 0.03 s,
    // that is the fourth frame at 0.12 s. With isSafe false the branch is not entered again during
    // this flight.
    if (durationMove > kSafeSeconds && isSafe) {
        isSafe = false;
        durationMove = 0;
    }
    t.SetPosition(MoveTowards(position, targetWayPoint, speed * dt));
}

// An electric state outranks fire, and fire outranks the ordinary delay. The ordinary delay grows
// with offset, which makes a group pop one after another: with an interval of 0.05 and a POP_WAIT
// of 1, offset 3 waits 1.15 s.
float Bubble::GetKillDelayTime(float offset) const {
    const GameSetting& setting = GameSetting::Ins();
    if (buffer && buffer->IsContainBuffer(BubbleBufferState::Electric)) return setting.flashIntervalTime;
    if (isFireDestroy) return setting.FireDestroy * static_cast<float>(dieDelayCount);
    return setting.POP_interval * offset + static_cast<float>(setting.POP_WAIT);
}

platform::Routine Bubble::Kill(float offset, EliminateType eliminateType,
                               std::function<void(Bubble*)> callback) {
    const platform::Ref<Bubble> self(this);
    // A second Kill changes nothing on the bubble but still reports back after a frame, so a
    // caller that waits for one callback per bubble is not left hanging. The callback may get
    // null.
    if (isKilling) {
        co_await platform::NextFrame{};
        DebugUtils::Log("Error", std::string("小球已经被回收！") + (self ? self->gameObject().name() : ""),
                        "white");
        if (callback) callback(self.Get());
        co_return;
    }
    BoardSource::Current().CountEliminatedBubble(ID);
    // Set before the first wait, so that a second Kill or a ChangeBubble during the delay is
    // turned away.
    isKilling = true;
    markedToKill = true;
    SetHightLightActive(false);
    UpdateGoldLevel();
    // The bubble object is reused, so a live pointer alone proves nothing after a wait; the
    // generation shows whether it is still the same use.
    const unsigned use = generation_;
    // Recycled meanwhile (a fall, the end of the level): the pop is over for the caller too.
    auto abandoned = [&] {
        if (SameUse(self, use)) return false;
        // The callback may get null here, or a bubble that already serves as another one, so it
        // must not treat its argument as the popped bubble.
        if (callback) callback(self.Get());
        return true;
    };

    co_await platform::Seconds{GetKillDelayTime(offset)};
    if (abandoned()) co_return;
    if (buffer) {
        if (buffer->IsContainBuffer(BubbleBufferState::Electric)) {
            buffer->Excute(BubbleBufferState::Electric, {});
            co_await platform::Seconds{GameSetting::Ins().flashDurationTime};
        }
        // The check after this frame covers the flash wait too, as the bubble is not touched in
        // between. A bubble with a buffer waits this frame even when nothing is pending.
        co_await platform::NextFrame{};
        if (abandoned()) co_return;
    }

    BeforeDestory();
    if (component) component->OnAbility({component->param});
    PlayEffect(eliminateType);
    // Called once the ability and the effect have been started but two seconds before recycling,
    // so the callback can still read the bubble.
    if (callback) callback(this);
    if (ID == BubbleId::MetalBlocker) kinds::PlaySound("rock_destroyed_01");
    if (ID == BubbleId::BombBlocker) kinds::PlaySound("ElementBombBreak");

    co_await platform::Seconds{kRecycleSeconds};
    // SameUse is asked directly, because abandoned() would run the callback a second time.
    if (SameUse(self, use)) Destroy();
}

void Bubble::PlayEffect(EliminateType eliminateType) {
    if (animationCom) animationCom->PlayDestroyAnimation();
    // A pop by the plane looks the same for every ID; otherwise the ID and the current shot choose
    // the effect.
    if (eliminateType == EliminateType::Plane) {
        PlayKillEffect(EffectDef::BrokenKill);
    } else {
        PlayKillEffect();
    }
}

// The ID decides first: coins, the bomb blocker and the listed props have their own effect or
// sound and return. What is left is chosen by the type of the shot in play.
void Bubble::PlayKillEffect() {
    switch (ID) {
        case BubbleId::GoldOneCoin:
            PlayKillEffect(EffectDef::EFF_JinBiXiaoChu_1);
            return;
        case BubbleId::GoldFiveCoins:
            PlayKillEffect(EffectDef::EFF_JinBiXiaoChu_5);
            return;
        case BubbleId::BombBlocker:
            PlayKillEffect(EffectDef::EFF_ZhaDan_BaoZha);
            return;
        case BubbleId::PropBomb:
            PlayKillEffect(EffectDef::Bomb);
            kinds::PlaySound("bomb_explode");
            return;
        case BubbleId::PropLight:
            PlayKillEffect(EffectDef::Thunder);
            kinds::PlaySound("sound.horizontal.explode");
            return;
        case BubbleId::PropRainbow:
            PlayKillEffect(EffectDef::Rainbow);
            kinds::PlaySound("rainbow");
            return;
        case BubbleId::PropFire:
            PlayKillEffect(EffectDef::Fire);
            kinds::PlaySound("fireball_explode");
            return;
        case BubbleId::PropFrozen:
            PlayKillEffect(EffectDef::Frozen);
            kinds::PlaySound("Challenge_frozen");
            return;
        case BubbleId::PropClock:
            kinds::PlaySound("Challenge_hourglass");
            return;
        default:
            break;
    }
    // A prop without a case above shows nothing, whatever the shot.
    if (BubbleId::IsProp(ID)) return;
    const IGamePlayCtr* play = IGamePlayCtr::Current();
    // Without a running game controller the pop counts as an ordinary shot.
    switch (play ? play->CurrentShootType() : ShootType::Ordinary) {
        case ShootType::Ordinary:
            if (!buffer || !buffer->IsContainBuffer(BubbleBufferState::Electric))
                PlayKillEffect(EffectDef::Touched);
            return;
        case ShootType::Boom:
            PlayKillEffect(EffectDef::BrokenKill);
            return;
        case ShootType::Light:
            return;
        case ShootType::Fire:
            PlayKillEffect(EffectDef::FireKill);
            return;
        case ShootType::Rainbow:
        case ShootType::Frozen:
        case ShootType::Clock:
            PlayKillEffect(EffectDef::RainbowKill);
            return;
        case ShootType::Universal:
            PlayKillEffect(EffectDef::UniversalTouched);
            return;
    }
}

void Bubble::PlayKillEffect(EffectDef effect) {
    ShowingPart();  // finds the children, "Broken" among them
    platform::SceneObject* instance = Broken ? kinds::TakeEffect(effect, Broken.Get(), 1.0f) : nullptr;
    if (!instance) return;
    platform::Transform& placed = instance->transform();
    if (effect == EffectDef::Thunder) {
        const float r = GlobalData::BubbleRadiusAddReduceX();
        placed.SetLocalPosition({r, r, r});
        const platform::Vec3 world = placed.position();
        // The height comes from the bubble, but x is set to the world's centre line. Moving the
        // effect under the board with its world position kept means it no longer follows the
        // bubble.
        placed.SetPosition({0, world.y, world.z});
        IGamePlayCtr* play = IGamePlayCtr::Current();
        if (IBubbleBoard* board = play ? play->_bubbleBoard.Get() : nullptr)
            instance->SetParent(&board->gameObject(), true);
        // The effect is taken back after 0.6 s, well before Kill recycles the bubble at 2 s.
        platform::Engine::Current().timers().After(kThunderSeconds, *this,
                                                   ForThisUse([this] { RecyclingEffect(); }));
    } else if (effect == EffectDef::Drop) {
        // The effect falls by itself, away from the bubble.
        instance->SetParent(nullptr, true);
        // The instance may already have a body, so one is added only when needed.
        auto* body = instance->GetOrAddComponent<platform::Rigidbody2D>();
        body->SetBodyType(platform::RigidbodyType2D::Dynamic);
        body->SetDrag(kDropEffectDrag);
    }
    AddEffect(BubbleEffectPlace::ruin, instance);
    // Coin effects keep their own look: their particles are not tinted, reordered or started here.
    if (BubbleId::IsGoldCoin(ID)) return;

    // The bubble's own colour is the fallback. A universal pop asks the kind for its colour, and a
    // touched pop takes that of rootDelay when its ID lies in 1 to 999, so a prop there does not
    // change the tint.
    platform::Color tint = BubbleColor::Ins().GetColor(ID);
    if (effect == EffectDef::UniversalTouched && component) {
        tint = BubbleColor::Ins().GetColor(component->GetDestroyColor());
    } else if (effect == EffectDef::Touched && rootDelay && rootDelay->ID >= 1 && rootDelay->ID <= 999) {
        tint = BubbleColor::Ins().GetColor(rootDelay->ID);
    }
    const bool tinted = effect == EffectDef::UniversalTouched || effect == EffectDef::Touched;
    // The argument true brings in inactive particle systems as well, which is why each is
    // activated before Play.
    for (auto* particles : instance->GetComponentsInChildren<platform::ParticleSystem>(true)) {
        if (tinted) particles->SetStartColor(tint);
        particles->SetSortingOrder(GameLayout::Ins().BubbleLayout2);
        particles->gameObject().SetActive(true);
        particles->Play();
    }
}

platform::Routine Bubble::SycCoverProcess(float offset, bool delay) {
    const platform::Ref<Bubble> self(this);
    const unsigned use = generation_;
    float wait = 0;
    // The wait follows the fire and ordinary cases of GetKillDelayTime, so covers go in step with
    // the pop; the electric case has no part in it. Without delay the wait is 0 s.
    if (delay) {
        const GameSetting& setting = GameSetting::Ins();
        wait = isFireDestroy ? setting.FireDestroy * static_cast<float>(dieDelayCount)
                             : setting.POP_interval * offset + static_cast<float>(setting.POP_WAIT);
    }
    co_await platform::Seconds{wait};
    if (SameUse(self, use) && component) component->KillCovers(false);
}

platform::Routine Bubble::SycFishCoverProcess(float offset) {
    const platform::Ref<Bubble> self(this);
    const unsigned use = generation_;
    // Covers go one after another, 0.07 s per step of offset: offset 5 waits 0.35 s.
    co_await platform::Seconds{offset * 0.07};
    if (SameUse(self, use) && component) component->KillCovers(false);
}

// Kill and drop call this before their first wait, so the coins are reported even if the bubble is
// recycled meanwhile. Kinds other than BlockerGoldBubble fail the cast and report nothing.
void Bubble::UpdateGoldLevel() {
    const IGamePlayCtr* play = IGamePlayCtr::Current();
    if (!play || play->CurrentStatus() != GameStatus::gameStarted) return;
    if (!BoardSource::Current().IsChallengedGoldLevel()) return;
    if (const auto* gold = dynamic_cast<const BlockerGoldBubble*>(component.get())) gold->ReportCoins();
}

// The fall has three stages: the bubble is marked and brought forward at once, leaves the board as
// a dynamic body after wait, and is handed to DropAccelerate 0.4 s later. Each wait is followed by
// a check that the bubble is still in the same use.
platform::Routine Bubble::drop(float wait) {
    const platform::Ref<Bubble> self(this);
    const unsigned use = generation_;
    UpdateGoldLevel();
    SetOrder(GameLayout::Ins().BubbleLayout3);
    isDropIng = true;
    ClearEffect(BubbleEffectPlace::Cover);

    co_await platform::Seconds{wait};
    if (!SameUse(self, use)) co_return;
    if (auto* body = ShowingPart() ? showingPart->GetComponent<platform::SpriteRenderer>() : nullptr;
        body && body->sortingOrder() == 0) {
        body->SetSortingOrder(1);
    }
    SetHightLightActive(false);
    isMoving = false;
    markedToKill = true;
    // Detached with its world position kept, so it starts falling from where it was and no longer
    // moves with its parent.
    gameObject().SetParent(nullptr, true);
    MakeDynamic(*this);
    PlayKillEffect(EffectDef::Drop);
    Push(*this, {static_cast<float>(Random().Range(-kDropSideForce, kDropSideForce)),
                 static_cast<float>(GameSetting::Ins().BoardDropUpHight)});

    co_await platform::Seconds{kDropFreeSeconds};
    if (!SameUse(self, use)) co_return;
    isDrop = true;
    // Starts from 0 so that speed gathered in an earlier fall is not carried over.
    Increase = 0;
}

void Bubble::DropAccelerate() {
    platform::Transform& t = transform();
    const platform::Vec3 position = t.position();
    // Tested before the step, so the bubble may sink below the line once and is finished on the
    // next call. The message goes out before Destroy, while position and ID still belong to this
    // bubble.
    if (position.y < bottomPivotPos.y) {
        isDrop = false;
        MsgDispatcher::SendMsg(this, MsgName::PLAY_DROP_EFFECT, {position, ID});
        Destroy();
        return;
    }
    // Increase is a speed that grows by 0.1 per call: on the tenth call it is 1, which at 0.02 s
    // per frame moves the bubble down by 0.02.
    Increase += kDropIncrease;
    t.SetPosition({position.x, position.y - Increase * DeltaTime(), position.z});
}

platform::Routine Bubble::shootUp(float /*point*/) {
    const platform::Ref<Bubble> self(this);
    const unsigned use = generation_;
    isMoving = false;
    // Shrinks alongside the fling instead of before it, as this routine does not wait for the
    // scaling to end.
    StartRoutine(scaleTo(kFlingScale, kFlingScaleSeconds, nullptr));
    gameObject().SetParent(nullptr, true);
    MakeDynamic(*this);
    Push(*this, {static_cast<float>(Random().Range(GlobalData::overMinForceX, GlobalData::overMaxForceX)),
                 static_cast<float>(Random().Range(GlobalData::overMinForceY, GlobalData::overMaxForceY))});

    co_await platform::Seconds{kFlingSeconds};
    if (!SameUse(self, use)) co_return;
    // Stops the body where the fling ended, so that the burst plays in one place; the sprite is
    // then hidden and the bubble recycled after the effect has had its time.
    if (auto* body = Rigidbody2D()) body->SetBodyType(platform::RigidbodyType2D::Static);
    if (platform::SceneObject* body = ShowingPart()) body->SetActive(false);
    PlayKillEffect(EffectDef::Touched);

    co_await platform::Seconds{static_cast<double>(GameSetting::Ins().POP_WAIT)};
    if (SameUse(self, use)) Destroy();
}

void Bubble::Shaking() {
    if (!hitBubble || ID > 6 || special > 6) return;
    platform::SceneObject* body = ShowingPart();
    platform::SceneObject* light = HighLight();
    if (!body) return;
    SetOrder(GameLayout::Ins().BubbleLayout4);
    // The highlight hangs on the body during the shake so that both move together; the last step
    // puts it back under the bubble.
    if (light) light->SetParent(body, true);
    const platform::Vec3 away = transform().position() - hitBubble->transform().position();
    const float factor = GameSetting::Ins().BubbleShaking;
    const float seconds = GameSetting::Ins().BubbleTimeConsuming;
    platform::Transform& shaken = body->transform();
    // The push points away from the bubble that hit: with this one at (1, 0), the other at (0, 0)
    // and a factor of 0.1, the body moves to local (0.1, 0). The second tween brings it back to
    // local zero, its resting place.
    platform::Tween::LocalMove(shaken, {away.x * factor, away.y * factor, 0}, seconds)
        .OnComplete([this, &shaken, seconds, use = generation_] {
            platform::Tween::LocalMove(shaken, {}, seconds).OnComplete([this, use] {
                // The bubble may have been recycled during the shake; its new use must keep its
                // own highlight and order.
                if (generation_ != use) return;
                if (highLight) highLight->SetParent(&gameObject(), true);
                SetOrder(GameLayout::Ins().BubbleLayout1);
            });
        });
}

void Bubble::moveTo(platform::Vec3 destination, float duration, platform::Vec3 manipulate) {
    // Stops every routine running on this bubble, not only moves. Without it two tweens would both
    // write the position.
    StopAllRoutines();
    StartRoutine(tweenTo(destination, duration, manipulate));
}

void Bubble::MoveAndScsle(platform::Vec3 destination, float scale, float duration, platform::Vec3 manipulate,
                          std::function<void()> callback) {
    StopAllRoutines();
    StartRoutine(tweenTo(destination, duration, manipulate));
    // The callback belongs to the scaling, so it can run before the move is over if the scale is
    // already close to its target.
    StartRoutine(scaleTo(scale, duration, std::move(callback)));
}

platform::Routine Bubble::tweenTo(platform::Vec3 destination, float duration, platform::Vec3 manipulate) {
    isMoving = true;
    platform::Transform& t = transform();
    const platform::Vec3 start = t.position();
    const float half = duration / 2;
    float elapsed = 0;
    while (platform::Vec3::Distance(t.position(), destination) >= kTweenArrived) {
        elapsed += DeltaTime();
        // Leaving here also keeps a duration of 0 away from the division below.
        if (elapsed >= duration) break;
        const float along = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // The swing is measured in seconds, not as a share of the way: with a duration of 0.4 it
        // peaks at 0.2, so a manipulate of (0, 5, 0) lifts the path by at most 1.
        const float wave = elapsed <= half ? elapsed : duration - elapsed;  // 0 up to duration / 2 and back
        t.SetPosition(start + (destination - start) * along + manipulate * std::clamp(wave, 0.0f, 1.0f));
        co_await platform::NextFrame{};
    }
    // The loop can end up to 0.05 short or by time, so the exact target is set here.
    t.SetPosition(destination);
    isMoving = false;
}

platform::Routine Bubble::scaleTo(float scale, float duration, std::function<void()> callback) {
    platform::Transform& t = transform();
    const float start = t.localScale().x;
    float elapsed = 0;
    // Only x is read, so the scale is taken as uniform. Going from 1 to 0.42 in 0.1 s, it stands
    // at 0.71 after 0.05 s. The loop ends within 0.05 of the target, and a start that close skips
    // it and goes straight to the callback.
    while (std::fabs(t.localScale().x - scale) >= kScaleArrived) {
        elapsed += DeltaTime();
        const float along = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        t.SetLocalScale(start + (scale - start) * along);
        if (along >= 1) break;
        co_await platform::NextFrame{};
    }
    if (callback) callback();
}

void Bubble::SpiderDrop(BubbleBoard& board, Bubble* target, platform::Vec2 pos, platform::Vec2 handlePos,
                        std::function<void()> callback) {
    // The old neighbours are released before the cell changes and SetBubbleLinks ties the bubble
    // to new ones.
    DisconnectBubble();
    linkedBubbles.clear();
    SetOrder(GameLayout::Ins().BubbleLayout3);
    // The cast cuts off fractions, so pos has to hold whole cell numbers.
    _positionX = static_cast<int>(pos.x);
    _positionY = static_cast<int>(pos.y);
    std::string name = "BubbleHolder_" + std::to_string(_positionX) + "_" + std::to_string(_positionY) + "_" +
                       std::to_string(ID);
    // special follows ID without a separator: ID 3 with special 7 in cell 4, 9 ends in "_4_9_37".
    if (special > 0) name += std::to_string(special);
    gameObject().SetName(std::move(name));
    board.SetBubbleLinks(*this, false, false, nullptr);
    // The list is not searched first, so a bubble still in it would be listed twice.
    if (auto* list = board.getBubbleList()) list->push_back(this);
    // Runs last, when the bubble already has its new cell, links and list entry. The kind takes
    // over the callback; without a kind it is not called.
    if (component) component->OnDropAbility({target, pos, handlePos, std::move(callback)});
}
