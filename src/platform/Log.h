#pragma once
// The game's log: info, warning and error lines. The engine sends them to
// stderr and DATA/log.txt; tests capture them through LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Every line written in this process since the last Reset (capped), for
// `expect log` and tests.
const std::vector<LogLine>& History();
bool Contains(std::string_view fragment);

using Sink = std::function<void(const LogLine&)>;
// Adds a sink; returns a token for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int token);
// Drops all sinks and history; stderr echo back to its default (on).
void Reset();
void SetStderr(bool on);
// "info", "warning" or "error".
const char* LevelName(LogLevel level);
}  // namespace Log

// Collects the lines written while it lives; silences stderr meanwhile.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;

private:
    std::vector<LogLine> lines_;
    int token_;
    bool hadStderr_;
};

}  // namespace tw
