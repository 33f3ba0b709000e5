#pragma once

#include "platform/render/Drawable.h"
#include "platform/scene/Component.h"

namespace platform {

// Clips everything below it (drawing and pointer hits) to its rectangle's screen bounds.
class RectMask2D : public Copyable<RectMask2D>, public Drawable {
  protected:
    void EnterScope(DrawContext& context) override;
    void ExitScope(DrawContext& context) override;
};

}  // namespace platform
