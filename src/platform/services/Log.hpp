#pragma once
// The engine log: three levels, counted, with pluggable sinks so tests can capture lines.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dr {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Lines written since start, per level.
    static std::size_t Count(LogLevel level);

    // Echo to stderr (on by default for the windowed game; the headless runner may silence it).
    static void SetEcho(bool echo);
    // Lines below this level are counted but not echoed.
    static void SetEchoLevel(LogLevel lowest);
    // A line echoed before is not echoed again; how often it came back is said by FlushEcho (or
    // when it drops out of the few remembered lines).
    static void FlushEcho();

    using Sink = std::function<void(const LogLine&)>;
    static int AddSink(Sink sink);  // returns an id for RemoveSink
    static void RemoveSink(int id);
};

// Collects every line written while it lives; for tests.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    std::size_t Count(LogLevel level) const;
    // Number of lines whose text contains the fragment (any level).
    std::size_t CountContaining(std::string_view fragment) const;
    bool Contains(std::string_view fragment) const { return CountContaining(fragment) > 0; }
    void Clear() { lines_.clear(); }

  private:
    std::vector<LogLine> lines_;
    int sinkId_;
};

const char* LogLevelName(LogLevel level);

}  // namespace dr
