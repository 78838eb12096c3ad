/*
 * Passes id lookups to the string table and runs composite formatting through a call that reports
 * failure by its return value.
 */
#include "tables/UtilLocal.hpp"

#include "platform/services/Log.hpp"
#include "tables/CompositeFormat.hpp"
#include "tables/LocalManager.hpp"

std::string UtilLocal::Get(int id) {
    return LocalManager::instance().GetText(id);
}

std::string UtilLocal::FormatText(std::string_view text, std::span<const CompositeArg> args) {
    std::string out;
    std::string error;
    if (!CompositeFormat::TryFormat(text, args, out, &error)) {
        dr::Log::Info("FormatException: " + error + " Text:" + std::string(text));
        // Drops whatever was written to out so far, so no half-filled text is returned.
        return {};
    }
    return out;
}
