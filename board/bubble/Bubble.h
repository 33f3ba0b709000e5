#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "board/EffectDef.h"
#include "board/EliminateType.h"
#include "board/GridCell.h"
#include "board/bubble/BubbleBuffer.h"
#include "board/kinds/BubbleAnimationComponent.h"
#include "board/kinds/BubbleComponent.h"
#include "framework/core/IMsgSender.h"
#include "platform/core/Vec.h"
#include "platform/render/Sprite.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class BubbleBoard;
class IBubbleBoard;
class ProbeObstacles;

namespace platform {
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
class SceneObject;
class SpriteRenderer;
class Transform;
}  // namespace platform

// Where a pooled effect hangs on a bubble, one effect per place.
enum class BubbleEffectPlace { Cover = 0, Infected = 1, ruin = 2, End = 3 };

// One bubble of a level on its pooled holder object: on the board, on the launcher, in flight,
// popping or falling, or the aiming ghost. It carries the id and covers, its cell and links, its kind
// and the kind's animation object, its pending buffer states, its visual children and the pooled
// effects on it. Two bubbles are equal when their cells are equal. Main thread only.
class Bubble : public platform::Component, public IMsgSender {
  public:
    using BubbleList = std::vector<Bubble*>;

    int ID = -1;
    int special = -1;  // first cover code (0 none); set by the kinds
    int cover2 = 0;    // second cover code of the level file
    int blind = -1;    // colour whose sprite the body shows; -1 shows none of the colour sprites
    int _positionX = -1;
    int _positionY = -1;
    int dieDelayCount = 0;
    int killNum = 0;  // hits the covers or the blocker still take
    bool markedToKill = false;
    bool isFirstBubble = false;
    int beInfectedWave = 0;
    platform::Ref<platform::SceneObject> showingPart;
    bool isSafe = true;
    platform::Ref<platform::SceneObject> CoversBubble;
    platform::Ref<platform::SceneObject> CoversBubble2;
    platform::Ref<platform::SceneObject> EmojiCover;
    platform::Ref<Bubble> hitBubble;
    platform::Ref<platform::SceneObject> Broken;
    platform::Ref<platform::SceneObject> TrailObj;
    BubbleList linkedBubbles;
    BubbleList killLinkedBubbles;
    bool IsParticipateWait = true;
    std::unique_ptr<BubbleComponent> component;
    platform::Ref<Bubble> rootDelay;
    platform::Ref<Bubble> rootStrategy;
    platform::Ref<platform::SceneObject> highLight;
    bool SpreadSuccess = false;
    bool isDropIng = false;
    bool isDrop = false;
    platform::Vec2 bottomPivotPos{};
    bool isMoving = false;
    bool isMoveOver = false;
    bool isFireDestroy = false;
    float tempAddSpeed = 0;
    platform::Ref<platform::SceneObject> deyMaskEff;
    bool isSafetyBubble = false;
    platform::Vec3 targetWayPoint{};
    int currentWayPoint = 0;
    std::vector<platform::Vec2> arrowPath;
    platform::Transform* mCatchTransform = nullptr;
    std::unique_ptr<BubbleAnimationComponent> animationCom;
    std::map<BubbleEffectPlace, platform::Ref<platform::SceneObject>> effDic;
    std::unique_ptr<BubbleBuffer> buffer;
    std::function<void()> killFinishAction;
    bool isKilling = false;
    int bubbleOrder = 0;
    float durationMove = 0;
    BubbleList meetBubbleList;
    float Increase = 0;
    // Marks of the board's walks, so a walk asks "reached yet?" and "in this list?" without a scan:
    // each walk or list takes a fresh NewWalkMark() and stamps the bubbles it holds.
    unsigned walkMark = 0;
    unsigned listMark = 0;
    int walkRing = 0;  // a ring walk's distance, valid where walkMark holds that walk's mark
    static unsigned NewWalkMark();
    // A fresh mark stamped as the list mark of every bubble of `list`: membership is one comparison.
    static unsigned MarkAll(const BubbleList& list);

    // Same cell; a bubble is never equal to no bubble.
    bool operator==(const Bubble& other) const {
        return _positionX == other._positionX && _positionY == other._positionY;
    }
    GridCell Cell() const { return {_positionX, _positionY}; }

    // Each use of the pooled holder is a new generation. A delayed step made for one use does
    // nothing once the bubble was recycled, so it never touches the unrelated bubble it became.
    unsigned Generation() const { return generation_; }
    std::function<void()> ForThisUse(std::function<void()> action);

    platform::SceneObject* ShowingPart();
    // Also shows the highlight sprite that fits the body: shown or hidden.
    platform::SceneObject* HighLight();
    bool IsMoving() const { return isMoving; }
    bool IsKilling() const { return isKilling; }
    bool IsSafe() const { return isSafe; }
    platform::Collider2D* Collider2D() const;
    platform::Rigidbody2D* Rigidbody2D() const;
    platform::CircleCollider2D* CircleCollider() const;

    bool IsNormalBubble() const { return ID >= 1 && ID <= 6 && special == 0 && cover2 == 0; }
    bool isUniversalBubble() const { return ID == 7; }
    bool isDeyBubble() const { return ID >= 31 && ID <= 36; }
    bool isAirFish() const { return ID == 37; }
    bool isChangeBubble() const { return ID == 38; }
    bool isFlashBubble() const { return ID == 39; }
    bool isMirrorBubble() const { return ID == 40; }
    bool isMachineBubble() const { return ID == 41; }
    bool IsPlaneBubble() const { return special == 12; }
    bool isMysteryBubble() const { return special == 13; }
    bool IsSpiderBubble() const { return special == 14; }
    bool IsPossessionType() const { return special > 11; }
    // Columns from the right end of the row.
    int GetOutX() const;

    // The kind's look, applied by the kinds once they set ID, special, blind and killNum; refused
    // while the bubble pops.
    void SetBubbleColor(platform::SpritePtr sprite, bool animateTouch = false, int orderLayer = 0,
                        bool isInit = true);
    // The colour sprites again for the current sprite set (the colour-blind switch changed).
    void SetBlind();
    void ChangeBubbleShowPart(platform::SpritePtr sprite);
    // Body, first and second cover at order, order + 1 and order + 2.
    void SetOrder(int order);
    void SetCoverEffect(EffectDef effect);
    void BeInfected();
    void RecyclingInfected() { ClearEffect(BubbleEffectPlace::Infected); }
    // A chain layer's unlock effect (eff 1 single, else double) on the first (loyout 1) or second
    // cover, back in its pool after 1 s.
    void Unlock(int eff, int loyout);
    // Returns the effect already at the place to its pool first.
    void AddEffect(BubbleEffectPlace place, platform::SceneObject* effect);
    void ClearEffect(BubbleEffectPlace place);
    void SetHightLightActive(bool isActive);
    // The aiming ghost's faint picture of the shot that would land in its cell; none hides it.
    void ShowGhostOf(const Bubble* shot);
    void SetCircleColliderEnable(bool enable);
    void ClearTrail();
    void RemoveTrailObj() { ClearTrail(); }

    void ResetBubbleProperties();
    // Recycles the bubble into the pool "Bubble".
    void Destroy();
    void ImmediteKill();
    void BeforeDestory();
    void RecyclingEffect();
    // Leaves the link lists of the neighbours that hold this very object; its own list stays.
    void DisconnectBubble(bool isKilled = false);

    // Flight, pops, falls and shakes. The routines run on the caller's own object (the level
    // controller, the board or an elimination action), which starts them.
    // Starts the flight of a launcher bubble along the aim line's path.
    void ShootBubble();
    // One flight step; the level controller calls it once per frame for each flying bubble.
    void UpdateMove();
    // Pops the bubble after its delay for `offset`; `callback` gets the bubble when the pop shows.
    platform::Routine Kill(float offset, EliminateType eliminateType, std::function<void(Bubble*)> callback);
    float GetKillDelayTime(float offset) const;
    // Wait, then strip one cover layer through the kind.
    platform::Routine SycCoverProcess(float offset, bool delay = true);
    platform::Routine SycFishCoverProcess(float offset);
    // The fall of a bubble cut off from the top row.
    platform::Routine drop(float wait = 0);
    // The fall step, once per frame while isDrop: below bottomPivotPos the bubble is recycled.
    void DropAccelerate();
    // The victory fling of a shot left over.
    platform::Routine shootUp(float point = 0);
    // The short shake of a neighbour of a popped bubble (hitBubble).
    void Shaking();
    // Position tweens; both stop every routine running on the bubble first.
    void moveTo(platform::Vec3 destination, float duration, platform::Vec3 manipulate = {});
    void MoveAndScsle(platform::Vec3 destination, float scale, float duration, platform::Vec3 manipulate = {},
                      std::function<void()> callback = {});
    // The routines behind them, on world position and local scale.
    platform::Routine tweenTo(platform::Vec3 destination, float duration, platform::Vec3 manipulate);
    platform::Routine scaleTo(float scale, float duration, std::function<void()> callback);
    // Moves a spider-covered bubble into the cell pos of the board; the spider's drop ability crawls
    // there and runs callback at the end.
    void SpiderDrop(BubbleBoard& board, Bubble* target, platform::Vec2 pos, platform::Vec2 handlePos,
                    std::function<void()> callback);
    // A popped or fallen gold blocker reports its coins in a running gold level.
    void UpdateGoldLevel();
    // The pop's look: the animation's destroy, then the kill effect (BrokenKill for a plane strike).
    void PlayEffect(EliminateType eliminateType);
    // The kill effect and sound of the id and the shot type.
    void PlayKillEffect();
    void PlayKillEffect(EffectDef effect);

    // Whether a shot can reach the bubble: some free cell below it has a clear line of approach, one
    // whose points meet no bubble (MeetAnyBubble) and stay below the board's top (CheckPos).
    bool IsCheckBox(IBubbleBoard& board);
    // The same for many bubbles of one unchanged board, its obstacles gathered once.
    static ProbeObstacles ObstaclesOf(IBubbleBoard& board);
    bool IsCheckBox(const ProbeObstacles& obstacles) const;
    bool CheckPos(platform::Vec2 pos, IBubbleBoard& board);
    bool MeetAnyBubble(platform::Vec2 pos, IBubbleBoard& board, Bubble*& bubble);

  protected:
    void Start() override;
    void Update() override;

  private:
    platform::SpriteRenderer* Renderer(const platform::Ref<platform::SceneObject>& object) const;
    platform::SceneObject* Child(std::string_view path) const;
    void FindChildren();
    // An instance of the effect from its pool under parent at local position 0; none without one.
    platform::SceneObject* TakeEffect(EffectDef effect, platform::SceneObject* parent) const;
    static void FreeEffect(platform::SceneObject* effect);

    // Whether a routine started for use `use` may go on: the bubble lives and is still that use.
    static bool SameUse(const platform::Ref<Bubble>& self, unsigned use) {
        return self && self->generation_ == use;
    }

    unsigned generation_ = 0;
};

// Removes the first bubble of the same cell as `bubble`; false when none is there.
bool RemoveSameCell(Bubble::BubbleList& list, const Bubble& bubble);
