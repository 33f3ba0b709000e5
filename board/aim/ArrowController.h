#pragma once

#include <span>
#include <vector>

#include "board/GridCell.h"
#include "board/aim/AimTrace.h"
#include "framework/core/SingletonGetMono.h"
#include "platform/core/Vec.h"
#include "platform/data/TemplateRef.h"
#include "platform/scene/Ref.h"

class Bubble;
class IBubbleBoard;

namespace platform {
class SceneObject;
class SpriteRenderer;
}  // namespace platform

// The aim line of a level: traces the bouncing shot path from the launcher, shows it as dotted
// segments tinted for the loaded bubble and places the ghost bubble in the landing cell. The path's
// corner points stay in arrowPath for the shot to fly along. A trace that meets nothing is invalid:
// the ghost is hidden and HasValidTrace() refuses the release until a trace meets the board.
class ArrowController : public SingletonGetMono<ArrowController> {
  public:
    // The templates of one segment and of one dot; a dot's child "Show" carries the pulse and, under it,
    // the dot's sprite ("Show/Sprite").
    platform::TemplateRef Parts{"Prefab/ArrowParts"};
    platform::TemplateRef part{"Prefab/ArrowPart"};
    // The shipped line's spacing: a dot every 0.15 units and 50 dots a segment, so every segment's dots
    // reach its bounce point or the landing on the whole board (the longest is about 7.4 units).
    int dotLength = 50;
    float dotDistance = 0.01f;
    int dotShow = 15;
    int mfoldIndex = 11;
    float mleftWall = GlobalData::LeftWall() - 0.1f;
    float mrightWall = GlobalData::RightWall() + 0.1f;
    std::vector<platform::Ref<platform::SceneObject>> arrowParts;
    std::vector<std::vector<platform::Ref<platform::SceneObject>>> allArrowParts;
    bool _displayingArrow = false;
    std::vector<platform::Vec2> arrowPath;
    int MeetLineID = 0;
    bool needUpdateArrowPosition = true;
    float angle = 90;
    bool isMeet = false;
    platform::SpriteRenderer* newArrow = nullptr;  // the arrow at the launcher, child "newArrow"

    // The board traced against and the ghost bubble (id -1, under the board) the trace places.
    void SetBoard(IBubbleBoard* board, Bubble* ghost);
    // Moves the line to `loadPos` (world) and makes its 11 segments of dotLength dots from the
    // templates; the arrow "newArrow" comes from its template when the line has none yet.
    void Init(platform::Vec3 loadPos);
    // Aims at once; a loaded fire prop `bubble` turns with the aim.
    void SetAngleBegan(float angle, Bubble* bubble = nullptr);
    // A finger move: the line turns at once to the angle cut to hundredths of a degree, and the traced
    // angle follows in GameSetting::AccurateLineSight seconds, turning `bubble` with it. Each call
    // starts its own tween; a trace uses the angle of its moment.
    void SetAngle(float angle, Bubble* bubble = nullptr);
    // Traces the path for the loaded id: the fire prop (1004) gets its straight path, with the board's
    // preview of what it burns; every other id the bouncing trace.
    void UpdateArrow(int id);
    // The dot sprite and tint of the loaded id.
    void UpdateDotColor(int id);
    bool HasValidTrace() const { return validTrace_; }

  private:
    void ShowTrace(const AimTraceResult& result);
    void UpdateFirePath();
    AimSettings Settings() const;
    void SetNullPos(GridCell cell);
    void HideGhost();
    // Places a segment's dots at the traced points (world), shown or hidden; the rest stay hidden.
    static void PlaceDots(const platform::SceneObject& segment,
                          const std::vector<platform::Ref<platform::SceneObject>>& dots,
                          std::span<const AimDot> placed);

    platform::Ref<IBubbleBoard> board_;
    platform::Ref<Bubble> ghost_;
    bool validTrace_ = false;
    // The ghost, cell and id the ghost's name was last built for.
    struct GhostName {
        platform::Ref<Bubble> ghost;
        GridCell cell = kNoCell;
        int id = 0;
        bool operator==(const GhostName& other) const {
            return ghost.Get() == other.ghost.Get() && ghost && cell == other.cell && id == other.id;
        }
    };
    GhostName ghostName_;
};
