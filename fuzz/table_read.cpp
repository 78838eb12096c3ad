// Any table text: read as each of the three tables, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/services/Log.hpp"
#include "profile/UtilCryption.hpp"
#include "tables/TBManager.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (dr::Log::SetEcho(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Encrypted input goes through the same decryption as the shipped tables.
    const auto plain = UtilCryption::Decrypt(text);
    if (plain) text = *plain;
    TBManager::ReadDictionary<TBProjectile>(text, "projectile");
    TBManager::ReadDictionary<TBSubmarine>(text, "submarine");
    TBManager::ReadDictionary<TBMission>(text, "mission");
    return 0;
}
