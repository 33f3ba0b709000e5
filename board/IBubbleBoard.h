#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "board/BubbleSiteType.h"
#include "board/GridCell.h"
#include "platform/core/Vec.h"
#include "platform/scene/Component.h"

class Bubble;
class MapData;

namespace platform {
class SceneObject;
}

// The board as everything outside it sees it. The level controller keeps its board as this, beside
// a typed handle of the grid board for the grid's own operations (BoardRef); the aim line, the in-level
// panel, the colour strategies and the reachability scanner reach it through the controller. Every operation
// has a neutral default, so the base alone is a valid, empty board; the one concrete board derives from it.
// Main thread only.
class IBubbleBoard : public platform::Component {
  public:
    using BubbleList = std::vector<Bubble*>;
    using ColorCallback = std::function<void(int colorId)>;
    using DirectionCallback = std::function<void(int direction)>;

    IBubbleBoard() = default;

    // Every bubble standing on the grid, in creation order; the concrete board creates it.
    std::optional<BubbleList> _bubbleList;
    // Multiplier of the board's slide into view at level start.
    float _LoadUpAddSpeed = 1;
    // The active machine bubbles; the first one captures flying bubbles.
    BubbleList machineBubbleList;
    // What the reachability scanner last found reachable from the shooter.
    BubbleList AllVisualBubble;
    // The shot being resolved is a prop shot.
    bool isPropEliminate = false;
    // y (0 or negative) of the lowest row holding a bubble.
    int lowestBubbleY = 0;

    // The operations in slot order; the defaults are those of an empty board.
    virtual bool isDoneLoading() { return false; }
    virtual MapData* getMapData() { return nullptr; }
    // The board's own list, not a copy; callers iterate it without changing it.
    virtual BubbleList* getBubbleList() { return nullptr; }
    virtual void SetPropConnect() {}
    virtual void InitBubbleBoard(platform::SceneObject* /*propParent*/) {}
    virtual void increaseBubbleType() {}
    virtual int GetRandomColor() { return 0; }
    // Hands the next shooter colour to the callback exactly once, possibly in a later frame, always
    // on the main thread; the level controller waits for it. The default answers at once with the
    // colour of GetRandomColor().
    virtual void GetRandomColor(bool isForce, ColorCallback callback);
    virtual void DropEveryThing() {}
    virtual void GetArrowHigh(Bubble* /*ghost*/) {}
    virtual std::optional<BubbleList> GetFireList(platform::Vec3 /*start*/, platform::Vec3 /*end*/) {
        return std::nullopt;
    }
    virtual void SetHighFalse() {}
    virtual std::optional<BubbleList> GetGuideList() { return BubbleList{}; }
    virtual platform::Vec3 FindNearestAvailableGrid(platform::Vec3 /*point*/) { return {}; }
    // The landing cell {x, y} of a shot touching `touched` (none: the ceiling) at `contact`. Always two
    // elements, since the aim line reads both unchecked; the default is kNoCell.
    virtual std::array<int, 2> CheckPos(platform::Vec3 contact, Bubble* touched);
    // The bubble in the neighbour cell of `bubble` (of cell (x, y)) in `direction`, writing that cell
    // into `cell`; the default finds none and leaves `cell` alone.
    virtual Bubble* GetBubbleBySite(Bubble* /*bubble*/, BubbleSiteType /*direction*/, GridCell& /*cell*/) {
        return nullptr;
    }
    virtual Bubble* GetBubbleBySite(int /*x*/, int /*y*/, BubbleSiteType /*direction*/, GridCell& /*cell*/) {
        return nullptr;
    }
    // Hands the puffer fish's direction (1 = left) to the callback.
    virtual void GetAirDumFishDirection(Bubble* /*fish*/, DirectionCallback /*callback*/) {}
    virtual Bubble* GetActiveMachineBubble() { return nullptr; }
    // Stops the board's own routines; its bubbles stay.
    virtual void Destroy() {}
    // The bubbles of the lowest `rows` rows.
    virtual std::optional<BubbleList> GetAllScreenBubbles(int /*rows*/) { return std::nullopt; }

    // The props that act on the board's movement: the frozen prop holds the timed descent, calling
    // onEnd when the hold is over; the clock lifts the board.
    virtual void IceSkill(std::function<void()> /*onEnd*/) {}
    virtual void ClockSkill() {}

  protected:
    IBubbleBoard(const IBubbleBoard&) = default;
};
