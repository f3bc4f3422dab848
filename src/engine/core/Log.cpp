/*
 * Keeps one log for the whole program: a written line is escaped, printed to stderr if that is on,
 * added to a bounded history and then handed to the sinks. LogCapture builds on this by
 * registering a sink for as long as it lives, with stderr off meanwhile, and searches its own
 * lines, not the shared history.
 */
#include "platform/Log.h"

#include <cstdio>
#include <map>

#include "platform/SafeText.h"

namespace tw {
namespace {

constexpr std::size_t kHistoryCap = 20000;

struct LogState {
    std::vector<LogLine> history;
    std::map<int, Log::Sink> sinks;
    int nextToken = 1;
    bool toStderr = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    LogLine line{level, EscapeControlBytes(text)};
    if (s.toStderr) {
        std::fprintf(stderr, "[%s] %s\n", Prefix(level), line.text.c_str());
    }
    // Dropping half at once keeps the costly erase at the front rare: at 20000 lines the oldest
    // 10000 go, and the new one makes 10001.
    if (s.history.size() >= kHistoryCap) {
        s.history.erase(s.history.begin(), s.history.begin() + kHistoryCap / 2);
    }
    s.history.push_back(line);
    // Copy: a sink may add or remove sinks.
    auto sinks = s.sinks;
    // Sinks run in token order, the order they were added; one removed during this loop still gets
    // the current line.
    for (auto& [token, sink] : sinks) {
        sink(line);
    }
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

const std::vector<LogLine>& History() { return State().history; }

bool Contains(std::string_view fragment) {
    for (const auto& line : State().history) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int AddSink(Sink sink) {
    LogState& s = State();
    int token = s.nextToken++;
    s.sinks.emplace(token, std::move(sink));
    return token;
}

void RemoveSink(int token) { State().sinks.erase(token); }

// nextToken keeps counting, so a token from before the reset cannot remove a sink added after it.
void Reset() {
    LogState& s = State();
    s.history.clear();
    s.sinks.clear();
    s.toStderr = true;
}

void SetStderr(bool on) { State().toStderr = on; }

const char* LevelName(LogLevel level) { return Prefix(level); }

}  // namespace Log

LogCapture::LogCapture() : hadStderr_(State().toStderr) {
    token_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
    Log::SetStderr(false);
}

// Puts back the setting found at construction, not plain true, so an inner capture leaves an outer
// one silent.
LogCapture::~LogCapture() {
    Log::RemoveSink(token_);
    Log::SetStderr(hadStderr_);
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& line : lines_) n += line.level == level ? 1 : 0;
    return n;
}

}  // namespace tw
