#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "board/GlobalData.h"
#include "platform/core/Vec.h"

// The aim line's shot path apart from the scene: straight lines from the launcher bouncing between
// two vertical lines near the walls until a probe meets a bubble or passes the top of the board.
// Angles are degrees counter-clockwise from +x (90 straight up); positions are world coordinates.

struct AimSettings {
    int dotLength = 25;         // dots per segment
    float dotDistance = 0.01f;  // probe spacing
    int dotShow = 15;           // a dot at every dotShow-th probe
    int segments = 11;
    float leftWall = GlobalData::LeftWall() - 0.1f;    // -2.315
    float rightWall = GlobalData::RightWall() + 0.1f;  // 2.275
};

// A board bubble as the hit test sees it; the list handed to the trace is sorted lowest rows first.
struct AimBubble {
    platform::Vec2 position;  // world
    int linkCount = 0;
};

// Index into the sorted list of the bubble a probe at p meets, if any: scanned from the end (top rows
// first), the first with at most 5 links within BUBBLE_COLLIDE_RADIUS of p in x and in y. Probes below
// -0.57 meet nothing.
std::optional<int> MeetBubbleByScan(std::span<const AimBubble> sorted, platform::Vec2 p);

// The same answers as the scan, from the bubbles ordered by height: a probe looks only at those within
// reach of its y. Built once per trace.
class AimHitIndex {
  public:
    explicit AimHitIndex(std::span<const AimBubble> sorted);
    std::optional<int> Meet(platform::Vec2 p) const;

  private:
    struct Entry {
        float y;
        float x;
        int rank;  // position in the sorted list; the highest within reach wins
    };
    std::vector<Entry> byHeight_;
};

struct AimDot {
    platform::Vec2 position;  // dot 0 stands at its segment's start
    bool shown = true;        // false beyond the bounce line
};

struct AimSegment {
    platform::Vec2 start;
    platform::Vec2 end;        // on the bounce line (the top of the board for the straight path)
    std::vector<AimDot> dots;  // the dots the probing reached, in order; the rest stay hidden
};

struct AimTraceResult {
    // The launcher point, each bounce point, the hit point.
    std::vector<platform::Vec2> path;
    std::vector<AimSegment> segments;  // the segments traced, in order
    // Set when the path met a bubble or the top of the board: where, and the bubble (none: ceiling).
    bool valid = false;
    platform::Vec2 contact;
    std::optional<int> hit;
    // The segment in which a bouncing trace met the board; none for the straight path and for a trace
    // that met nothing.
    std::optional<int> meetLine;
};

using AimHitTest = std::function<std::optional<int>(platform::Vec2)>;

// Traces from `start` at `angle` (strictly between 0 and 180) against a board whose top is at world y
// `boardY`. `meet` answers which bubble a probe meets.
AimTraceResult TraceAim(float angle, platform::Vec2 start, float boardY, const AimHitTest& meet,
                        const AimSettings& settings = {});

// The fire prop's straight path: no hit test, no bounce. It ends one diameter above the top of the
// board, or one diameter beyond a bounce line when the aim is flat enough to reach it first (the
// height then tan(a') x that x). The path is the first dot, the last placed dot and the end.
struct FireTraceResult {
    std::vector<platform::Vec2> path;
    std::vector<AimDot> dots;  // the dots placed, in order
    platform::Vec2 end;
};
FireTraceResult TraceFire(float angle, platform::Vec2 start, float boardY, const AimSettings& settings = {});
