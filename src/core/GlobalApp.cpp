/*
 * Builds a data-folder path whose file name depends on the debug flag.
 */
#include "core/GlobalApp.hpp"

#include "platform/services/Files.hpp"

std::string GlobalApp::GetAppLocalFileName() {
    return dr::Files::Join(dr::Files::DataFolder(),
                           std::string("zzzz_") + (isDebug ? "True" : "False") + ".txt");
}
