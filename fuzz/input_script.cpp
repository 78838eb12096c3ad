// Any input script: parsed as --input reads it; never a crash. A script that parses has its
// events in time order, each with its line; one that does not names the line and has no events.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/InputScript.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const InputScriptResult result = ParseInputScript(text);
    if (!result.error.empty()) {
        if (!result.events.empty() || result.error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    float last = 0.f;
    for (const InputEvent& e : result.events) {
        if (!std::isfinite(e.seconds) || e.seconds < last || e.line < 1) std::abort();
        last = e.seconds;
        // Nothing is hooked up: delivering must be harmless.
        InputHooks().Deliver(e);
    }
    return 0;
}
