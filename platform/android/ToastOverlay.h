#pragma once

#include <string>

#include "platform/loop/Engine.h"
#include "platform/scene/Ref.h"

namespace platform {

class CanvasGroup;
class SceneObject;
class Text;

// Draws the current device's visible toast over everything, as the system does: white text in a dark
// rounded box near the bottom of the screen, fading in and out, taking no touches. Made for an
// engine by the first toast shown in it (AndroidDevice), then kept up to date at every frame end.
class ToastOverlay {
  public:
    static constexpr Stage kStage = Stage::FrameEnd;
    static constexpr double kFadeInSeconds = 0.2;
    static constexpr double kFadeOutSeconds = 0.3;
    static constexpr float kBottom = 160;    // the box's bottom edge above the screen's
    static constexpr float kMaxWidth = 620;  // the box wraps its text past this

    static ToastOverlay& For(Engine& engine);
    explicit ToastOverlay(Engine& engine) : engine_(engine) {}
    void RunStage();

    // The overlay while a toast is on screen, else null.
    SceneObject* overlay() const { return root_.Get(); }
    // Its opacity: 0 to 1 over the fades.
    float alpha() const;

  private:
    void Build();

    Engine& engine_;
    Ref<SceneObject> root_;
    Ref<SceneObject> box_;
    Ref<Text> text_;
    Ref<CanvasGroup> group_;
    std::string shownText_;  // the toast's text as given
};

}  // namespace platform
