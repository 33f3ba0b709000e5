#pragma once

namespace platform {

// Lets templates name the UI components (and the render components, which UI templates carry too):
// RectTransform, Canvas, GraphicRaycaster, CanvasGroup, RectMask2D, Image, Text, Button, Toggle,
// Slider, ScrollRect, InputField, HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup.
// Call once before loading templates; calling again changes nothing.
void RegisterUiComponents();

}  // namespace platform
