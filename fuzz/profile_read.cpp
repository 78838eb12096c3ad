// Any save file content: decoded as the game would (encrypted or plain), never a crash; a
// profile that reads writes back to a text that reads as the same profile.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/services/Log.hpp"
#include "profile/ProfileJson.hpp"
#include "profile/SaveFile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (dr::Log::SetEcho(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool debug : {false, true}) {
        const auto read = SaveFile("unused.txt", debug).Decode(text);
        if (read.status != ProfileJson::Status::Ok) continue;
        const std::string written = ProfileJson::Write(read.user, false);
        const auto again = ProfileJson::Read(written);
        if (again.status != ProfileJson::Status::Ok) std::abort();
        if (ProfileJson::Write(again.user, false) != written) std::abort();
    }
    return 0;
}
