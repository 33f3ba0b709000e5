#pragma once

#include <any>

namespace platform {
class Image;
class SceneObject;
}  // namespace platform
class GuideMask;

// The tutorial pointers' placement: the hand moves onto the target and takes its pivot, the hand's
// button takes the target's size, and the mask cuts a rectangular hole around it. Absent parts are
// skipped.
namespace GuidePointer {
// The target as openers hand it: a liveness handle, a plain object or a transform; null otherwise.
platform::SceneObject* TargetOf(const std::any& value);
void PlaceOver(const platform::SceneObject& target, platform::SceneObject* hand, platform::Image* handButton,
               GuideMask* mask);
}  // namespace GuidePointer
