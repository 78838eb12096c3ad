// deeprun-audiogen: writes every sound of the game as a WAV file.
//   deeprun-audiogen OUTPUT_DIR [NAME ...]   all clips, or only the ones named
//   deeprun-audiogen --list                  the clip names, one a line
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "catalog/ClipCatalog.hpp"
#include "output/Wav.hpp"

namespace {

// Returns the exit status for a bad command line, so main can return the call directly. Failures
// while writing exit with 1 instead.
int Usage() {
    std::fprintf(stderr,
                 "usage: deeprun-audiogen OUTPUT_DIR [CLIP ...]\n"
                 "       deeprun-audiogen --list\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace audiogen;
    if (argc < 2) return Usage();
    const std::string first = argv[1];
    if (first == "--list") {
        // The name is printed by explicit length, so it need not end in a null character.
        for (const ClipRecipe& recipe : Catalog())
            std::printf("%.*s\n", static_cast<int>(recipe.name.size()), recipe.name.data());
        return 0;
    }
    // Refusing a leading dash keeps a mistyped option such as --lst from becoming an output
    // directory.
    if (first.empty() || first[0] == '-') return Usage();

    // Names are all resolved before anything touches the disk, so one unknown name writes nothing.
    // The pointers are used after these loops, so the catalog's entries must outlive them.
    std::vector<const ClipRecipe*> chosen;
    for (int i = 2; i < argc; ++i) {
        const ClipRecipe* recipe = FindRecipe(argv[i]);
        if (recipe == nullptr) {
            std::fprintf(stderr, "deeprun-audiogen: no clip named \"%s\" (see --list)\n", argv[i]);
            return 2;
        }
        chosen.push_back(recipe);
    }
    if (chosen.empty())
        for (const ClipRecipe& recipe : Catalog())
            chosen.push_back(&recipe);

    std::error_code code;
    // This overload reports failure through the code instead of throwing, and an existing
    // directory is not an error.
    std::filesystem::create_directories(first, code);
    if (code) {
        std::fprintf(stderr, "deeprun-audiogen: cannot create %s: %s\n", first.c_str(),
                     code.message().c_str());
        return 1;
    }
    // Clips are rendered and written one by one; the first failure stops the run and leaves the
    // earlier files in place.
    for (const ClipRecipe* recipe : chosen) {
        const Clip clip = Render(*recipe);
        const std::string path = (std::filesystem::path(first) / (clip.name + ".wav")).string();
        std::string error;
        if (!WriteWavFile(path, clip, error)) {
            std::fprintf(stderr, "deeprun-audiogen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
