#include "platform/services/Resources.hpp"

#include <filesystem>

#include "platform/services/Files.hpp"

namespace dr {
namespace {

std::vector<std::string>& RootStorage() {
    static std::vector<std::string> roots = {DEEPRUN_BUILD_ASSETS, DEEPRUN_SOURCE_ASSETS};
    return roots;
}

}  // namespace

const std::vector<std::string>& Resources::Roots() {
    return RootStorage();
}
void Resources::SetRoots(std::vector<std::string> roots) {
    RootStorage() = std::move(roots);
}
std::string Resources::SourceFolder() {
    return RootStorage().empty() ? "" : RootStorage().back();
}

bool Resources::Available() {
    std::error_code ec;
    for (const auto& root : RootStorage()) {
        if (std::filesystem::is_directory(root, ec)) return true;
    }
    return false;
}

std::optional<std::string> Resources::Find(std::string_view path,
                                           std::initializer_list<std::string_view> extensions) {
    // Resource names never climb out of the assets folders.
    if (path.find("..") != std::string_view::npos) return std::nullopt;
    for (const auto& root : RootStorage()) {
        std::string base = Files::Join(root, path);
        if (Files::Exists(base)) return base;
        for (auto ext : extensions) {
            std::string candidate = base + std::string(ext);
            if (Files::Exists(candidate)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto full = Find(path);
    if (!full) return std::nullopt;
    return Files::ReadText(*full);
}

}  // namespace dr
