#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class SceneObject;
}

// A debug view of the bubbles: one bubble of every id that selects a kind, made by the bubble
// factory and coloured through its kind, each cell labelled with its id. An id whose kind is not
// built yet shows its label on an empty cell. The B key switches between this view and the demo's
// canvas; the view is made anew each time it opens, so it always shows the kinds built now.
class BubbleGalleryDemo : public platform::Component {
  public:
    // The ids shown, in grid order: the ghost, the plain, universal, blocker and benefic ids, the
    // six colours with each cover code, then the props.
    static std::vector<int> GalleryIds();

    // Adds the key handler to the current scene; the view starts closed.
    static BubbleGalleryDemo* Open();

    bool shown() const { return view_.Get() != nullptr; }
    void Toggle();

  protected:
    void Update() override;

  private:
    void Show();
    void Hide();

    platform::Ref<platform::SceneObject> view_;
    platform::Ref<platform::SceneObject> demoCanvas_;  // hidden while the view is shown
};
