#pragma once
// The JSON report a run writes at exit. Figures that depend on the machine (wall-clock) go under
// keys containing "wall" so that two runs with the same seed and input compare equal without them.
#include <string>

#include <nlohmann/json.hpp>

class FrameTimes;

struct RunFigures {
    std::uint64_t frames = 0;
    double gameTime = 0;
    double realTime = 0;
    double wallSeconds = 0;
    double wallFirstFrameMs = 0;
    const FrameTimes* wallFrameTimes = nullptr;  // each frame's work, when measured
};

nlohmann::ordered_json BuildReport(const RunFigures& figures);
// "-" writes to standard output. False with a reason on failure.
bool WriteReport(const std::string& target, const nlohmann::ordered_json& report,
                 std::string* error);
