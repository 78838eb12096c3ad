#include "platform/services/Resources.hpp"

#include <SDL.h>

#include <filesystem>
#include <unordered_map>

#include "platform/services/Files.hpp"

namespace dr {
namespace {

std::string ProgramFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string folder = base;
    SDL_free(base);
    return folder;
}

std::vector<std::string>& RootStorage() {
    static std::vector<std::string> roots = Resources::DefaultRoots(ProgramFolder());
    return roots;
}

// Where each resource was found. Packaged resources do not move while the game runs, and every
// pooled copy of a template looks its sprites up again: without this, each lookup costs a
// handful of file-system checks. Misses are not kept (a test may add the file afterwards).
std::unordered_map<std::string, std::string>& FoundStorage() {
    static std::unordered_map<std::string, std::string> found;
    return found;
}

std::uint64_t& RootsVersionStorage() {
    static std::uint64_t version = 0;
    return version;
}

}  // namespace

std::uint64_t Resources::RootsVersion() {
    return RootsVersionStorage();
}

std::vector<std::string> Resources::DefaultRoots(std::string_view programFolder) {
    // An installed program (prefix/games/deeprun) keeps everything in prefix/share/games/deeprun;
    // the build's own folders are only a fallback, so an installed copy never reads a build tree.
    if (!programFolder.empty()) {
        const auto installed =
            (std::filesystem::path(programFolder) / "../share/games/deeprun").lexically_normal();
        std::error_code ec;
        if (std::filesystem::is_directory(installed, ec)) return {installed.string()};
    }
    return {DEEPRUN_BUILD_ASSETS, DEEPRUN_SOURCE_ASSETS};
}

const std::vector<std::string>& Resources::Roots() {
    return RootStorage();
}
void Resources::SetRoots(std::vector<std::string> roots) {
    RootStorage() = std::move(roots);
    FoundStorage().clear();
    ++RootsVersionStorage();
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
    std::string key(path);
    for (auto ext : extensions) {
        key += '\n';
        key += ext;
    }
    auto& found = FoundStorage();
    if (const auto it = found.find(key); it != found.end()) return it->second;
    for (const auto& root : RootStorage()) {
        std::string base = Files::Join(root, path);
        if (Files::Exists(base)) return found.emplace(std::move(key), base).first->second;
        for (auto ext : extensions) {
            std::string candidate = base + std::string(ext);
            if (Files::Exists(candidate))
                return found.emplace(std::move(key), candidate).first->second;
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
