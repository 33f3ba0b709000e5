#pragma once

#include <vector>

#include "platform/data/FieldCopyable.h"
#include "platform/data/TemplateFields.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

// One level button of the level-select scene: its number, its stored stars (counted into the
// scene's total) and the play pop-up it asks for when pressed (its own Button's click).
class SelectLevel : public platform::FieldCopyable<SelectLevel, platform::Component> {
  public:
    int ID = 1;
    platform::Ref<platform::Text> MapName;
    platform::Ref<platform::SceneObject> StarContainer;
    std::vector<platform::Ref<platform::SceneObject>> Stars;

    PLATFORM_JSON_FIELDS(MapName, StarContainer, Stars)

    // Numbers the button `id` and marks it as the last visited, new or previous level it is.
    void SetLevel(int id);
    // Remembers this level as the last visited and queues its pop-up.
    void Select();

  protected:
    void Start() override;
};
