// svgpreview — look at the sprites the way the game rasterises them.
//
//   svgpreview render IN.svg OUT.png [--scale S] [--bg RRGGBB|none]
//   svgpreview sheet  OUT.png DIR_OR_SVG... [--cell PX] [--cols N] [--bg RRGGBB|none]
//                     [--natural] [--scale S] [--no-labels]
//   svgpreview check  DIR_OR_SVG...
//   svgpreview compose OUT.png WIDTH HEIGHT FILE@X,Y[,SCALE]... [--bg RRGGBB|none]
//                     (a mock-up: each sprite centred on X,Y, drawn in the order given;
//                      "@LIST" reads placements from a file)
//
// Exit code 0 on success, 1 when something failed to load or check, 2 on a usage error.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Compose.hpp"
#include "ContactSheet.hpp"
#include "SvgLint.hpp"
#include "SvgRaster.hpp"

namespace {

using namespace svgpreview;

int Usage() {
    std::cerr
        << "usage:\n"
           "  svgpreview render IN.svg OUT.png [--scale S] [--bg RRGGBB|none]\n"
           "  svgpreview sheet OUT.png DIR_OR_SVG... [--cell PX] [--cols N]\n"
           "                   [--bg RRGGBB|none] [--natural] [--scale S] [--no-labels]\n"
           "  svgpreview check DIR_OR_SVG...\n"
           "  svgpreview compose OUT.png WIDTH HEIGHT FILE@X,Y[,SCALE]... [--bg RRGGBB|none]\n";
    return 2;
}

bool ParsePositive(const std::string& text, float& out) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !(v > 0.0f) || v > 64.0f * 1024.0f) return false;
    out = v;
    return true;
}

// Expands folders into their SVG files; plain files are kept as given.
std::vector<std::string> Expand(const std::vector<std::string>& inputs) {
    std::vector<std::string> files;
    for (const auto& in : inputs) {
        if (std::filesystem::is_directory(in)) {
            for (auto& f : ListSvgFiles(in))
                files.push_back(std::move(f));
        } else {
            files.push_back(in);
        }
    }
    return files;
}

struct Args {
    std::vector<std::string> positional;
    float scale = 1.0f;
    float cell = 160.0f;
    float cols = 6.0f;
    bool natural = false;
    bool labels = true;
    Background bg{false, 0x12, 0x36, 0x5C};
    bool bgGiven = false;
};

bool ParseArgs(int argc, char** argv, Args& a) {
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--scale") {
            if (!next(v) || !ParsePositive(v, a.scale)) return false;
        } else if (arg == "--cell") {
            if (!next(v) || !ParsePositive(v, a.cell)) return false;
        } else if (arg == "--cols") {
            if (!next(v) || !ParsePositive(v, a.cols)) return false;
        } else if (arg == "--bg") {
            if (!next(v)) return false;
            auto bg = ParseBackground(v);
            if (!bg) return false;
            a.bg = *bg;
            a.bgGiven = true;
        } else if (arg == "--natural") {
            a.natural = true;
        } else if (arg == "--no-labels") {
            a.labels = false;
        } else if (arg.rfind("--", 0) == 0) {
            return false;
        } else {
            a.positional.push_back(arg);
        }
    }
    return true;
}

int Render(const Args& a) {
    if (a.positional.size() != 2) return Usage();
    std::string error;
    Surface img = RenderSvg(a.positional[0], a.scale, error);
    if (!img) {
        std::cerr << a.positional[0] << ": " << error << '\n';
        return 1;
    }
    // A single render stays transparent unless a background was asked for.
    Background bg = a.bgGiven ? a.bg : Background{};
    Surface out = MakeCanvas(img->w, img->h, bg);
    Blit(img.get(), out.get(), 0, 0);
    if (IMG_SavePNG(out.get(), a.positional[1].c_str()) != 0) {
        std::cerr << a.positional[1] << ": " << IMG_GetError() << '\n';
        return 1;
    }
    std::cout << a.positional[1] << " " << img->w << "x" << img->h << '\n';
    return 0;
}

int Sheet(const Args& a) {
    if (a.positional.size() < 2) return Usage();
    SheetOptions o;
    o.cell = static_cast<int>(a.cell);
    o.columns = static_cast<int>(a.cols);
    o.labels = a.labels;
    o.natural = a.natural;
    o.scale = a.scale;
    o.background = a.bg;
    const std::vector<std::string> files =
        Expand(std::vector<std::string>(a.positional.begin() + 1, a.positional.end()));
    return WriteContactSheet(files, a.positional[0], o) ? 0 : 1;
}

int Check(const Args& a) {
    const std::vector<std::string> files = Expand(a.positional);
    if (files.empty()) return Usage();
    int failures = 0;
    for (const auto& f : files) {
        std::string error;
        Surface img = RenderSvg(f, 1.0f, error);
        std::vector<std::string> problems = LintSvg(f);
        if (!img) problems.push_back("does not load: " + error);
        if (problems.empty()) {
            std::cout << "ok   " << f << " " << img->w << "x" << img->h << '\n';
            continue;
        }
        ++failures;
        for (const auto& p : problems)
            std::cout << "FAIL " << f << ": " << p << '\n';
    }
    std::cout << files.size() - failures << "/" << files.size() << " files clean\n";
    return failures == 0 ? 0 : 1;
}

// "@FILE" stands for the placements listed in FILE (whitespace separated, '#' starts a comment),
// so that a mock-up can be kept in the repo and redrawn after every change to the sprites.
bool ExpandPlacementFile(const std::string& path, std::vector<std::string>& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string word;
        while (words >> word)
            out.push_back(word);
    }
    return true;
}

int Compose(const Args& a) {
    if (a.positional.size() < 4) return Usage();
    float w = 0, h = 0;
    if (!ParsePositive(a.positional[1], w) || !ParsePositive(a.positional[2], h)) return Usage();
    std::vector<std::string> words;
    for (size_t i = 3; i < a.positional.size(); ++i) {
        const std::string& arg = a.positional[i];
        if (arg.size() > 1 && arg[0] == '@') {
            if (!ExpandPlacementFile(arg.substr(1), words)) {
                std::cerr << arg.substr(1) << ": cannot read\n";
                return 1;
            }
        } else {
            words.push_back(arg);
        }
    }
    std::vector<Placement> items;
    for (const auto& word : words) {
        Placement p;
        if (!ParsePlacement(word, p)) {
            std::cerr << "bad placement: " << word << '\n';
            return Usage();
        }
        items.push_back(std::move(p));
    }
    return WriteComposition(items, static_cast<int>(w), static_cast<int>(h), a.bg, a.positional[0])
               ? 0
               : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    Args args;
    if (!ParseArgs(argc, argv, args)) return Usage();
    // Only the image codecs are needed; no window, no video driver.
    if (IMG_Init(IMG_INIT_PNG) == 0) {
        std::cerr << "SDL2_image: " << IMG_GetError() << '\n';
        return 1;
    }
    const std::string command = argv[1];
    int rc = 2;
    if (command == "render") {
        rc = Render(args);
    } else if (command == "sheet") {
        rc = Sheet(args);
    } else if (command == "check") {
        rc = Check(args);
    } else if (command == "compose") {
        rc = Compose(args);
    } else {
        rc = Usage();
    }
    IMG_Quit();
    return rc;
}
