/*
 * Parses the arguments, answers help and version requests itself and leaves everything else to
 * RunProgram, whose result becomes the exit code.
 */
#include <cstdio>
#include <string>

#include "app/Options.hpp"
#include "app/Runner.hpp"

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "deeprun";
    ParseResult parsed = ParseCommandLine(argc, argv);
    // Checked before help, so a bad argument gives exit code 2 even beside --help.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "deeprun: %s\n%s", parsed.error.c_str(), UsageText(program).c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(UsageText(program).c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::puts("deeprun 0.1.0");
        return 0;
    }
    return RunProgram(parsed.options, program);
}
