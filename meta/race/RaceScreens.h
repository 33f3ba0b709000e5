#pragma once

// The race's dialogs and row component, and what a start screen of the race needs first.
namespace RaceScreens {
// Registers the four dialogs and the row component, and prepares the race (as the home's check
// would) for a race dialog opened as the start screen.
void Install();
}  // namespace RaceScreens
