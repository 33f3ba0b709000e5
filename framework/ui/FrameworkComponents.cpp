/*
 * Enters the framework's own component classes in the platform's component registry, one call for
 * each class. The class is passed as a template argument, which is why every header is included
 * here. The calls are unconditional and pass nothing to each other.
 */
#include "framework/ui/FrameworkComponents.h"

#include "framework/audio/GameAudioSetting.h"
#include "framework/core/MeshAnimationAdapter.h"
#include "framework/text/LocalizationText.h"
#include "framework/text/SeniorText.h"
#include "framework/text/UIFont.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/CustomScrollRect.h"
#include "framework/ui/CustomToggle.h"
#include "framework/ui/FPSDisplay.h"
#include "framework/ui/GDragEventDispatcher.h"
#include "framework/ui/ToggleEx.h"
#include "framework/ui/TweenAlpha.h"
#include "framework/ui/TweenPosition.h"
#include "framework/ui/TweenRotation.h"
#include "framework/ui/TweenScale.h"
#include "framework/ui/TweenTransform.h"
#include "platform/data/ComponentRegistry.h"

// A new framework component that templates should be able to name needs its include above and a
// line here. Deriving from a component base does not add it to this list.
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
    platform::RegisterComponent<MeshAnimationAdapter>();
}
