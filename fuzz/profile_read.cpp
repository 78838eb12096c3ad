// Any save file content: decoded as the game would (encrypted or plain), never a crash; a
// profile that reads writes back to a text that reads as the same profile. Mutated cipher text
// rarely decrypts, so the input is also encrypted first: a shipped save holding that JSON must
// read exactly as the plain text does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/UtilCryption.hpp"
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

    // Decryption drops the zero fill, so trailing NULs are not part of the JSON.
    std::string_view json = text;
    while (!json.empty() && json.back() == '\0')
        json.remove_suffix(1);
    // Read as a save is read: a JSON object that is no profile of this game counts as damaged.
    const auto plain = ProfileJson::ReadSaved(json);
    const auto shipped = SaveFile("unused.txt", false).Decode(UtilCryption::Encrypt(text));
    if (plain.status != shipped.status) std::abort();
    if (plain.status == ProfileJson::Status::Ok &&
        ProfileJson::Write(plain.user, false) != ProfileJson::Write(shipped.user, false)) {
        std::abort();
    }
    return 0;
}
