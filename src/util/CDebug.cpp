/*
 * Passes each message to the platform log at its own level while GlobalApp::isDebug is set, and
 * drops it otherwise.
 */
#include "util/CDebug.hpp"

#include "platform/services/Log.hpp"

#include "core/GlobalApp.hpp"

bool CDebug::Enabled() {
    return GlobalApp::isDebug;
}

void CDebug::log(std::string_view message) {
    if (Enabled()) dr::Log::Info(message);
}

void CDebug::warning(std::string_view message) {
    if (Enabled()) dr::Log::Warning(message);
}

void CDebug::error(std::string_view message) {
    if (Enabled()) dr::Log::Error(message);
}
