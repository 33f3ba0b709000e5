#pragma once

#include <array>
#include <memory>

#include "platform/core/Vec.h"
#include "platform/data/FieldCopyable.h"
#include "platform/render/Material.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

// The tutorial overlay: the image on its own object darkens the screen except for a circular or
// rectangular hole over `target`. The hole is cut once per StartGuide, in the root canvas's units.
class GuideMask : public platform::FieldCopyable<GuideMask> {
  public:
    platform::Ref<platform::Image> target;  // the element to uncover
    bool _IsCircleMask = true;              // false: a rectangular hole
    std::shared_ptr<platform::Material> material;
    float diameter = 0;  // the circular hole's radius
    std::array<platform::Vec3, 4> corners{};

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        visit("target", self.target);
        visit("_IsCircleMask", self._IsCircleMask);
    }

    // Cuts the hole over the target where it is now. Without a target, an image of its own or the
    // root canvas "Canvas" it logs and cuts nothing.
    void StartGuide();
};
