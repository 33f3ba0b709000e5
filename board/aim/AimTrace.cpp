/*
 * Traces aim lines by stepping along them at a fixed spacing and testing each point, rather than
 * solving for intersections. TraceAim lays out one segment at a time and Probe walks it,
 * collecting dots until a bubble or the ceiling stops the path; a segment without a hit passes its
 * end on as the next start. The caller supplies the hit test, which AimHitIndex answers from
 * bubbles sorted by height. TraceFire places dots along one unbroken line and tests nothing.
 */
#include "board/aim/AimTrace.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/grid/GridModel.h"

namespace {

constexpr float kReach = GlobalData::BUBBLE_COLLIDE_RADIUS;
constexpr float kLowestProbe = GlobalData::moveLowestLimit;  // -0.57

bool Near(platform::Vec2 a, platform::Vec2 b) {
    return std::fabs(a.x - b.x) < kReach && std::fabs(a.y - b.y) < kReach;
}

float Length(platform::Vec2 a, platform::Vec2 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Probes one segment; true when a probe met the board (its point ends the path).
bool Probe(AimSegment& segment, bool isLeft, float cosA, float sinA, bool straight, float boardY,
           const AimHitTest& meet, const AimSettings& settings, AimTraceResult& result) {
    // The end point itself is left out, as the next segment begins there: at a spacing of 0.01, a
    // length of 4.63 gives 463 probes, the last at 4.62.
    const int count = RoundHalfEven(Length(segment.start, segment.end) / settings.dotDistance);
    for (int i = 0; i < count; ++i) {
        const float d = settings.dotDistance * static_cast<float>(i);
        const platform::Vec2 p = straight ? platform::Vec2{0, segment.start.y + d}
                                          : platform::Vec2{segment.start.x + (isLeft ? -cosA : cosA) * d,
                                                           segment.start.y + sinA * d};
        const std::optional<int> bubble = meet(p);
        const bool isMeet = bubble || p.y > boardY;
        // Only the dots are capped, not the probing: with the defaults they fall on probes 0, 15
        // and so on up to 360, while later probes still look for a hit.
        if (i % settings.dotShow == 0 && i / settings.dotShow < settings.dotLength) {
            if (i == 0) {
                segment.dots.push_back({segment.start, true});
                result.path.push_back(p);
            } else {
                const bool beyond = !straight && (isLeft ? p.x < segment.end.x : p.x > segment.end.x);
                segment.dots.push_back({p, !beyond});
            }
        }
        if (isMeet) {
            result.path.push_back(p);
            result.valid = true;
            result.contact = p;
            result.hit = bubble;
            return true;
        }
    }
    return false;
}

// Mirrors a leftward aim to the right, so 120 degrees becomes 60 and the tangent stays positive;
// callers restore the direction through a sign.
float FoldedRadians(float angle) {
    const float folded = angle > 90 ? 180 - angle : angle;
    return folded * std::numbers::pi_v<float> / 180;
}

// The tangent has no finite value at 90 degrees, so both traces branch on this before using it.
bool IsStraightUp(float angle) {
    return std::fabs(angle - 90) < 0.001f;
}

}  // namespace

std::optional<int> MeetBubbleByScan(std::span<const AimBubble> sorted, platform::Vec2 p) {
    if (p.y < kLowestProbe) return std::nullopt;
    for (int i = static_cast<int>(sorted.size()) - 1; i >= 0; --i) {
        if (sorted[i].linkCount <= 5 && Near(sorted[i].position, p)) return i;
    }
    return std::nullopt;
}

AimHitIndex::AimHitIndex(std::span<const AimBubble> sorted) {
    byHeight_.reserve(sorted.size());
    for (int i = 0; i < static_cast<int>(sorted.size()); ++i) {
        // The index is stored because sorting by height loses the list order, and callers look the
        // bubble up by it.
        if (sorted[i].linkCount <= 5) byHeight_.push_back({sorted[i].position.y, sorted[i].position.x, i});
    }
    std::ranges::sort(byHeight_, {}, &Entry::y);
}

std::optional<int> AimHitIndex::Meet(platform::Vec2 p) const {
    if (p.y < kLowestProbe) return std::nullopt;
    auto it = std::ranges::lower_bound(byHeight_, p.y - kReach, {}, &Entry::y);
    std::optional<int> best;
    for (; it != byHeight_.end() && it->y < p.y + kReach; ++it) {
        // Several bubbles can be in reach, so the walk continues and keeps the highest rank, which
        // the backward scan would find first. Height is tested again because lower_bound also
        // admits a bubble exactly kReach below.
        if (std::fabs(it->y - p.y) < kReach && std::fabs(it->x - p.x) < kReach && (!best || it->rank > *best))
            best = it->rank;
    }
    return best;
}

AimTraceResult TraceAim(float angle, platform::Vec2 start, float boardY, const AimHitTest& meet,
                        const AimSettings& settings) {
    AimTraceResult result;
    const float radians = FoldedRadians(angle);
    const float cosA = std::cos(radians);
    const float sinA = std::sin(radians);
    // The line is traced again on every aim move: each list is taken at its full size once, not grown.
    const size_t dotsPerSegment = static_cast<size_t>(std::max(settings.dotLength, 0));
    result.path.reserve(static_cast<size_t>(std::max(settings.segments, 1)) + 1);
    result.segments.reserve(static_cast<size_t>(std::max(settings.segments, 1)));
    const auto newSegment = [&](platform::Vec2 from, platform::Vec2 to) -> AimSegment& {
        AimSegment& segment = result.segments.emplace_back(AimSegment{from, to, {}});
        segment.dots.reserve(dotsPerSegment);
        return segment;
    };

    if (IsStraightUp(angle)) {
        // Ending 0.1 above the top lets the probes pass boardY, so the ceiling can be reported.
        AimSegment& segment = newSegment(start, {0, boardY + 0.1f});
        Probe(segment, false, 0, 1, true, boardY, meet, settings, result);
        return result;
    }
    bool isLeft = angle > 90;
    const float span = std::fabs(settings.leftWall) + std::fabs(settings.rightWall);
    for (int k = 0; k < settings.segments; ++k) {
        const float wall = isLeft ? settings.leftWall : settings.rightWall;
        // The first segment runs from x = 0 to a wall, later ones cross the full span. At 120
        // degrees the default walls give rises of about 4.01 (2.315 x 1.732), then 7.95 (4.59 x
        // 1.732).
        const float rise = std::tan(radians) * (k == 0 ? std::fabs(wall) : span);
        AimSegment& segment = newSegment(start, {wall, start.y + rise});
        if (Probe(segment, isLeft, cosA, sinA, false, boardY, meet, settings, result)) {
            result.meetLine = k;
            return result;
        }
        isLeft = !isLeft;
        start = segment.end;
    }
    return result;
}

FireTraceResult TraceFire(float angle, platform::Vec2 start, float boardY, const AimSettings& settings) {
    FireTraceResult result;
    const bool straight = IsStraightUp(angle);
    const float radians = FoldedRadians(angle);
    const float dir = angle > 90 ? -1.0f : 1.0f;
    const float diameter = GlobalData::Bubble_Diameter;
    const float top = boardY + diameter;
    result.end = straight ? platform::Vec2{0, top} : platform::Vec2{dir * top / std::tan(radians), top};
    if (!straight) {
        const float leftEnd = settings.leftWall - diameter;
        const float rightEnd = settings.rightWall + diameter;
        if (result.end.x < leftEnd || result.end.x > rightEnd) {
            result.end.x = result.end.x < leftEnd ? leftEnd : rightEnd;
            result.end.y = std::tan(radians) * std::fabs(result.end.x);
        }
    }
    const int count = RoundHalfEven(Length(start, result.end) / settings.dotDistance);
    for (int i = 0; i < count; ++i) {
        // ArrowController gives the last dot to GetFireList, so these limits also set how far that
        // reaches: 3.6 units by default.
        if (i % settings.dotShow != 0 || i / settings.dotShow >= settings.dotLength) continue;
        const float d = settings.dotDistance * static_cast<float>(i);
        const platform::Vec2 p =
            straight ? platform::Vec2{0, start.y + d}
                     : platform::Vec2{start.x + std::cos(radians) * dir * d, start.y + std::sin(radians) * d};
        if (i == 0) {
            result.dots.push_back({start, true});
            result.path.push_back(p);
        } else {
            result.dots.push_back({p, true});
        }
    }
    // With a single dot the launch point is entered twice; with none, the path holds only the end.
    if (!result.dots.empty()) result.path.push_back(result.dots.back().position);
    result.path.push_back(result.end);
    return result;
}
