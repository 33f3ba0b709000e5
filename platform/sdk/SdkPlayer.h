#pragma once

namespace platform {

class Engine;

// Nobody can press a stand-in's own buttons: the virtual clock, or input that only a script gives (a
// headless run at wall-clock pace). The stand-ins then take their scripted outcome by themselves.
bool NoPlayerAtTheControls(const Engine& engine);

// A stand-in's full-screen page owns the back key while it covers the game, as the system gives it to
// the top activity: takes this frame's press away from the game. False when there was none.
bool TakeBackKey();

}  // namespace platform
