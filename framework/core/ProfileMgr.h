#pragma once

#include <string>
#include <string_view>

// Typed access to the engine's preference store, with booleans stored as the integers 1 and 0,
// and the framework's settings switches. Every getter reads the store; main thread only.
class ProfileMgr {
  public:
    static void SaveInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defValue = 0);
    static void SaveString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defValue = {});
    // Stores 1 or 0 and writes the debug line "set <key>" with the value.
    static void SaveBoolean(std::string_view key, bool value);
    // True only for a stored 1; a missing key gives the default.
    static bool GetBoolean(std::string_view key, bool defValue);
    static bool HasKey(std::string_view key);

    // The colour-blind mode: bubbles drawn from the colour-blind sprite set.
    static bool VibrateState() { return GetBoolean("VibrateState", false); }
    static void SetVibrateState(bool on) { SaveBoolean("VibrateState", on); }
    static bool SoundState() { return GetBoolean("SoundState", true); }
    static void SetSoundState(bool on) { SaveBoolean("SoundState", on); }
    static bool MusicState() { return GetBoolean("MusicState", true); }
    static void SetMusicState(bool on) { SaveBoolean("MusicState", on); }
    // The fire-booster tutorial hand has been shown.
    static bool IsShowFireHand() { return GetBoolean("ShowFireHand", false); }
    static void SetIsShowFireHand(bool shown) { SaveBoolean("ShowFireHand", shown); }
    // The user agreement has been accepted.
    static bool IsOpenAgreement() { return GetBoolean("IsOpenAgreement", false); }
    static void SetIsOpenAgreement(bool accepted) { SaveBoolean("IsOpenAgreement", accepted); }
    // The consent screen has been completed.
    static bool IsOpenGdpr() { return GetBoolean("IsOpenGdpr", false); }
    static void SetIsOpenGdpr(bool done) { SaveBoolean("IsOpenGdpr", done); }
};
