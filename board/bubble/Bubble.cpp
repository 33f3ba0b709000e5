/*
 * Keeps a pooled bubble's look, effects and recycling in step, and answers whether a shot can
 * reach it or which bubbles a point touches. A kind sets the id and cover codes first, then
 * SetBubbleColor turns them into sprites, cover effects and sorting order. Effects come from a
 * pool, are remembered by place in effDic and must go back before the holder is reused. Destroy
 * ends a use: it runs the finish action, returns the effects, clears the fields, drops the kind
 * objects and moves to a new generation, so delayed steps of the old use do nothing. The
 * reachability queries only read the board's bubble list, apart from the scratch list
 * meetBubbleList.
 */
#include "board/bubble/Bubble.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "board/BubbleColor.h"
#include "board/BubbleId.h"
#include "board/BubbleSetting.h"
#include "board/EffectList.h"
#include "board/GameLayout.h"
#include "board/GlobalData.h"
#include "board/IBubbleBoard.h"
#include "board/bubble/ReachabilityProbe.h"
#include "framework/core/ComponentEx.h"
#include "framework/core/DebugUtils.h"
#include "framework/core/ListEx.h"
#include "framework/core/PoolMgr.h"
#include "platform/core/Log.h"
#include "platform/loop/Engine.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {

// SetBubbleColor applies this radius on each look, so it replaces whatever the holder's collider
// had. It does not enable the collider, which a reset turns off; SetCircleColliderEnable does
// that.
constexpr float kColliderRadius = 0.65f;
constexpr double kUnlockEffectSeconds = 1.0;

}  // namespace

unsigned Bubble::NewWalkMark() {
    static unsigned last = 0;
    // 0 is no walk's mark; 2^32 walks lie far beyond any session.
    return ++last == 0 ? ++last : last;
}

unsigned Bubble::MarkAll(const BubbleList& list) {
    const unsigned mark = NewWalkMark();
    for (Bubble* b : list) {
        // A bubble has room for one list mark. Marking a second list that shares bubbles with the
        // first takes those bubbles out of the first list's membership test.
        if (b) b->listMark = mark;
    }
    return mark;
}

// The returned function holds the Ref and the generation of this moment. Destroy raises
// generation_, so a call made afterwards fails the comparison even though the pooled object still
// exists.
std::function<void()> Bubble::ForThisUse(std::function<void()> action) {
    return [self = platform::Ref<Bubble>(this), generation = generation_, action = std::move(action)] {
        if (self && self->generation_ == generation) action();
    };
}

platform::SceneObject* Bubble::Child(std::string_view path) const {
    return gameObject().Find(path);
}

// Looks up only the parts still unset, so calling it at the start of each method that touches them
// is cheap once they are found. EmojiCover is not searched for here.
void Bubble::FindChildren() {
    if (!showingPart) showingPart = Child("Bubble");
    if (!Broken) Broken = Child("Broken");
    if (!CoversBubble) CoversBubble = Child("Bubble/CoversBubble");
    if (!CoversBubble2) CoversBubble2 = Child("Bubble/CoversBubble2");
    if (!highLight) highLight = Child("HighLight");
}

// Null for a missing object as well as for an object without a sprite renderer, so callers need a
// single test.
platform::SpriteRenderer* Bubble::Renderer(const platform::Ref<platform::SceneObject>& object) const {
    return object ? object->GetComponent<platform::SpriteRenderer>() : nullptr;
}

platform::SceneObject* Bubble::ShowingPart() {
    FindChildren();
    return showingPart.Get();
}

platform::SceneObject* Bubble::HighLight() {
    FindChildren();
    if (auto* renderer = Renderer(highLight)) {
        const auto& sprites = BubbleSetting::Ins().HighSprites;
        const bool bodyShown = showingPart && showingPart->activeSelf();
        const std::size_t entry = bodyShown ? 1 : 0;
        if (entry < sprites.size()) renderer->SetSprite(sprites[entry]);
    }
    return highLight.Get();
}

platform::Collider2D* Bubble::Collider2D() const {
    return GetComponent<platform::Collider2D>();
}
platform::Rigidbody2D* Bubble::Rigidbody2D() const {
    return GetComponent<platform::Rigidbody2D>();
}
platform::CircleCollider2D* Bubble::CircleCollider() const {
    return GetComponent<platform::CircleCollider2D>();
}

int Bubble::GetOutX() const {
    // An odd row ends one column earlier, which the added 1 makes up for: column 10 of an even row
    // and column 9 of an odd row both give 0, and column 3 gives 7 on an even row and 6 on an odd
    // one.
    return std::abs(_positionX + (IsOddRow(_positionY) ? 1 : 0) - 10);
}

void Bubble::Start() {
    if (const platform::Camera* camera = platform::Camera::main()) {
        // Pixel 600 of a 1920-pixel-tall portrait screen, scaled to ours: just above the launcher, so
        // a cut-off bubble falls past the whole board before it bursts.
        constexpr float kFallEndPixel = 600, kFallEndScreenHeight = 1920;
        // On a screen 2400 pixels tall this is 600 / 1920 * 2400 = 750. Without a main camera
        // bottomPivotPos keeps its earlier value.
        const float y = kFallEndPixel / kFallEndScreenHeight * static_cast<float>(platform::Screen::height());
        const platform::Vec3 world = camera->ScreenToWorldPoint({0, y, 0});
        bottomPivotPos = {world.x, world.y};
    }
}

void Bubble::Update() {
    // The kind's per-frame work pauses while isDropIng is set. The fall step below depends on
    // isDrop alone.
    if (component && !isDropIng) component->FunctionExecution();
    if (isDrop) DropAccelerate();
}

void Bubble::SetBubbleColor(platform::SpritePtr sprite, bool /*animateTouch*/, int orderLayer, bool isInit) {
    if (isKilling) return;
    FindChildren();
    if (component && component->coverEffName != EffectDef::None) SetCoverEffect(component->coverEffName);
    // Runs before ChangeBubbleShowPart on purpose of order: the body sprite it sets is then
    // replaced by the one passed in, while a cover sprite it sets stays unless a later step
    // changes it.
    SetBlind();
    const bool shown = ID != -1;
    // The tests below count any code other than 0 as a cover, including the -1 that a reset leaves
    // in special. A kind without a cover therefore has to set special to 0 before this call.
    ComponentEx::SetActive(Broken, shown);
    // Shown or hidden, so a bubble changed to a kind without a cover loses the old one.
    ComponentEx::SetActive(CoversBubble, shown && special != 0);
    ComponentEx::SetActive(CoversBubble2, shown && cover2 != 0);
    // A holder without the part a step needs stops the look there, reported with the id.
    const auto fail = [this](std::string_view error) {
        DebugUtils::Log(platform::Color::White(), {std::string(error) + " Bubble ID:" + std::to_string(ID)});
    };
    // Each failure return also skips SetOrder, ClearTrail and mCatchTransform, so the bubble keeps
    // the order and trail it had.
    if (!Renderer(showingPart)) return fail("the holder has no body sprite \"Bubble\"");
    ChangeBubbleShowPart(sprite);
    if (auto* circle = CircleCollider()) circle->SetRadius(kColliderRadius);
    // Has to follow ChangeBubbleShowPart, which has just put the passed sprite on the body. The
    // body object stays active and only its picture goes.
    if (auto* body = Renderer(showingPart); body && ID == BubbleId::BombBlocker) body->SetSprite(nullptr);
    if (special != 0 && !Renderer(CoversBubble))
        return fail("the holder has no cover sprite \"Bubble/CoversBubble\"");
    if (cover2 != 0 && !Renderer(CoversBubble2))
        return fail("the holder has no cover sprite \"Bubble/CoversBubble2\"");
    if (auto* cover = Renderer(CoversBubble)) {
        // Codes 12 to 14 show no cover sprite. Codes 10 and 11 show a pooled effect instead, hung
        // under the cover object, which is why that object stays active with an empty sprite. For
        // the other codes isInit false keeps the sprite already there.
        if (special >= 12 && special <= 14) {
            cover->SetSprite(nullptr);
        } else if (special == 10 || special == 11) {
            cover->SetSprite(nullptr);
            BeInfected();
        } else if (special != 0 && isInit) {
            cover->SetSprite(BubbleSetting::Ins().GetBubbleCoversSprite(special));
        }
    }
    if (auto* cover = Renderer(CoversBubble2); cover && cover2 != 0) {
        const auto& covers = BubbleSetting::Ins().BubbleCovers;
        // A cover2 of 2 gives entry 7. An entry outside the list leaves the second cover without a
        // sprite instead of reading past the end.
        const int entry = cover2 + 5;  // the sprites of the covers 7-11
        cover->SetSprite(entry >= 0 && static_cast<std::size_t>(entry) < covers.size() ? covers[entry]
                                                                                       : nullptr);
    }
    SetOrder(orderLayer);
    ClearTrail();
    mCatchTransform = &transform();
}

// blind only decides whether anything is redrawn; the sprite itself is chosen by ID. First covers
// outside 1 to 6 keep their sprite.
void Bubble::SetBlind() {
    if (blind == -1) return;
    FindChildren();
    if (auto* body = Renderer(showingPart)) body->SetSprite(BubbleSetting::Ins().GetBubbleSprite(ID, true));
    if (auto* cover = Renderer(CoversBubble); cover && special >= 1 && special <= 6)
        cover->SetSprite(BubbleSetting::Ins().GetBubbleCoversSprite(special));
}

void Bubble::ChangeBubbleShowPart(platform::SpritePtr sprite) {
    FindChildren();
    if (!showingPart) return;
    showingPart->SetActive(ID != -1);
    showingPart->transform().SetLocalScale(1.0f);
    if (auto* body = Renderer(showingPart)) body->SetSprite(std::move(sprite));
}

void Bubble::SetOrder(int order) {
    FindChildren();
    bubbleOrder = order;
    if (auto* body = Renderer(showingPart)) body->SetSortingOrder(order);
    if (auto* cover = Renderer(CoversBubble)) cover->SetSortingOrder(order + 1);
    if (auto* cover = Renderer(CoversBubble2)) cover->SetSortingOrder(order + 2);
}

// Returns null when the effect has no entry or prefab, or when the parent is missing, so callers
// must test it. The caller then owns the instance and has to store it with AddEffect or hand it to
// FreeEffect.
platform::SceneObject* Bubble::TakeEffect(EffectDef effect, platform::SceneObject* parent) const {
    const EffectM* entry = EffectList::GetPs(effect);
    const auto prefab = entry ? entry->ps.Get() : nullptr;
    if (!prefab || !parent) return nullptr;
    platform::SceneObject* instance = PoolMgr::Instance().GetObj(prefab->name(), *prefab, parent);
    if (instance) instance->transform().SetLocalPosition({});
    return instance;
}

void Bubble::FreeEffect(platform::SceneObject* effect) {
    if (effect) PoolMgr::Instance().FreeObj(effect);
}

void Bubble::SetCoverEffect(EffectDef effect) {
    platform::SceneObject* instance = TakeEffect(effect, &gameObject());
    // Leaving here keeps an effect already hanging at the Cover place, since AddEffect has not run
    // yet.
    if (!instance) return;
    instance->transform().SetLocalScale(component ? component->effectScale : 1.0f);
    AddEffect(BubbleEffectPlace::Cover, instance);
    const bool sniper = ID >= 11 && ID <= 16;
    for (auto* particles : instance->GetComponentsInChildren<platform::ParticleSystem>(true)) {
        particles->SetSortingOrder(particles->sortingOrder() + GameLayout::Ins().BubbleLayout2);
        // Ids 11 to 16 map to the colours 1 to 6 by their last digit: 14 % 10 = 4.
        if (sniper) particles->SetStartColor(BubbleColor::Ins().GetColor(ID % 10));
        particles->gameObject().SetActive(true);
        particles->Play();
    }
}

void Bubble::BeInfected() {
    FindChildren();
    const EffectDef effect = special == 10 ? EffectDef::EFF_Hinder_water : EffectDef::EFF_Hinder_ice;
    if (platform::SceneObject* instance = TakeEffect(effect, CoversBubble.Get()))
        AddEffect(BubbleEffectPlace::Infected, instance);
}

// The instance is not stored in effDic, so RecyclingEffect does not return it; the timer is what
// brings it back to the pool.
void Bubble::Unlock(int eff, int loyout) {
    FindChildren();
    const EffectDef effect = eff == 1 ? EffectDef::EFF_Hinder_lock : EffectDef::EFF_Hinder_lock2;
    platform::SceneObject* instance =
        TakeEffect(effect, loyout == 1 ? CoversBubble.Get() : CoversBubble2.Get());
    if (!instance) return;
    instance->transform().SetLocalScale(1.0f);
    // Bound to the effect itself: it goes back to its pool whatever became of this bubble meanwhile.
    platform::Engine::Current().timers().After(kUnlockEffectSeconds, *instance,
                                               [instance] { FreeEffect(instance); });
}

void Bubble::AddEffect(BubbleEffectPlace place, platform::SceneObject* effect) {
    // Frees the old instance before its entry is overwritten; otherwise nothing would hold it any
    // more and it would not return to the pool. The new effect must not be the one already stored
    // here, as it would be freed and then kept.
    ClearEffect(place);
    effDic[place] = effect;
}

void Bubble::ClearEffect(BubbleEffectPlace place) {
    const auto found = effDic.find(place);
    if (found == effDic.end()) return;
    FreeEffect(found->second.Get());
    effDic.erase(found);
}

void Bubble::SetHightLightActive(bool isActive) {
    FindChildren();
    ComponentEx::SetActive(highLight, isActive);
}

void Bubble::ShowGhostOf(const Bubble* shot) {
    FindChildren();
    platform::SpriteRenderer* body = Renderer(showingPart);
    // Reads the shot's part as it stands, without looking it up: a shot whose showingPart was not
    // found yet hides the ghost just like no shot.
    const platform::SpriteRenderer* shown = shot ? shot->Renderer(shot->showingPart) : nullptr;
    ComponentEx::SetActive(showingPart, shown && shown->sprite());
    if (!body || !shown) return;
    constexpr float kGhostAlpha = 0.45f;  // enough to read the colour without hiding the board
    platform::Color tint = shown->color();
    // Scales the shot's own alpha rather than replacing it: 1.0 becomes 0.45 and 0.5 becomes
    // 0.225.
    tint.a *= kGhostAlpha;
    body->SetSprite(shown->sprite());
    body->SetColor(tint);
}

void Bubble::SetCircleColliderEnable(bool enable) {
    if (auto* circle = CircleCollider()) circle->SetEnabled(enable);
}

void Bubble::ClearTrail() {
    // The trail is destroyed, not pooled like the effects in effDic.
    if (TrailObj) platform::Destroy(TrailObj.Get());
    TrailObj.Reset();
}

// Clears fields and hides parts but returns no pooled effects; RecyclingEffect has to run for
// those. blind and killNum are left alone, since the kinds set them for the next use.
void Bubble::ResetBubbleProperties() {
    FindChildren();
    ID = -1;
    special = -1;
    _positionX = -1;
    _positionY = -1;
    tempAddSpeed = 0;
    markedToKill = false;
    // Empties only this bubble's own list. Neighbours keep their raw pointers to it unless
    // DisconnectBubble ran before, which needs both this list and the cell cleared above.
    linkedBubbles.clear();
    killLinkedBubbles.clear();
    isMoving = false;
    isMoveOver = false;
    isDrop = false;
    SpreadSuccess = false;
    isDropIng = false;
    isFireDestroy = false;
    isKilling = false;
    IsParticipateWait = true;
    // Called directly, the reset drops a pending finish action without running it; Destroy takes
    // the action out and runs it first.
    killFinishAction = nullptr;
    if (auto* collider = Collider2D()) collider->SetEnabled(false);
    durationMove = 0;
    isSafe = true;
    hitBubble.Reset();
    if (auto* body = Rigidbody2D()) body->SetBodyType(platform::RigidbodyType2D::Kinematic);
    ComponentEx::SetActive(showingPart, false);
    ComponentEx::SetActive(Broken, false);
    ComponentEx::SetActive(CoversBubble, false);
    ComponentEx::SetActive(CoversBubble2, false);
    ComponentEx::SetActive(EmojiCover, false);
    currentWayPoint = 0;
    targetWayPoint = {};
    SetCircleColliderEnable(false);
    bubbleOrder = 0;
    beInfectedWave = 0;
}

void Bubble::RecyclingEffect() {
    if (platform::SceneObject* select = gameObject().FindInDescendants("SelectEffect"))
        platform::Destroy(select);
    ClearEffect(BubbleEffectPlace::Cover);
    ClearEffect(BubbleEffectPlace::Infected);
    ClearEffect(BubbleEffectPlace::ruin);
    // deyMaskEff is pooled too but is held outside effDic, so ClearEffect does not reach it.
    FreeEffect(deyMaskEff.Get());
    deyMaskEff.Reset();
    ClearTrail();
}

void Bubble::Destroy() {
    // Moved out first: the action may recycle or reuse this bubble itself.
    if (auto finish = std::move(killFinishAction)) finish();
    RecyclingEffect();
    ResetBubbleProperties();
    // Both kind objects are told after the reset, so whatever they read from the bubble is already
    // blank: ID -1 and cell (-1, -1).
    if (animationCom) animationCom->Destory();
    animationCom.reset();
    if (component) component->Destory();
    component.reset();
    // Raised before the holder enters the pool, so the next use starts with a number that no
    // callback of this one matches.
    ++generation_;
    PoolMgr::Instance().FreeObj("Bubble", &gameObject());
}

void Bubble::ImmediteKill() {
    FindChildren();
    // The reset does not hide the highlight, so it is turned off here. Hiding the rest before
    // Destroy means the finish action runs with the body and covers already out of sight.
    ComponentEx::SetActive(highLight, false);
    ComponentEx::SetActive(CoversBubble, false);
    ComponentEx::SetActive(CoversBubble2, false);
    ComponentEx::SetActive(showingPart, false);
    Destroy();
}

// Only takes the body and covers off the screen and tells the animation. The id, cell, links and
// generation stay, so the bubble is still the same use until Destroy.
void Bubble::BeforeDestory() {
    FindChildren();
    ComponentEx::SetActive(CoversBubble, false);
    ComponentEx::SetActive(CoversBubble2, false);
    ClearEffect(BubbleEffectPlace::Cover);
    ComponentEx::SetActive(showingPart, false);
    if (animationCom) animationCom->BeforeDestory();
}

// Call it while the cell and linkedBubbles are still set, that is before Destroy. The neighbour
// must hold this object, but the entry removed is then found by cell.
void Bubble::DisconnectBubble(bool /*isKilled*/) {
    for (Bubble* neighbour : linkedBubbles) {
        if (neighbour && ListEx::CustomContains(neighbour->linkedBubbles, this))
            RemoveSameCell(neighbour->linkedBubbles, *this);
    }
}

bool Bubble::IsCheckBox(IBubbleBoard& board) {
    return IsCheckBox(ObstaclesOf(board));
}

ProbeObstacles Bubble::ObstaclesOf(IBubbleBoard& board) {
    std::vector<GridCell> taken;
    std::vector<platform::Vec2> blockers;
    if (const Bubble::BubbleList* onBoard = board.getBubbleList()) {
        for (const Bubble* b : *onBoard) {
            if (!b) continue;
            // Bubbles that are dead or marked to be killed still take up their cell, even though
            // they do not block a shot below.
            taken.push_back(b->Cell());
            // What MeetAnyBubble meets.
            if (b->IsAlive() && !b->markedToKill && b->linkedBubbles.size() <= 5) {
                const platform::Vec3 p = b->transform().localPosition();
                blockers.push_back({p.x, p.y});
            }
        }
    }
    return {std::move(taken), std::move(blockers), board.transform().position().y};
}

// Uses the obstacles as they were gathered; once bubbles are added, removed or marked, they have
// to be gathered again. The approach is tested from the free cells next to this bubble, in the
// board's local positions.
bool Bubble::IsCheckBox(const ProbeObstacles& obstacles) const {
    std::vector<platform::Vec2> freeCells;
    for (const GridCell cell : LinkCells(Cell())) {
        if (obstacles.IsTaken(cell)) continue;
        const platform::Vec3 position = GlobalData::GetMapLocalPosition(cell.x, cell.y);
        freeCells.push_back({position.x, position.y});
    }
    const platform::Vec3 own = transform().localPosition();
    return HasClearApproach({own.x, own.y}, freeCells, [&obstacles](platform::Vec2 pos) {
        return obstacles.Blocks(pos, GlobalData::BUBBLE_COLLIDE_RADIUS);
    });
}

// True means the point is blocked, by a bubble or by lying above the board's top; false means the
// way is open.
bool Bubble::CheckPos(platform::Vec2 pos, IBubbleBoard& board) {
    Bubble* met = nullptr;
    if (MeetAnyBubble(pos, board, met)) return true;
    return pos.y > board.transform().position().y;
}

bool Bubble::MeetAnyBubble(platform::Vec2 pos, IBubbleBoard& board, Bubble*& bubble) {
    meetBubbleList.clear();
    bubble = nullptr;
    const Bubble::BubbleList* onBoard = board.getBubbleList();
    if (!onBoard) return false;
    const float radius = GlobalData::BUBBLE_COLLIDE_RADIUS;
    auto near = [&](const Bubble& b) {
        const platform::Vec3 p = b.transform().localPosition();
        // This is a square test, not a circle: a point 0.9 radius away on both axes counts as met
        // although its distance is about 1.27 radii.
        return std::fabs(p.x - pos.x) < radius && std::fabs(p.y - pos.y) < radius;
    };
    for (Bubble* b : *onBoard) {
        if (b && b->IsAlive() && !b->markedToKill && b->linkedBubbles.size() <= 5 && near(*b))
            meetBubbleList.push_back(b);
    }
    // The sort is stable, so among bubbles of the same row the one latest in the board's list ends
    // up last and is returned: for rows 3, 5, 5 it is the second 5. The full list stays in
    // meetBubbleList until the next call.
    std::ranges::stable_sort(meetBubbleList, {}, [](const Bubble* b) { return b->_positionY; });
    if (meetBubbleList.empty()) return false;
    bubble = meetBubbleList.back();  // the topmost row
    return true;
}

// Compares cells, not objects, so a different bubble in the same cell can be the one removed.
// Bubbles without a cell all sit at (-1, -1) and therefore equal one another. Null entries are
// skipped, and later duplicates stay.
bool RemoveSameCell(Bubble::BubbleList& list, const Bubble& bubble) {
    const auto found = std::ranges::find_if(list, [&](const Bubble* b) { return b && *b == bubble; });
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}
