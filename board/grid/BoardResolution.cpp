// A shot on the board: its arrival, its seat in the landing cell, what it removes, and the drop of
// everything cut off from the top row.
#include "board/grid/BubbleBoard.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "board/BubbleId.h"
#include "board/GameLayout.h"
#include "board/GameSetting.h"
#include "board/GlobalData.h"
#include "board/IGamePlayCtr.h"
#include "board/bubble/Bubble.h"
#include "board/bubble/BubbleFactory.h"
#include "board/eliminate/EliminateAction.h"
#include "board/eliminate/EliminateActionManager.h"
#include "board/grid/GroupRules.h"
#include "board/kinds/BlockerBlackHoleBubble.h"
#include "board/kinds/CoverIceBubble.h"
#include "board/kinds/CoverWaterBubble.h"
#include "board/kinds/KindSupport.h"
#include "data/analytics/DotManager.h"
#include "framework/core/ListEx.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"

namespace {

using group_rules::kIceCover;
constexpr int kWaterCover = 10;
// Counts the shot too, so two matching bubbles besides it are enough. A member with collision
// elimination lets a smaller group through in UpdateNormalBubble.
constexpr int kMinGroup = 3;

bool Holds(const IBubbleBoard::BubbleList& list, const Bubble* b) {
    return ListEx::CustomContains(list, b);
}

// The shot's position on the board (the board is neither turned nor scaled).
platform::Vec2 BoardLocal(const BubbleBoard& board, platform::Vec3 world) {
    const platform::Vec3 local = board.transform().InverseTransformPoint(world);
    return {local.x, local.y};
}

// Water and ice spread by giving a plain bubble that cover kind, then the look of its colour under it.
void ChangeKindToCover(Bubble& b, int cover) {
    // Worked out before the kind is swapped: ID 3 under water gives 3 * 100 + 10 = 310.
    const int id = b.ID * 100 + cover;
    if (cover == kWaterCover) {
        BubbleFactory::ChangeBubble<CoverWaterBubble>(&b);
    } else {
        BubbleFactory::ChangeBubble<CoverIceBubble>(&b);
    }
    if (b.component) b.component->SetBubbleColor(id, false, GameLayout::Ins().BubbleLayout1, true);
}

// Where a cover tries to spread, in order: left, right, the lower diagonal in its own column, the
// other lower diagonal, then the upper diagonal on that other side.
std::array<BubbleSiteType, 5> SpreadOrder(int row) {
    using enum BubbleSiteType;
    if (IsOddRow(row)) return {Left, Right, LeftBottom, RightBottom, RightUp};
    return {Left, Right, RightBottom, LeftBottom, LeftUp};
}

// The walks' distance rule: n is measured from the root of the bubble it was reached from, or
// becomes its own root when that one has none.
void ReachFrom(const Bubble& from, Bubble& n) {
    if (const Bubble* root = from.rootDelay.Get()) {
        // The distance is taken from coordinates, not along the walk: with the root at (4, -6) and
        // n at (6, -9) the delay is 2 + 3 = 5.
        n.dieDelayCount =
            std::abs(root->_positionX - n._positionX) + std::abs(root->_positionY - n._positionY);
        n.rootDelay = from.rootDelay;
    } else {
        n.dieDelayCount = 0;
        n.rootDelay = &n;
    }
}

// The live board as the group rules see it: links are the bubbles' own.
struct BoardLinks {
    using Node = Bubble*;
    static std::size_t LinkCount(const Bubble* b) { return b->linkedBubbles.size(); }
    static Bubble* Link(const Bubble* b, std::size_t i) { return b->linkedBubbles[i]; }
    static bool Present(const Bubble* b) { return b != nullptr; }
};

// A group's walk: membership is the list mark `mark`, and a bubble reached keeps its distance rule.
struct GroupView : BoardLinks {
    // Holds what Bubble::MarkAll returned for the list being grown. Another MarkAll walk rewrites
    // listMark, so two views must not be used in turn over the same bubbles.
    unsigned mark = 0;
    static int ID(const Bubble* b) { return b->ID; }
    static int Special(const Bubble* b) { return b->special; }
    bool Marked(const Bubble* b) const { return b->listMark == mark; }
    void Reach(const Bubble* from, Bubble* n) const {
        ReachFrom(*from, *n);
        n->listMark = mark;
    }
    static void Unmark(Bubble* b) { b->listMark = 0; }
    // Reads the component unchecked; both Admits functions join only bubbles that have one.
    static bool KeepsSpreading(const Bubble* b) { return b->component->IsKeepSpreading(); }
    static bool PropRemovable(const Bubble* b) {
        return b->component && b->component->CheckCanEliminatedProp();
    }
};

// The shot's match: each kind judges the bubble it is reached from. A bubble without a kind cannot
// be asked: the walk ends with what it found.
struct MatchView : GroupView {
    static group_rules::Entry Admits(const Bubble* from, const Bubble* n) {
        if (!n->component) {
            platform::Log::Error(from->gameObject().name() + "::::::::::::::::::::");
            return group_rules::Entry::Abort;
        }
        return n->component->CheckCanEliminated(*from) ? group_rules::Entry::Join : group_rules::Entry::Skip;
    }
};

// A universal bubble's match of one colour.
struct ColourView : GroupView {
    int colour = 0;
    group_rules::Entry Admits(const Bubble* /*from*/, const Bubble* n) const {
        return n->component && n->component->CheckCanEliminatedColor(colour) ? group_rules::Entry::Join
                                                                             : group_rules::Entry::Skip;
    }
};

// The drop: held bubbles are the safe ones, each with its distance from the one holding it.
struct HoldView : BoardLinks {
    const IBubbleBoard::BubbleList& list;
    std::size_t Size() const { return list.size(); }
    Bubble* At(std::size_t k) const { return list[k]; }
    static bool IsTop(const Bubble* b) { return b->_positionY == 0; }
    static bool Held(const Bubble* b) { return b->isSafetyBubble; }
    static void Hold(Bubble* b) { b->isSafetyBubble = true; }
    static void HoldFrom(const Bubble* from, Bubble* n) {
        n->isSafetyBubble = true;
        ReachFrom(*from, *n);
    }
};

}  // namespace

// Looks for flying bubbles that have arrived: past the top edge or a side margin, a fire's first
// touch, or a finished move. An arrival that takes the bubble out of _flyingBubbles ends the scan,
// as the erase shifts the indexes; others wait for the next call.
void BubbleBoard::UpdateFlyingBubble() {
    IGamePlayCtr* play = IGamePlayCtr::Current();
    if (!play) return;
    const float top = transform().position().y;
    const float margin = GameSetting::Ins().FireBorderDestroy;
    // Indexed: a fire's touch resolves without leaving the list, so the scan goes on after it.
    for (std::size_t i = 0; i < play->_flyingBubbles.size(); ++i) {
        Bubble* b = play->_flyingBubbles[i];
        if (!b) continue;
        const platform::Vec3 at = b->transform().position();
        const bool fire = b->ID == GlobalData::PropFire;
        if (at.y >= top || at.x >= GlobalData::rightWall + margin || at.x <= GlobalData::leftWall - margin) {
            if (fire) {
                // Leaving re-arms the touch for the next fire, and needFireDestroy sends this one
                // down the full path in AddFlyingBubble.
                FireEliminateFinish = false;
                needFireDestroy = true;
            }
            AddFlyingBubble(b);
            return;
        }
        if (fire) {
            Bubble* met = nullptr;
            if (!FireEliminateFinish && b->MeetAnyBubble(BoardLocal(*this, at), *this, met)) {
                FireEliminateFinish = true;
                needFireDestroy = false;
                fireTouchTheBall = true;
                AddFlyingBubble(b);
            }
            continue;
        }
        if (b->isMoveOver) {
            AddFlyingBubble(b);
            return;
        }
    }
}

void BubbleBoard::AddFlyingBubble(Bubble* b) {
    if (!b) return;
    const bool fire = b->ID == GlobalData::PropFire;
    // A touching fire is resolved in place: it stays in _flyingBubbles, keeps its moving state and
    // takes no cell.
    if (fire && !needFireDestroy) {
        _lastFlyingBubble = b;
        UpdateProcessList();
        return;
    }
    IGamePlayCtr* play = IGamePlayCtr::Current();
    b->ClearTrail();
    if (play) {
        play->SetCurrentShootStatus(ShootStatus::FlyEnd);
        if (BubbleId::IsProp(b->ID)) play->ChangePropBall(0);
        std::erase(play->_flyingBubbles, b);
    }
    b->isMoving = false;
    platform::SceneObject& object = b->gameObject();
    object.SetTag("bubble");
    object.SetParent(&gameObject());
    // A fire has no landing cell. For other shots false means a black hole took the bubble, so it
    // must not join the list, and no match or combo is worked out for it.
    if (!fire && !SeatInLandingCell(*b, play)) return;
    if (std::ranges::any_of(b->linkedBubbles, [](const Bubble* n) {
            return n && n->component && n->component->Class() == BubbleKindClass::BlockerMetalBubble;
        }))
        kinds::PlaySound("rock_collision_04");
    b->SetCircleColliderEnable(true);
    // The shot joins the list and the cell lookup before its processing, since RemoveProcessList
    // takes it off the same list if it matched.
    getBubbleList()->push_back(b);
    cells_.Appended(*getBubbleList());
    _lastFlyingBubble = b;
    UpdateProcessList();
}

// Gives the shot its cell, links and resting position, or hands it to a black hole and returns
// false. The order matters: links come from the coordinates, and the hole test needs the links.
bool BubbleBoard::SeatInLandingCell(Bubble& b, IGamePlayCtr* play) {
    const platform::Vec2 cell = play ? play->flyEndCoordinate : platform::Vec2{};
    b._positionX = static_cast<int>(cell.x);
    b._positionY = static_cast<int>(cell.y);
    platform::SceneObject& object = b.gameObject();
    object.SetName(object.name() + "_" + std::to_string(b._positionX) + "_" + std::to_string(b._positionY) +
                   "_" + std::to_string(b.ID));
    SetBubbleLinks(b, false, false, nullptr);

    if (b.ID < BubbleId::FirstProp) {
        // Taken before the move to the landing position, so distances are from where the shot is
        // now. The strict test below keeps the first of equally near links, and a black hole that
        // is not the nearest link takes nothing.
        const platform::Vec3 own = b.transform().position();
        Bubble* nearest = nullptr;
        float best = 1000;
        for (Bubble* n : b.linkedBubbles) {
            if (!n) continue;
            const float d = platform::Vec3::Distance(n->transform().position(), own);
            if (d < best) {
                best = d;
                nearest = n;
            }
        }
        if (nearest && nearest->ID == BubbleId::BlackHole) {
            if (auto* hole = dynamic_cast<BlockerBlackHoleBubble*>(nearest->component.get()))
                hole->Absorb(&b);
            return false;
        }
    }

    const platform::Vec3 landing = play ? play->flyEndPos : b.transform().localPosition();
    b.transform().SetLocalPosition(landing);
    b.SetOrder(GameLayout::Ins().BubbleLayout1);
    // The bubble already stands at the landing point, so the tween serves as a 0.1 second wait
    // before the ghost is hidden. The Ref covers a bubble destroyed in that time.
    platform::Tween::LocalMove(b.transform(), landing, 0.1f).OnComplete([self = platform::Ref<Bubble>(&b)] {
        if (!self) return;
        self->SetOrder(GameLayout::Ins().BubbleLayout1);
        IGamePlayCtr* current = IGamePlayCtr::Current();
        if (Bubble* ghost = current ? current->_shootNullBubble.Get() : nullptr)
            ghost->gameObject().SetActive(false);
    });
    return true;
}

// Resolves _lastFlyingBubble in a fixed order: the branch fills _nextProcessList, its size settles
// the combo, and then either the triggered actions or RemoveProcessList carry out the removal.
void BubbleBoard::UpdateProcessList() {
    Bubble* shot = _lastFlyingBubble.Get();
    if (!shot) return;
    IGamePlayCtr* play = IGamePlayCtr::Current();
    EliminateActionManager& actions = EliminateActionManager::Instance();
    // Must come before the branches, because the specials trigger their actions on this manager.
    actions.StartEliminate(this);
    const int id = shot->ID;
    const bool fire = id == GlobalData::PropFire;
    const bool finishing = !fire || needFireDestroy;
    if (finishing && play) play->SetCurrentShootStatus(ShootStatus::ShootCompute);

    if (id <= 0 || id > 10) {
        isPropEliminate = true;
        UpdatePropsBubble(id);
    } else {
        isPropEliminate = false;
        UpdateNormalAndBenificBubbles(*shot);
    }

    // The combo: a prop counts only what it removes besides itself.
    const int n = static_cast<int>(_nextProcessList.size());
    // A fire settles its combo once: at the touch, where it is not in the list, or on leaving if
    // it touched nothing. In the second case the list holds at least the fire itself, so n = 1
    // gives 0 and breaks the combo.
    if (fire) {
        if (fireTouchTheBall) {
            if (!needFireDestroy) ShootCompleted(n > 0);
        } else if (needFireDestroy) {
            ShootCompleted(n - 1 > 0);
        }
    } else {
        // A prop that removed nothing has n = 1, and 1 - 1 = 0 counts as a miss; with three
        // bubbles besides itself, 4 - 1 = 3 is a hit.
        const int self = id >= BubbleId::FirstProp && n > 0 ? 1 : 0;
        ShootCompleted(n - self > 0);
    }

    if (actions.IsEniminate()) {
        actions.ExcuteAllEliminate();
    } else if (play) {
        RemoveProcessList(*shot, *play, finishing);
    }
    // Emptied here so the next shot starts with an empty list; the handle goes last because the
    // specials and ShootCompleted read the shot through it.
    _nextProcessList.clear();
    _lastFlyingBubble.Reset();
}

void BubbleBoard::RemoveProcessList(Bubble& shot, IGamePlayCtr& play, bool finishing) {
    // Bubbles with killNum above 0 stay on the board and out of the count. The loop below takes
    // off those at exactly 0.
    const auto taken =
        std::ranges::count_if(_nextProcessList, [](const Bubble* b) { return b && b->killNum <= 0; });
    play.ReportTaskPolyline(static_cast<int>(taken));
    for (Bubble* b : _nextProcessList) {
        if (!b || b->killNum != 0) continue;
        std::erase(*getBubbleList(), b);
        BubbleListChanged();
        b->DisconnectBubble(true);
        play.AddBubbleToKillList(b);
    }
    play.ExceteCoversDestroy(_nextProcessList);
    if (needShake) play.AddBubbleToShaking();
    // Stored by value: the list is emptied as soon as this method returns, while the callback may
    // run later. A shot that took nothing cuts nothing loose, so it needs no drop.
    const bool dropAfter = finishing && taken > 0;
    // Holds no handle, so a shot allocates nothing for it: it acts only while the controller's
    // board is still this one, which a destroyed board never is.
    play.ExecuteBubbleLists(&shot, [board = this, finishing, dropAfter] {
        IGamePlayCtr* current = IGamePlayCtr::Current();
        if (!current || current->_bubbleBoard.Get() != board) return;
        if (finishing) board->needFireDestroy = false;
        if (dropAfter) board->DropClear();
        // Read after DropClear, so the bubbles that have just fallen count towards the frozen and
        // bomb checks.
        const int dropped = static_cast<int>(current->DropList.size());
        GlobalData::CheckFrozen(dropped);
        GlobalData::CheckBomb(dropped);
    });
}

// Sorts the six neighbours into four groups of specials. With none present the colour match runs;
// otherwise the shot itself goes on the list and each group prepares its effect.
void BubbleBoard::UpdateNormalAndBenificBubbles(Bubble& shot) {
    needShake = true;
    dyeNeighbours_.clear();
    fishNeighbours_.clear();
    flashNeighbours_.clear();
    mirrorNeighbours_.clear();
    for (int site = 0; site < 6; ++site) {
        GridCell cell;
        Bubble* n = GetBubbleBySite(&shot, static_cast<BubbleSiteType>(site), cell);
        if (!n) continue;
        if (n->isDeyBubble()) {
            dyeNeighbours_.push_back(n);
        } else if (n->isAirFish()) {
            fishNeighbours_.push_back(n);
        } else if (n->isFlashBubble()) {
            flashNeighbours_.push_back(n);
        } else if (n->isMirrorBubble()) {
            mirrorNeighbours_.push_back(n);
        }
    }
    if (dyeNeighbours_.empty() && fishNeighbours_.empty() && flashNeighbours_.empty() &&
        mirrorNeighbours_.empty()) {
        UpdateNormalBubble(shot);
        return;
    }
    // A benefic neighbour acts instead of the colour match.
    shot.dieDelayCount = 0;
    shot.rootDelay = &shot;
    grid_detail::AddOnce(_nextProcessList, &shot);
    // The order decides needShake: a fish turns it off, and a flash or mirror handled after it
    // turns it on again.
    UpdateAirFish(fishNeighbours_);
    UpdateDeyBubbles(dyeNeighbours_);
    UpdateFlashBubbles(flashNeighbours_);
    UpdateMirrorBubbles(mirrorNeighbours_);
}

// Collects the shot's group, has SettleGroup go over it, and moves it to _nextProcessList if it is
// large enough. A group that falls short adds nothing to that list, which UpdateProcessList reads
// as a miss.
void BubbleBoard::UpdateNormalBubble(Bubble& shot) {
    _connectedList.clear();
    shot.dieDelayCount = 0;
    shot.rootDelay = &shot;
    shot.isFirstBubble = true;
    if (shot.isUniversalBubble()) {
        UpdateUniversalBubbleFilter(shot);
    } else {
        _connectedList.push_back(&shot);
        GetConnectedBubble(shot, _connectedList, -1);
    }

    bool collision = false;
    bool coin = false;
    planeMembers_.clear();
    mysteryMembers_.clear();
    GroupView group{{}, Bubble::MarkAll(_connectedList)};
    // One pass notes what the outcome needs. Planes and mystery bubbles are just remembered here,
    // as they may act only once the group is known to go.
    group_rules::SettleGroup(group, _connectedList, [&](Bubble* m) {
        if (m->component && m->component->IsCollisionElimination()) collision = true;
        if (BubbleId::IsGoldCoin(m->ID)) coin = true;
        if (m->IsPlaneBubble()) planeMembers_.push_back(m);
        if (m->isMysteryBubble()) mysteryMembers_.push_back(m);
    });

    if (static_cast<int>(_connectedList.size()) < kMinGroup && !collision) {
        kinds::PlaySound("bubble_nomatch_01");
    } else {
        SendRemoveEvent(static_cast<int>(_connectedList.size()));
        kinds::PlaySound("bubble_break_01");
        if (coin) kinds::PlaySound("sound_get_coin");
        const bool fresh = _nextProcessList.empty();  // the group holds each bubble once
        const unsigned taken = Bubble::MarkAll(_nextProcessList);
        for (Bubble* m : _connectedList) {
            if (!fresh && m->listMark == taken) continue;
            m->listMark = taken;
            _nextProcessList.push_back(m);
        }
        // Runs after the group has been added: _nextProcessList is the exclusion list, and without
        // the group in it a plane could aim at bubbles already going.
        for (Bubble* plane : planeMembers_) UpdatePlaneBubbles(BubbleList{plane}, _nextProcessList);
        for (Bubble* mystery : mysteryMembers_) UpdateMysteryBubbles(BubbleList{mystery});
    }
    shot.isFirstBubble = false;
    _connectedList.clear();
}

void BubbleBoard::SendRemoveEvent(int size) {
    // Kept between shots, so a shot makes no new list of values.
    static std::optional<DotManager::EventValues> values{{{"remove_type", 1}, {"remove_numb", 0}}};
    (*values)[1].second = size;
    DotManager::Instance().sendEvent("remove", DottingType::Tga, values);
}

// Tests each colour as its own group and joins those of three or more. If the list for colour 2
// holds four bubbles and the one for colour 5 two, just the first is taken. The shot goes in once,
// at the end; if no colour qualifies it stands alone.
void BubbleBoard::UpdateUniversalBubbleFilter(Bubble& shot) {
    for (int c = 1; c <= 6; ++c) {
        BubbleList& list = colourGroups_[static_cast<std::size_t>(c - 1)];
        list.clear();
        GetConnectedBubbleByColor(shot, list, c, -1);
    }
    // Must follow the six floods, because each of them writes listMark. The mark then keeps a
    // bubble found under two colours from joining twice.
    const unsigned group = Bubble::MarkAll(_connectedList);
    for (const BubbleList& list : colourGroups_) {
        if (static_cast<int>(list.size()) < kMinGroup) continue;
        for (Bubble* b : list) {
            if (b == &shot || b->listMark == group) continue;
            b->listMark = group;
            _connectedList.push_back(b);
        }
    }
    _connectedList.push_back(&shot);
}

bool BubbleBoard::GetConnectedBubble(Bubble& bubble, BubbleList& container, int times) {
    MatchView view{{{}, Bubble::MarkAll(container)}};
    return group_rules::Flood<group_rules::IceInWalk::Never>(view, &bubble, &bubble, container, times);
}

void BubbleBoard::GetConnectedBubbleByColor(Bubble& bubble, BubbleList& container, int color, int times) {
    ColourView view{{{}, Bubble::MarkAll(container)}, color};
    group_rules::Flood<group_rules::IceInWalk::Never>(view, &bubble, &bubble, container, times);
}

// A hit raises the combo. A miss shakes the shot's neighbours, resets the combo and lets water or
// ice spread.
void BubbleBoard::ShootCompleted(bool isEliminate) {
    IGamePlayCtr* play = IGamePlayCtr::Current();
    if (isEliminate) {
        if (play) play->SetComboCount(GlobalData::ComboCount + 1);
        return;
    }
    if (Bubble* shot = _lastFlyingBubble.Get()) {
        for (Bubble* n : shot->linkedBubbles) {
            if (!n) continue;
            n->hitBubble = shot;
            n->Shaking();
        }
    }
    if (play) play->SetComboCount(0);
    Proliferation();
}

// Spreads the newest covers by one step. beInfectedWave is the generation: with waves 1, 1 and 2,
// top is 2, just the last bubble spreads, and what it converts gets wave 3. Older waves get a turn
// in the fallback when the front is stuck.
void BubbleBoard::Proliferation() {
    const BubbleList* area = GetViewableAreaBubbles(11, false);
    if (!area) return;
    spreaders_.clear();
    for (Bubble* b : *area) {
        if (b->beInfectedWave <= 0 || b->killNum <= 0) continue;
        b->SpreadSuccess = false;
        spreaders_.push_back(b);
    }
    if (spreaders_.empty()) return;
    std::ranges::stable_sort(spreaders_, {}, [](const Bubble* b) { return b->beInfectedWave; });
    const int top = spreaders_.back()->beInfectedWave;

    newCovers_.clear();
    // Leaving out bubbles already chosen stops two spreaders from claiming the same target.
    auto plainFree = [this](const Bubble* b) { return b && b->IsNormalBubble() && !Holds(newCovers_, b); };
    const auto front = std::ranges::find(spreaders_, top, &Bubble::beInfectedWave);
    for (auto it = front; it != spreaders_.end(); ++it) {
        Bubble& b = **it;
        for (BubbleSiteType direction : SpreadOrder(b._positionY)) {
            const GridCell cell = NeighbourCell({b._positionX, b._positionY}, direction);
            Bubble* target = GetBubbleAtGrid(cell.x, cell.y);
            if (!plainFree(target)) continue;
            b.SpreadSuccess = true;
            newCovers_.push_back(target);
            break;
        }
    }
    spreadFinished_.clear();
    for (auto it = front; it != spreaders_.end(); ++it) {
        // A spreader with no free plain neighbour looks further through linked bubbles.
        // spreadFinished_ is shared by these searches, so ground walked by one is not walked again
        // by the next.
        if ((*it)->SpreadSuccess) continue;
        if (Bubble* found = GetConnectedSpreadBubble(**it, *area)) newCovers_.push_back(found);
    }
    // No spreader of the front could spread: the lowest wave with a plain neighbour in the area
    // converts exactly one.
    if (newCovers_.empty()) {
        for (Bubble* b : spreaders_) {
            const auto n = std::ranges::find_if(b->linkedBubbles, [area](const Bubble* l) {
                return l && l->IsNormalBubble() && Holds(*area, l);
            });
            if (n == b->linkedBubbles.end()) continue;
            newCovers_.push_back(*n);
            break;
        }
    }

    // One cover kind serves the whole step, read from a bubble of the highest wave. Converting
    // waits until all targets are chosen, so the search sees the board as it was.
    const bool water = spreaders_.back()->special == kWaterCover;
    const int cover = water ? kWaterCover : kIceCover;
    for (Bubble* b : newCovers_) {
        kinds::PlaySound(water ? "splash_01" : "ice");
        ChangeKindToCover(*b, cover);
        b->beInfectedWave = top + 1;
    }
}

// Looks for a plain neighbour first and otherwise moves on through the first open link, returning
// what that gives without trying the others. spreadFinished_ grows with each step, which ends the
// walk.
Bubble* BubbleBoard::GetConnectedSpreadBubble(Bubble& b, const BubbleList& area) {
    spreadFinished_.push_back(&b);
    if (!Holds(area, &b)) return nullptr;
    auto open = [&](const Bubble* n) {
        return n && !Holds(newCovers_, n) && Holds(area, n) && !Holds(spreadFinished_, n);
    };
    for (Bubble* n : b.linkedBubbles) {
        if (open(n) && n->IsNormalBubble()) return n;
    }
    for (Bubble* n : b.linkedBubbles) {
        if (open(n)) return GetConnectedSpreadBubble(*n, area);
    }
    return nullptr;
}

// Removes what no chain of links ties to row 0. HoldFromTop flags the tied bubbles, the rest are
// collected, and then the list is purged.
void BubbleBoard::DropClear() {
    BubbleList& list = *getBubbleList();
    // Depth first with an explicit stack, so a tall board cannot exhaust the call stack.
    HoldView hold{{}, list};
    group_rules::HoldFromTop(hold, dropWalk_);
    dropSet_.clear();
    for (Bubble* b : list) {
        if (b && !b->isSafetyBubble) dropSet_.push_back(b);
    }
    // Dropping and resetting share one pass, so dropSet_ must be filled before it. Survivors lose
    // the flag too; left set, it would hold them at the next drop even when cut loose.
    std::erase_if(list, [](Bubble* b) {
        if (!b) return false;
        const bool drops = !b->isSafetyBubble;
        b->isSafetyBubble = false;
        return drops;
    });
    BubbleListChanged();
    IGamePlayCtr* play = IGamePlayCtr::Current();
    for (Bubble* b : dropSet_) {
        b->DisconnectBubble(false);
        if (play) play->AddBubbleToDropList(b);
    }
    if (play) play->SetCurrentShootStatus(ShootStatus::ComputeEnd);
}

void BubbleBoard::CalculateBubbleEliminate(IEliminateAction* action) {
    if (action) action->UpdateProcess(nullptr);
}
