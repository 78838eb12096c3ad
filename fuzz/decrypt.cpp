// Any text handed to the cipher as a save file or a table: never a crash, and whatever
// decrypts re-encrypts to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/Base64.hpp"
#include "core/UtilCryption.hpp"
#include "platform/services/Log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (dr::Log::SetEcho(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto plain = UtilCryption::Decrypt(text);
    if (plain && !plain->empty()) {
        // Round trip: the plain text (NULs stripped) must survive another encryption.
        if (UtilCryption::Decrypt(UtilCryption::Encrypt(*plain)) != *plain) std::abort();
    }
    if (const auto bytes = Base64::Decode(text)) {
        const auto again = Base64::Decode(Base64::Encode(*bytes));
        if (!again || *again != *bytes) std::abort();
    }
    UtilCryption::EncryptXor(text, static_cast<std::int64_t>(size) * 7919);
    return 0;
}
