/*
 * Sends each line to stderr, an optional file and the registered listeners, all under one
 * process-wide lock. Write does the delivery, while the other Log calls change the shared Sink it
 * reads. LogCapture is a listener that stores lines under its own mutex, so it can be read while
 * other threads log.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace platform {
namespace {

struct Sink {
    // Recursive: a listener may log. Its own lines reach the stderr and the file, not the listeners.
    std::recursive_mutex mutex;
    std::ofstream file;
    LogLevel stderrLevel = LogLevel::Info;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
};

Sink& TheSink() {
    // Built on first use, so logging works even from another file's static initialiser.
    static Sink sink;
    return sink;
}

// Per thread, since it marks that this thread is inside a listener call.
thread_local bool t_inListener = false;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warn] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    if (level >= sink.stderrLevel) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
    }
    if (sink.file.is_open()) {
        sink.file << Prefix(level) << line << '\n';
        // Flushed per line, so the lines before a crash are in the file.
        sink.file.flush();
    }
    // Stops the recursion a logging listener would cause by calling itself through Write.
    if (t_inListener) return;
    t_inListener = true;
    for (auto& [id, listener] : sink.listeners) listener(level, line);
    t_inListener = false;
}

void Log::SetFile(const std::filesystem::path& path) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.file.close();
    if (path.empty()) return;
    sink.file.open(path, std::ios::app);
    // The run goes on without its file, but says so where the lines still go.
    if (!sink.file.is_open()) {
        // Calls Write with the lock already held, which the recursive mutex allows.
        Write(LogLevel::Warning,
              "log: cannot write " + path.string() + " (not a writable file); logging to stderr only");
    }
}

void Log::SetStderrLevel(LogLevel level) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.stderrLevel = level;
}

int Log::AddListener(Listener listener) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    // Ids grow and are not reused, and the map calls listeners in the order they were added.
    const int id = sink.nextId++;
    sink.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.listeners.erase(id);
}

// id_ is declared last, so the mutex and the list exist before the first line can arrive.
LogCapture::LogCapture()
    : id_(Log::AddListener([this](LogLevel, std::string_view line) {
          std::lock_guard lock(mutex_);
          lines_.emplace_back(line);
      })) {}

LogCapture::~LogCapture() {
    // Takes the sink's lock, so it waits for a Write on another thread to finish before the
    // members go away.
    Log::RemoveListener(id_);
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace platform
