/*
 * Each line written is counted by level, echoed to stderr if it passes the echo settings, then
 * handed to the sinks. The three steps share one static state, and counting comes first, so
 * silenced lines still count. LogCapture is itself a sink, registered for as long as the object
 * lives.
 */
#include "platform/services/Log.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace dr {
namespace {

// A save that fails on every coin would otherwise print the same line dozens of times.
constexpr std::size_t kRememberedLines = 8;

struct EchoedLine {
    LogLevel level = LogLevel::Info;
    std::string text;
    std::size_t repeats = 0;
};

struct LogState {
    // Indexed by the value of LogLevel, so its size must match the number of levels.
    std::array<std::size_t, 3> counts{};
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    std::vector<EchoedLine> echoed;  // most recent last
    // Ids are not reused, so removing a stale id cannot hit a newer sink.
    int nextSinkId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

void SayRepeats(const EchoedLine& line) {
    if (line.repeats == 0) return;
    std::fprintf(stderr, "[%s] (repeated %zu more time%s) %s\n", LogLevelName(line.level),
                 line.repeats, line.repeats == 1 ? "" : "s", line.text.c_str());
}

// The same line three times prints once and leaves repeats at 2, which is later reported as
// "repeated 2 more times".
void EchoOnce(LogState& s, LogLevel level, std::string_view text) {
    for (auto it = s.echoed.begin(); it != s.echoed.end(); ++it) {
        if (it->level == level && it->text == text) {
            ++it->repeats;
            // Keep it as the most recent so a steady repeat is never forgotten.
            std::rotate(it, it + 1, s.echoed.end());
            return;
        }
    }
    // A string_view need not end in a null, so the length goes in as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                 text.data());
    // A ninth distinct line pushes out the front one, the least recently seen, after its repeats
    // are reported. If that line comes back later it prints in full again.
    if (s.echoed.size() == kRememberedLines) {
        SayRepeats(s.echoed.front());
        s.echoed.erase(s.echoed.begin());
    }
    s.echoed.push_back({level, std::string(text), 0});
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    ++s.counts[static_cast<std::size_t>(level)];
    if (s.echo && level >= s.echoLevel) EchoOnce(s, level, text);
    if (s.sinks.empty()) return;
    LogLine line{level, std::string(text)};
    // Copy: a sink may remove itself while being called.
    auto sinks = s.sinks;
    // Sinks added or removed inside this loop take effect from the next Write.
    for (auto& [id, sink] : sinks)
        sink(line);
}

std::size_t Log::Count(LogLevel level) {
    return State().counts[static_cast<std::size_t>(level)];
}
void Log::SetEcho(bool echo) {
    State().echo = echo;
}
void Log::SetEchoLevel(LogLevel lowest) {
    State().echoLevel = lowest;
}
// Forgetting the lines as well means their next occurrence is printed in full.
void Log::FlushEcho() {
    auto& s = State();
    for (const auto& line : s.echoed)
        SayRepeats(line);
    s.echoed.clear();
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    int id = s.nextSinkId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->first == id) {
            sinks.erase(it);
            return;
        }
    }
}

LogCapture::LogCapture() {
    // The lambda keeps this object's address, so the destructor must unregister it.
    sinkId_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::size_t n = 0;
    for (const auto& l : lines_)
        n += l.level == level ? 1 : 0;
    return n;
}

std::size_t LogCapture::CountContaining(std::string_view fragment) const {
    std::size_t n = 0;
    for (const auto& l : lines_)
        n += l.text.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace dr
