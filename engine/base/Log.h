// Engine log: levels, "=====" banners, a debug switch and pluggable sinks.
// The console shows warnings and errors unless its level is lowered (the
// game's --verbose); sinks always receive every entry, so a capture in a test
// sees info lines whatever the console shows.
#pragma once
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // Writes "===== title =====" at info level, the game's debugging banner.
    static void Banner(std::string_view title);

    // Silences the log: when off, nothing is written anywhere (the level bot runs quiet with it).
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // The developers' debug log: the info lines (the game's tracing) and the developer buttons that
    // follow it. When off, warnings and errors are still written, so a bad file or value always
    // leaves its line.
    static void SetDebugEnabled(bool enabled);
    static bool IsDebugEnabled();

    // Console output (stderr); tests and tools may silence it.
    static void SetConsoleEnabled(bool enabled);
    // The lowest level written to the console; LogLevel::Warning unless changed.
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();

    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static void Write(LogLevel level, std::string_view message);
};

// Collects every log entry written while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // True when some entry contains the text (at the given level, if any).
    bool Contains(std::string_view text, std::optional<LogLevel> level = std::nullopt) const;
    int Count(std::string_view text, std::optional<LogLevel> level = std::nullopt) const;
    void Clear();

private:
    int sinkId_;
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

}  // namespace engine
