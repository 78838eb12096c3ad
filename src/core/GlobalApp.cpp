#include "core/GlobalApp.hpp"

#include "platform/services/Files.hpp"

std::string GlobalApp::GetAppLocalFileName() {
    return dr::Files::Join(dr::Files::DataFolder(),
                           std::string("zzzz_") + (isDebug ? "True" : "False") + ".txt");
}

std::string GlobalApp::GetIosSaveKey() {
    return std::string(AppIdentifier) + "_save";
}

std::string GlobalApp::GetIosRestoreKey() {
    return std::string(AppIdentifier) + "_restore";
}
