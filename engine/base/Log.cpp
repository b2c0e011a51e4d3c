/*
 * Funnels the level calls and banners through Write, which filters an entry, prints it to stderr
 * if the console settings allow and hands it to the sinks. The switches, the console level and the
 * sinks live in one shared LogState. LogCapture registers a sink for its lifetime and keeps copies
 * of the entries.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace engine {
namespace {
// The mutex guards sinks and nextId; the atomics are read without it, so a filtered-out line takes
// no lock.
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    std::atomic<bool> enabled{true};
    std::atomic<bool> debug{true};
    std::atomic<bool> console{true};
    // Info lines are the developers' tracing; a player's terminal shows only
    // what went wrong.
    std::atomic<LogLevel> consoleLevel{LogLevel::Warning};
};

LogState& State() {
    // Built on first use, so logging works from the start-up code of other static objects.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warn] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}
}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Banner(std::string_view title) {
    std::string line = "===== ";
    line += title;
    line += " =====";
    Write(LogLevel::Info, line);
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::IsEnabled() { return State().enabled; }
void Log::SetDebugEnabled(bool enabled) { State().debug = enabled; }
bool Log::IsDebugEnabled() { return State().debug; }
void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }
void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}
LogLevel Log::ConsoleLevel() {
    return State().consoleLevel;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    if (!s.enabled) return;
    // The debug switch stops info lines before the sinks too, whereas the console level affects
    // stderr alone.
    if (level == LogLevel::Info && !s.debug) return;
    LogEntry entry{level, std::string(message)};
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // Copied so the sinks run without the mutex; a sink that logs, or adds or removes a sink,
        // would otherwise lock it a second time on the same thread, which std::mutex does not
        // allow.
        sinks = s.sinks;
    }
    if (s.console && level >= s.consoleLevel.load())
        std::fprintf(stderr, "%s%s\n", Prefix(level), entry.message.c_str());
    for (auto& [id, sink] : sinks) sink(entry);
}

LogCapture::LogCapture() {
    // The sink holds this, so the object must stay at its address and the destructor must remove
    // the sink.
    sinkId_ = Log::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(mutex_);
        entries_.push_back(e);
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

int LogCapture::Count(std::string_view text, std::optional<LogLevel> level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    // Counts entries, not occurrences: a message holding the text twice adds one, and an empty
    // text matches every entry.
    for (const auto& e : entries_) {
        if (level && e.level != *level) continue;
        if (e.message.find(text) != std::string::npos) ++n;
    }
    return n;
}

bool LogCapture::Contains(std::string_view text, std::optional<LogLevel> level) const {
    return Count(text, level) > 0;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
