#pragma once

#include "framework/ui/DialogBase.h"

// Asks before the player's data is wiped. Agreeing deletes every preference, writes that to disk and
// ends the program, so that the next start is a first launch.
class DialogDelete : public DialogBase {
  public:
    void OnInitSkinFront() override;
    void OnInit(std::vector<std::any> args) override;
    void OnClick(platform::Transform& target) override;

    // Deletes every stored preference and saves the now empty store.
    static void DeleteAllData();
};
