#include "platform/ui/UiRaycast.h"

#include <algorithm>

#include "platform/render/DrawContext.h"
#include "platform/render/SceneWalk.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

std::vector<Graphic*> RaycastGraphics(Scene& scene, Vec2 screen, const ScreenView& view) {
    DrawContext context(DrawPass::Pick, view, 1, FixedMetrics::Instance());
    WalkScene(scene, context);
    std::vector<PickTarget>& picks = context.picks();
    std::stable_sort(picks.begin(), picks.end(), [](const PickTarget& a, const PickTarget& b) {
        if (a.key.layer != b.key.layer) return a.key.layer > b.key.layer;
        if (a.key.order != b.key.order) return a.key.order > b.key.order;
        return a.key.sequence > b.key.sequence;
    });
    std::vector<Graphic*> hits;
    for (const PickTarget& pick : picks) {
        auto* graphic = static_cast<Graphic*>(pick.target);
        if (pick.clipped && !pick.clip.Contains(screen)) continue;
        const RectTransform* rect = graphic->rectTransform();
        if (rect && rect->ContainsScreenPoint(screen, view)) hits.push_back(graphic);
    }
    return hits;
}

}  // namespace platform
