#pragma once

namespace platform {

class Engine;

// Nobody can press a stand-in's own buttons: the virtual clock, or input that only a script gives (a
// headless run at wall-clock pace). The stand-ins then take their scripted outcome by themselves.
bool NoPlayerAtTheControls(const Engine& engine);

}  // namespace platform
