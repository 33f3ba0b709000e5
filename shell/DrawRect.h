#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vec.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class SceneObject;
}

// One rectangle to outline, from corner to corner, in screen pixels (origin bottom left).
struct RectToDrawInfo {
    platform::Vec2 start;
    platform::Vec2 end;
    bool operator==(const RectToDrawInfo&) const = default;
};

// A developer's tool that nothing in the game uses: it draws each of its rectangles over everything,
// filled in a faint green with solid green edges, on the overlay layer. Without rectangles it draws
// nothing. The newest one is the instance.
class DrawRect : public platform::Component {
  public:
    static constexpr platform::Color kFill{0, 1, 0, 0.1f};
    static constexpr platform::Color kEdge{0, 1, 0, 1};
    static constexpr float kEdgeWidth = 1;

    static inline platform::Ref<DrawRect> Instance;

    // The drawing material; the stand-in engine saves no materials, so it needs no hiding.
    platform::Material material;
    std::vector<RectToDrawInfo> rects;

    // The overlay the rectangles are drawn on, none before the first pass.
    platform::SceneObject* overlay() const { return overlay_.Get(); }

  protected:
    void Awake() override;
    void Start() override;
    // The interface pass: the overlay is rebuilt only when the rectangles changed.
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void Redraw();

    platform::Ref<platform::SceneObject> overlay_;
    std::vector<RectToDrawInfo> drawn_;
};
