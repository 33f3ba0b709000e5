/*
 * Tells whether a person can operate the game, and claims the back key for a page covering it.
 */
#include "platform/sdk/SdkPlayer.h"

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/loop/Engine.h"

namespace platform {

bool NoPlayerAtTheControls(const Engine& engine) {
    // HasCurrent is tested before Current is used below.
    if (engine.options().headless || !Input::HasCurrent()) return true;
    return dynamic_cast<ScriptedInput*>(&Input::Current().source()) != nullptr;
}

bool TakeBackKey() {
    if (!Input::HasCurrent()) return false;
    Input& input = Input::Current();
    if (!input.GetKeyDown(Key::Escape)) return false;
    input.ConsumeKeyDown(Key::Escape);
    return true;
}

}  // namespace platform
