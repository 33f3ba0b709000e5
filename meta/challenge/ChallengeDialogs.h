#pragma once

// The daily challenge's dialogs and the components their templates name, registered with the dialog
// manager at start-up.
namespace ChallengeDialogs {
void Register();
}  // namespace ChallengeDialogs
