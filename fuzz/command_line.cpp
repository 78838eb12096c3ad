// Any command line (arguments split at line breaks): parsed as main() parses it; never a crash.
// A line that parses asks for sane values, and its frame count follows from its seconds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.hpp"
#include "app/Runner.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"deeprun"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            args.push_back(current);
            current.clear();
        } else if (c != '\0') {
            current += c;
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());

    const ParseResult parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (!parsed.error.empty()) {
        if (UsageText("deeprun").empty()) std::abort();
        return 0;
    }
    const Options& o = parsed.options;
    if (o.seconds && o.frames) std::abort();
    if (o.seconds) {
        if (!std::isfinite(*o.seconds) || *o.seconds < 0) std::abort();
        const std::uint64_t frames = FramesInSeconds(*o.seconds, 60);
        if (static_cast<double>(frames) > *o.seconds * 60.0 + 1.0) std::abort();
    }
    for (const auto& shot : o.screenshots) {
        if (shot.file.empty() || !std::isfinite(shot.seconds) || shot.seconds < 0) std::abort();
    }
    if (o.lang != "" && o.lang != "en" && o.lang != "kr") std::abort();
    return 0;
}
