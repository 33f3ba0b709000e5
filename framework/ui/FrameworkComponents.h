#pragma once

// Makes the framework's components nameable in templates (ButtonEx, ToggleEx, the tween components,
// the small widgets, the master audio switch, the localized and right-to-left text elements and
// their font). Called once at start-up, before the first template is loaded; again is harmless.
void RegisterFrameworkComponents();
