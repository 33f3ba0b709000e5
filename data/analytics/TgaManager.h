#pragma once

// Starts the analytics service: its log by the debug switch, the channel's project app id and
// receiver, the login under the service's own device id, and the automatic events.
class TgaManager {
  public:
    TgaManager() = delete;

    static void Init();
    // Install, start, end and crash events, with no extra properties.
    static void AutoTrack();
};
