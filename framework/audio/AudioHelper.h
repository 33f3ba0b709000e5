#pragma once

// The master audio switch of the listener.
class AudioHelper {
  public:
    // Every sound at full master volume, or silent.
    static void SetAudioEnable(bool enable);
};
