#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vec.h"
#include "platform/json/JsonRecord.h"
#include "platform/scene/Component.h"

namespace platform {

// An outline for the text on the same object: while enabled, the text is drawn first four times in
// `effectColor`, shifted by +-`effectDistance` (canvas units) in x and y, then over them as usual.
// The text's own alpha fades the outline with it.
class Outline : public Copyable<Outline> {
  public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    PLATFORM_JSON_FIELDS(effectColor, effectDistance)
};

}  // namespace platform
