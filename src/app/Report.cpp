/*
 * Turns a run's figures, the live object count and the log's counters into ordered JSON, then
 * sends it as text to standard output or a file.
 */
#include "app/Report.hpp"

#include <cmath>
#include <cstdio>

#include "app/FrameTimes.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"
#include "scene/ReportSections.hpp"

namespace {

// The scale is a power of ten: with 1e3, 16.66667 becomes 16667 and then 16.667.
double Round(double v, double scale) {
    return std::round(v * scale) / scale;
}

}  // namespace

nlohmann::ordered_json BuildReport(const RunFigures& f) {
    nlohmann::ordered_json r;
    r["frames"] = f.frames;
    r["gameTime"] = Round(f.gameTime, 1e6);
    r["realTime"] = Round(f.realTime, 1e6);
    // Counted at the moment of the call, so build the report before the world is reset.
    r["objects"] = dr::World::Get().ObjectCount();
    WriteReportSections(r);
    r["log"] = {{"info", dr::Log::Count(dr::LogLevel::Info)},
                {"warning", dr::Log::Count(dr::LogLevel::Warning)},
                {"error", dr::Log::Count(dr::LogLevel::Error)}};
    r["wallSeconds"] = Round(f.wallSeconds, 1e4);
    r["wallFirstFrameMs"] = Round(f.wallFirstFrameMs, 1e3);
    // Without measured frame times the key is left out, not written as null.
    if (f.wallFrameTimes) r["wallFrameMs"] = f.wallFrameTimes->ToJson();
    return r;
}

bool WriteReport(const std::string& target, const nlohmann::ordered_json& report,
                 std::string* error) {
    const std::string text = report.dump(2) + "\n";
    if (target == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    // The result and any failure reason come straight from the file write.
    return dr::Files::WriteTextAtomic(target, text, error);
}
