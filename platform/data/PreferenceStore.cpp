#include "platform/data/PreferenceStore.h"

#include <csignal>

#include <sqlite3.h>

#include <chrono>
#include <limits>
#include <system_error>
#include <thread>

#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/loop/Engine.h"

namespace platform {
namespace {

// Opening waits out another process's commit, and retries locks the busy timeout does not wait out
// (another process switching the journal mode or recovering it), but only within a budget: past it the
// store starts on the main thread with what it has and keeps the values in memory.
constexpr int kOpenBusyTimeoutMs = 50;
constexpr auto kOpenBudget = std::chrono::milliseconds(300);
constexpr auto kOpenRetryDelay = std::chrono::milliseconds(10);
// A frame-end save waits this long at most for another process's lock; its changes stay pending (and
// in memory) and go with a later frame's save.
constexpr int kSaveBusyTimeoutMs = 10;

// The value column has no declared type, so SQLite keeps each value's own type (integer, real, text).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)";

using Value = PreferenceStore::Value;

struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement);
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<Value> ReadValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(statement, column);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return static_cast<int>(value);
        }
        case SQLITE_FLOAT:
            return static_cast<float>(sqlite3_column_double(statement, column));
        case SQLITE_TEXT:
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                               static_cast<size_t>(sqlite3_column_bytes(statement, column)));
        default:
            return std::nullopt;
    }
}

void BindValue(sqlite3_stmt* statement, int index, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, index, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, index, *f);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
}

}  // namespace

void PreferenceStore::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

PreferenceStore::PreferenceStore(const std::filesystem::path& dataFolder) : file_(dataFolder / kFileName) {
    std::error_code ignored;  // a folder that cannot be made shows up as the open failing
    std::filesystem::create_directories(dataFolder, ignored);
    // SQLite takes an empty file for a new database; a player's store is never empty once written.
    if (FileLength(file_) == 0u) {
        Log::Warning("preferences: " + file_.string() + " is empty (0 bytes); starting with no saved values");
    }

    std::optional<Failure> failure = Open();
    if (failure && failure->kind == Failure::Damaged) {
        db_.reset();  // closed before its file moves
        std::error_code error;
        const std::filesystem::path aside = MoveAside(error);
        if (error) {
            failure->text += "; renaming it aside failed: " + error.message();
        } else {
            Log::Warning("preferences: " + file_.string() + " is damaged (" + failure->text + "); kept as " +
                         aside.string() + ", starting empty");
            failure = Open();
        }
    }
    if (!failure) return;
    db_.reset();
    values_.clear();
    if (failure->kind == Failure::Busy) {
        // Another process holds the file past the open budget: start in memory and open it again at a
        // later save, so nothing set meanwhile is lost.
        reopenWhenFree_ = true;
        Log::Warning("preferences: " + file_.string() + " is busy (" + failure->text +
                     "); working in memory until it can be opened");
        return;
    }
    LogUnusable(*failure);
}

void PreferenceStore::LogUnusable(const Failure& failure) const {
    Log::Error("preferences: cannot use " + file_.string() + " (" + failure.text +
               "); changes stay in memory only");
}

void PreferenceStore::Reopen() {
    std::map<std::string, Value, std::less<>> inMemory = std::move(values_);
    if (const std::optional<Failure> failure = OpenAndLoad()) {
        db_.reset();
        values_ = std::move(inMemory);
        if (failure->kind == Failure::Busy) return;
        reopenWhenFree_ = false;
        LogUnusable(*failure);
        return;
    }
    reopenWhenFree_ = false;
    sqlite3_busy_timeout(db_.get(), kSaveBusyTimeoutMs);
    // The file's values, under what this run changed while it could not reach them.
    if (pendingDeleteAll_) values_.clear();
    for (const auto& [key, value] : pending_) {
        if (value) {
            values_.insert_or_assign(key, *value);
        } else if (const auto it = values_.find(key); it != values_.end()) {
            values_.erase(it);
        }
    }
}

PreferenceStore::PreferenceStore(const std::filesystem::path& dataFolder, Engine& engine)
    : PreferenceStore(dataFolder) {
    engine_ = &engine;
    frameEndHook_ = engine.AddStageHook(Stage::FrameEnd, [this] { EndFrame(); });
}

PreferenceStore::~PreferenceStore() {
    if (!Save()) Log::Error("preferences: closing with changes that could not be saved to " + file_.string());
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void PreferenceStore::Set(std::string_view key, Value value) {
    values_.insert_or_assign(std::string(key), value);
    pending_.insert_or_assign(std::string(key), std::move(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    pending_.clear();
    pendingDeleteAll_ = true;
}

namespace {

struct CrashPoint {
    int nth = 0;
    bool afterWrite = false;
    int commits = 0;
};

CrashPoint& Crash() {
    static CrashPoint point;
    return point;
}

}  // namespace

void PreferenceStore::CrashAtCommit(int nth, bool afterWrite) {
    Crash() = {nth, afterWrite, 0};
}

bool PreferenceStore::Commit() {
    CrashPoint& crash = Crash();
    const bool crashes = crash.nth > 0 && ++crash.commits == crash.nth;
    if (crashes && !crash.afterWrite) {
        Log::Info("preferences: the process ends before commit " + std::to_string(crash.nth) + ", as asked");
        std::raise(SIGKILL);
    }
    const bool saved = Save();
    if (crashes) {
        Log::Info("preferences: the process ends after commit " + std::to_string(crash.nth) + ", as asked");
        std::raise(SIGKILL);
    }
    return saved;
}

bool PreferenceStore::Save() {
    if (pending_.empty() && !pendingDeleteAll_) return true;
    if (!db_ && reopenWhenFree_) Reopen();
    if (!db_) return false;
    if (const std::optional<std::string> error = WritePending()) {
        if (!writeFailing_) Log::Warning("preferences: saving failed (" + *error + "); retrying next frame");
        writeFailing_ = true;
        return false;
    }
    writeFailing_ = false;
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
}

PreferenceStore::Failure PreferenceStore::FailureOf(sqlite3* db) {
    switch (sqlite3_errcode(db)) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {Failure::Busy, sqlite3_errmsg(db)};
        // Only corruption moves the player's file aside; a plain SQL error (a foreign schema, a
        // statement refused) leaves the file alone and the store in memory.
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return {Failure::Damaged, sqlite3_errmsg(db)};
        default:
            return {Failure::Unusable, sqlite3_errmsg(db)};
    }
}

std::optional<PreferenceStore::Failure> PreferenceStore::Open() {
    const auto deadline = std::chrono::steady_clock::now() + kOpenBudget;
    std::optional<Failure> failure = OpenAndLoad();
    while (failure && failure->kind == Failure::Busy && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kOpenRetryDelay);
        failure = OpenAndLoad();
    }
    if (!failure) sqlite3_busy_timeout(db_.get(), kSaveBusyTimeoutMs);
    return failure;
}

std::optional<PreferenceStore::Failure> PreferenceStore::OpenAndLoad() {
    values_.clear();
    sqlite3* db = nullptr;
    const int opened =
        sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(db);  // a handle comes back even when opening fails
    if (opened != SQLITE_OK) return FailureOf(db);
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);

    // WAL keeps a killed writer's committed frames and lets another process read while we write;
    // NORMAL syncing is still safe against a crash of the process.
    if (!Exec(db, "PRAGMA journal_mode=WAL") || !Exec(db, "PRAGMA synchronous=NORMAL")) return FailureOf(db);

    // The full check, not quick_check: only it compares the key index with the table, and a damaged
    // index makes every save add a row the next load ignores. The store is small enough to afford it.
    const Statement check = Prepare(db, "PRAGMA integrity_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return FailureOf(db);
    const std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict != "ok") return Failure{Failure::Damaged, verdict};

    if (!Exec(db, kCreateTable)) return FailureOf(db);
    return LoadValues();
}

std::optional<PreferenceStore::Failure> PreferenceStore::LoadValues() {
    sqlite3* db = db_.get();
    const Statement select = Prepare(db, "SELECT key, value FROM prefs");
    int step = select ? sqlite3_step(select.get()) : SQLITE_ERROR;
    int unreadable = 0;
    for (; step == SQLITE_ROW; step = sqlite3_step(select.get())) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        std::optional<Value> value = ReadValue(select.get(), 1);
        if (!key || !value) {
            ++unreadable;
            continue;
        }
        values_.emplace(key, std::move(*value));
    }
    if (step != SQLITE_DONE) return FailureOf(db);
    if (unreadable > 0) {
        Log::Warning("preferences: ignored " + std::to_string(unreadable) + " unreadable values in " +
                     file_.string());
    }
    return std::nullopt;
}

std::optional<std::string> PreferenceStore::WritePending() {
    sqlite3* db = db_.get();
    if (!Exec(db, "BEGIN IMMEDIATE")) return sqlite3_errmsg(db);

    const Statement upsert = Prepare(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
    const Statement erase = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
    bool written = upsert && erase && (!pendingDeleteAll_ || Exec(db, "DELETE FROM prefs"));
    for (auto it = pending_.begin(); written && it != pending_.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* statement = value ? upsert.get() : erase.get();
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) BindValue(statement, 2, *value);
        written = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
    }
    if (written && Exec(db, "COMMIT")) return std::nullopt;

    std::string error = sqlite3_errmsg(db);
    Exec(db, "ROLLBACK");
    return error;
}

std::filesystem::path PreferenceStore::MoveAside(std::error_code& error) const {
    const auto withSuffix = [](std::filesystem::path path, const std::string& suffix) {
        return path += suffix;
    };
    std::filesystem::path aside = withSuffix(file_, ".damaged");
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = withSuffix(file_, ".damaged" + std::to_string(n));
    // The journal files travel with the database so the kept copy stays whole.
    for (const std::string suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path from = withSuffix(file_, suffix);
        if (!std::filesystem::exists(from)) continue;
        std::filesystem::rename(from, withSuffix(aside, suffix), error);
        if (error) return {};
    }
    return aside;
}

}  // namespace platform
