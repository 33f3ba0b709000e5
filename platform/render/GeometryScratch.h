#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Vec.h"
#include "platform/render/DrawList.h"

namespace platform {

// Room for one drawable's triangles while it builds them, kept between calls on the thread that
// draws, so a frame that builds what the last one did allocates nothing.
struct GeometryScratch {
    std::vector<Vec2> points;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

// The thread's scratch, emptied.
inline GeometryScratch& TakeGeometryScratch() {
    thread_local GeometryScratch scratch;
    scratch.points.clear();
    scratch.vertices.clear();
    scratch.indices.clear();
    return scratch;
}

}  // namespace platform
