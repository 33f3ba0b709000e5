#pragma once

// Hands the home map's and meta features' answers to the screens, the level flow and the shell below
// them. Called once at start-up after the lower subsystems have installed theirs; tests call it to
// run lower views against the real meta classes.
namespace MetaServices {
// Fills the lower layers' seams that the meta classes answer, keeping what others installed, and
// registers the home panel with the components its template names.
void Install();
}  // namespace MetaServices
