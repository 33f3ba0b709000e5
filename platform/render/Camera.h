#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vec.h"
#include "platform/render/ComponentFields.h"
#include "platform/scene/Component.h"
#include "platform/scene/Shown.h"

namespace platform {

// An orthographic camera looking down -z at its object's x/y position. Its view is
// 2 * orthographicSize world units high and as wide as the screen's aspect makes it.
class Camera : public Copyable<Camera> {
  public:
    // The first active, enabled camera of the current engine's scene; null when there is none.
    static Camera* main();

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) {
        AssignShown(orthographicSize_, size > 0 ? size : orthographicSize_);
    }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { AssignShown(background_, color); }

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // Screen points are design pixels from the bottom left; z is the distance in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        VisitSetter<&Camera::SetOrthographicSize>("orthographicSize", self, visit);
        VisitSetter<&Camera::SetBackgroundColor>("backgroundColor", self, visit);
    }

  private:
    float orthographicSize_ = 5;
    Color background_ = Color::FromBytes(25, 25, 35);
};

}  // namespace platform
