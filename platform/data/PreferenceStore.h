#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include "platform/loop/StageHook.h"

struct sqlite3;

namespace platform {

class Engine;

// The persistent key-value preferences (int, float and text values), kept in SQLite in a data folder.
// Reads and writes touch only memory; the changes of a frame reach the file in one transaction at
// EndFrame or Save, so a crash loses at most the frame in progress. Main thread only.
class PreferenceStore {
  public:
    static constexpr std::string_view kFileName = "prefs.sqlite";
    using Value = std::variant<int, float, std::string>;

    // Opens or creates kFileName in dataFolder. A damaged file is renamed aside (kept) and the store
    // starts empty; a file held by another process past a short budget is opened again at a later save;
    // a file that cannot be opened at all leaves the store working in memory only.
    explicit PreferenceStore(const std::filesystem::path& dataFolder);
    // The same, saved at the end of every frame of `engine`, which must outlive the store.
    PreferenceStore(const std::filesystem::path& dataFolder, Engine& engine);
    ~PreferenceStore();  // saves
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A missing key, or one holding another type, reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

    bool HasKey(std::string_view key) const { return values_.contains(key); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every pending change in one transaction; true once nothing is pending. A write that fails
    // (another process holding the lock too long, a full disk) stays pending for the next call.
    bool Save();
    // The end-of-frame hook of the engine.
    void EndFrame() { Save(); }
    // Save, at a point whose data must survive a crash (a purchase's delivery). Crash tests end the
    // process at the Nth such point of a run.
    bool Commit();
    // Crash tests: the process ends (SIGKILL) at the `nth` Commit of the run, before or after it writes;
    // 0 switches it off.
    static void CrashAtCommit(int nth, bool afterWrite);

  private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    struct Failure {
        enum Kind { Busy, Damaged, Unusable } kind;  // Damaged: not a preference database we can read
        std::string text;
    };

    void Set(std::string_view key, Value value);
    template <typename T>
    const T* Find(std::string_view key) const {
        const auto it = values_.find(key);
        return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
    }
    static Failure FailureOf(sqlite3* db);
    std::optional<Failure> Open();
    std::optional<Failure> OpenAndLoad();
    void LogUnusable(const Failure& failure) const;
    void Reopen();  // one attempt after a busy start, keeping what changed in memory
    std::optional<Failure> LoadValues();
    std::optional<std::string> WritePending();
    std::filesystem::path MoveAside(std::error_code& error) const;

    std::filesystem::path file_;
    std::unique_ptr<sqlite3, Closer> db_;
    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nullopt: deleted
    bool pendingDeleteAll_ = false;
    bool writeFailing_ = false;
    bool reopenWhenFree_ = false;  // the open found the file busy past its budget
    Engine* engine_ = nullptr;
    StageHook frameEndHook_;
};

}  // namespace platform
