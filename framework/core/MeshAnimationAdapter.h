#pragma once

#include "platform/core/Color.h"
#include "platform/data/TemplateFields.h"
#include "platform/json/JsonRecord.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

// Lets an animation drive the colour of the text on its object: whatever sets `color` recolours the
// text on the next frame.
class MeshAnimationAdapter : public platform::Copyable<MeshAnimationAdapter> {
  public:
    platform::Color color = platform::Color::White();

    PLATFORM_JSON_FIELDS(color)

  protected:
    // Takes the text's own colour as the starting value.
    void Start() override;
    void Update() override;

  private:
    platform::Ref<platform::Text> textMesh;
};
