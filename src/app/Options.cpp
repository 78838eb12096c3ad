/*
 * Turns the argument list into an Options value in one pass from left to right. The two number
 * parsers accept a text only if it is a number from start to end, so trailing characters are
 * refused rather than ignored. The first bad argument ends the pass with a message in the result.
 * Rules about one option are checked where it is read, and the conflict between two options is
 * checked after the loop, when their order no longer matters.
 */
#include "app/Options.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

bool ParseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
    // strtof reads up to a terminating zero, which a string_view does not promise, hence the copy.
    std::string s(text);
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // For "2.5x" the end pointer stops at the x and the text is refused. The finite test turns
    // away "inf", "nan" and overflow such as "1e99".
    return end == s.c_str() + s.size() && std::isfinite(out);
}

bool ParseU64(std::string_view text, std::uint64_t& out) {
    if (text.empty()) return false;
    // from_chars takes no sign or leading space for an unsigned type, so "-1" and "+5" fail, and a
    // number above 64 bits sets ec.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::string UsageText(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  (no options)              play in a window\n"
           "  --headless                no window, no sound device, fixed 60 Hz frames\n"
           "  --seconds S | --frames N  stop after this much time\n"
           "  --seed N                  seed of the random generator\n"
           "  --data-dir DIR            save file and preferences go here\n"
           "  --lang en|kr              language (default: the system language)\n"
           "  --skip-title              skip the title sequence as a tap would\n"
           "  --autoplay                a built-in pilot starts runs, plays them and restarts\n"
           "  --input FILE              scripted input: one event a line, \"<seconds> <verb> "
           "<args>\"\n"
           "  --report FILE|-           JSON report at exit\n"
           "  --screenshot FILE@SECONDS PNG of the frame at that time\n"
           "  --debug                   plain JSON save and tables, debug log\n"
           "  --help                    this text\n";
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    ParseResult r;
    Options& o = r.options;
    auto fail = [&](std::string msg) {
        r.error = std::move(msg);
        return r;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Advances the loop's own index, so the value is not read again as an option. A leading
        // dash does not matter here: in "--seconds -1" the "-1" is taken as the value and then
        // fails the range check.
        auto value = [&](std::string_view& out) -> bool {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--seconds") {
            float s = 0;
            if (!value(v) || !ParseFloat(v, s) || s < 0)
                return fail("--seconds needs a number of seconds, 0 or more");
            o.seconds = s;
        } else if (arg == "--frames") {
            std::uint64_t n = 0;
            if (!value(v) || !ParseU64(v, n)) return fail("--frames needs a whole number");
            o.frames = n;
        } else if (arg == "--seed") {
            if (!value(v) || !ParseU64(v, o.seed)) return fail("--seed needs a whole number");
            // Tells an explicit "--seed 1" from the default seed, which is also 1.
            o.seedGiven = true;
        } else if (arg == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (arg == "--lang") {
            if (!value(v) || (v != "en" && v != "kr")) return fail("--lang needs en or kr");
            o.lang = v;
        } else if (arg == "--skip-title") {
            o.skipTitle = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--input") {
            if (!value(v) || v.empty()) return fail("--input needs a file");
            o.inputFile = v;
        } else if (arg == "--report") {
            if (!value(v) || v.empty()) return fail("--report needs a file or -");
            o.reportFile = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) return fail("--screenshot needs FILE@SECONDS");
            auto at = v.rfind('@');
            ScreenshotRequest shot;
            if (at == std::string_view::npos || at == 0 ||
                !ParseFloat(v.substr(at + 1), shot.seconds) || shot.seconds < 0)
                return fail("--screenshot needs FILE@SECONDS, for example shot.png@2.5");
            shot.file = v.substr(0, at);
            // Repeated screenshot options add up, whereas a repeated single-value option replaces
            // the earlier value.
            o.screenshots.push_back(shot);
        } else if (arg == "--debug") {
            o.debug = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument further along still produces an error.
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else {
            return fail("unknown option: " + std::string(arg));
        }
    }
    // Tests whether the options were given, not their values: "--seconds 0 --frames 0" is a
    // conflict too.
    if (o.seconds && o.frames) return fail("--seconds and --frames cannot be used together");
    return r;
}
