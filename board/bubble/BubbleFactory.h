#pragma once

#include <concepts>
#include <memory>

#include "board/bubble/BubbleKindClass.h"
#include "platform/core/Vec.h"

class Bubble;
class BubbleComponent;

namespace platform {
class SceneObject;
}

// Makes the pooled bubbles (pool "Bubble") and gives each the kind its id selects. An id that selects
// no kind leaves the bubble without one and is reported as "no kind"; callers skip such a bubble
// rather than colour it. Main thread only.
class BubbleFactory {
  public:
    BubbleFactory() = delete;

    static constexpr int kBubbleLayer = 8;  // the engine layer "Bubble"

    // A bubble from the pool, or a new copy of the holder template; pos is local under parent,
    // rotation the local Euler angles. Null only when there is no holder template (logged).
    static Bubble* CreateBubble(int id, platform::SceneObject* parent, platform::Vec3 pos,
                                platform::Vec3 rotation, float scale = 1, int cover = 0);
    // Gives the bubble the kind of the id; false (and no kind) for an id that selects none.
    static bool SetComponent(Bubble& bubble, int id);
    // Turns a live bubble into another id and colours it. Refused for a bubble being popped and for
    // an id that selects no kind, which leave the bubble as it was. A layer of -1 is BubbleLayout1.
    static void ChangeBubble(Bubble* bubble, int id, int layer = -1, bool isLaunching = false);
    // Gives a live bubble a new kind object of class T, owned by it; the bubble keeps its cell, id and
    // look until the caller colours it through the new kind.
    template <std::derived_from<BubbleComponent> T>
    static void ChangeBubble(Bubble* bubble) {
        InstallKind(bubble, std::make_unique<T>());
    }

    // A new kind object of the class; none for a class not built yet.
    static std::unique_ptr<BubbleComponent> MakeKind(BubbleKindClass kind);

  private:
    static void InstallKind(Bubble* bubble, std::unique_ptr<BubbleComponent> kind);
};
