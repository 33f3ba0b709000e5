/*
 * Makes the framework's UI, tween, text and audio components known to the platform's component
 * registry, with one template call per type.
 */
#include "framework/FrameworkComponents.h"

#include "framework/ButtonEx.h"
#include "framework/CustomScrollRect.h"
#include "framework/CustomToggle.h"
#include "framework/FPSDisplay.h"
#include "framework/GDragEventDispatcher.h"
#include "framework/GameAudioSetting.h"
#include "framework/LocalizationText.h"
#include "framework/SeniorText.h"
#include "framework/ToggleEx.h"
#include "framework/TweenAlpha.h"
#include "framework/TweenPosition.h"
#include "framework/TweenRotation.h"
#include "framework/TweenScale.h"
#include "framework/TweenTransform.h"
#include "framework/UIFont.h"
#include "platform/data/ComponentRegistry.h"

// A framework component is registered here by adding its include above and a line below. The call
// takes no name or other argument, so the type alone is what the registry gets to go by.
void RegisterFrameworkComponents() {
    platform::RegisterComponent<ButtonEx>();
    platform::RegisterComponent<ToggleEx>();
    platform::RegisterComponent<TweenAlpha>();
    platform::RegisterComponent<TweenPosition>();
    platform::RegisterComponent<TweenRotation>();
    platform::RegisterComponent<TweenScale>();
    platform::RegisterComponent<TweenTransform>();
    platform::RegisterComponent<CustomToggle>();
    platform::RegisterComponent<CustomScrollRect>();
    platform::RegisterComponent<GDragEventDispatcher>();
    platform::RegisterComponent<FPSDisplay>();
    platform::RegisterComponent<GameAudioSetting>();
    platform::RegisterComponent<UIFont>();
    platform::RegisterComponent<LocalizationText>();
    platform::RegisterComponent<SeniorText>();
}
