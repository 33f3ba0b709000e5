#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

// The view shown until the game's own screens are wired in: the panel of "Panel/DemoPanel" under
// the scene's "Canvas", whose button steps its greeting through texts in three scripts.
class DemoView : public platform::Component {
  public:
    // Makes the camera, the canvas and the panel in the current scene; null (logged) when the
    // template cannot be loaded.
    static DemoView* Open();

    int greeting() const { return greeting_; }
    void ShowNext();

  private:
    platform::Ref<platform::Text> text_;
    int greeting_ = 0;
};
