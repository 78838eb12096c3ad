// Any table text: read as each of the three tables and as the string table, and its texts
// used as composite formats the way screens fill them; never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/UtilCryption.hpp"
#include "platform/services/Log.hpp"
#include "tables/CompositeFormat.hpp"
#include "tables/LocalManager.hpp"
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

    static LocalManager& strings = *new LocalManager;  // lives as long as the process
    strings.SetStrings(LocalManager::ReadRows(text, "String"));
    for (auto language : {LocalManager::Language::Kr, LocalManager::Language::En}) {
        strings.curLanguage(language);
        for (int id : {0, 1, 7, 301, -1})
            strings.GetText(id);
    }

    const CompositeArg args[] = {CompositeArg(42),   CompositeArg(-7LL),   CompositeArg(3.25),
                                 CompositeArg(0.5f), CompositeArg("text"), CompositeArg(9u)};
    std::string out;
    CompositeFormat::TryFormat(text, args, out);
    for (const auto& row : strings.strings()) {
        for (const auto& [column, value] : row) {
            if (!value.is_string()) continue;
            out.clear();
            CompositeFormat::TryFormat(value.get_ref<const std::string&>(), args, out);
        }
    }
    return 0;
}
