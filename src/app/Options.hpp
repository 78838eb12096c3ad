#pragma once
// What the command line asks of a run of the program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ScreenshotRequest {
    std::string file;
    float seconds = 0.f;
};

struct Options {
    bool headless = false;
    std::optional<float> seconds;
    std::optional<std::uint64_t> frames;
    std::uint64_t seed = 1;
    bool seedGiven = false;
    std::string dataDir;
    std::string lang;  // "", "en" or "kr"
    bool skipTitle = false;
    bool autoplay = false;
    std::string inputFile;
    std::string reportFile;  // "-" = standard output
    std::vector<ScreenshotRequest> screenshots;
    bool debug = false;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty on success
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
std::string UsageText(const std::string& program);
