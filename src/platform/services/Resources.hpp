#pragma once
// Packaged resources by path, as the game names them ("Table/mission", "Sprites/coin").
// Searched in order: the generated assets of the build (encrypted tables, generated audio),
// then the source assets folder; an installed game has both in one folder. A path may be given
// with or without its file extension.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dr {

class Resources {
  public:
    // The folders searched, first match wins. Defaults to DefaultRoots of the program's folder.
    static const std::vector<std::string>& Roots();
    // The installed data folder, ../share/games/deeprun from the program's folder, when it
    // exists; otherwise the build's folders.
    static std::vector<std::string> DefaultRoots(std::string_view programFolder);
    static void SetRoots(std::vector<std::string> roots);
    // Changes whenever the roots are set, so callers may keep what a path resolved to.
    static std::uint64_t RootsVersion();
    // The source assets folder (plain sources of tables, levels, sprites).
    static std::string SourceFolder();
    // True when at least one root exists.
    static bool Available();

    // Full filesystem path of a resource; tries the exact name, then the extensions given.
    static std::optional<std::string> Find(std::string_view path,
                                           std::initializer_list<std::string_view> extensions = {
                                               ".txt", ".json", ".svg", ".png", ".wav", ".ogg"});
    static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace dr
