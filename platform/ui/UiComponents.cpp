/*
 * Registers the component types that templates may name, the render components first and the UI
 * ones after them. Each type is registered by its own template call, so a new UI component needs
 * both its header included here and a line in the function before a template can name it.
 */
#include "platform/ui/UiComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform {

void RegisterUiComponents() {
    RegisterRenderComponents();
    RegisterComponent<RectTransform>();
    RegisterComponent<Canvas>();
    RegisterComponent<GraphicRaycaster>();
    RegisterComponent<CanvasGroup>();
    RegisterComponent<RectMask2D>();
    RegisterComponent<Image>();
    RegisterComponent<Text>();
    RegisterComponent<Outline>();
    RegisterComponent<Button>();
    RegisterComponent<Toggle>();
    RegisterComponent<Slider>();
    RegisterComponent<ScrollRect>();
    RegisterComponent<RecyclingList>();
    RegisterComponent<InputField>();
    // The horizontal and vertical groups are separate types from one shared header, so each needs
    // its own registration.
    RegisterComponent<HorizontalLayoutGroup>();
    RegisterComponent<VerticalLayoutGroup>();
    RegisterComponent<GridLayoutGroup>();
}

}  // namespace platform
