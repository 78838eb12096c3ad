#include "SvgLint.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace svgpreview {

namespace {

// Elements and features the rasteriser ignores or gets wrong; drawing with them would look right
// in a browser and wrong in the game.
constexpr const char* kForbidden[] = {
    "<text",  "<filter", "<mask",    "<clipPath", "<pattern", "<use",          "<style",
    "<image", "href=",   "url(http", "<symbol",   "<tspan",   "<foreignObject"};

constexpr std::uintmax_t kMaxBytes = 8 * 1024;

// The rasteriser reads a bare number in a bounding-box gradient as pixels, not as a fraction of
// the shape ("x2=\"1\"" makes a one-pixel ramp), so such gradients must use percentages.
void LintGradients(const std::string& text, std::vector<std::string>& problems) {
    static const std::regex tag(R"re(<(linear|radial)Gradient\b[^>]*>)re");
    static const std::regex coord(R"re(\b(x1|y1|x2|y2|cx|cy|r|fx|fy)="([^"]*)")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag);
         it != std::sregex_iterator(); ++it) {
        const std::string t = it->str();
        if (t.find("userSpaceOnUse") != std::string::npos) continue;
        for (auto c = std::sregex_iterator(t.begin(), t.end(), coord); c != std::sregex_iterator();
             ++c) {
            if ((*c)[2].str().find('%') == std::string::npos) {
                problems.push_back("gradient " + (*c)[1].str() + "=\"" + (*c)[2].str() +
                                   "\" needs a percentage");
            }
        }
    }
}

}  // namespace

std::vector<std::string> LintSvg(const std::string& path) {
    std::vector<std::string> problems;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back("cannot open");
        return problems;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    for (const char* token : kForbidden) {
        if (text.find(token) != std::string::npos) {
            problems.push_back(std::string("uses ") + token);
        }
    }
    LintGradients(text, problems);
    if (text.find("viewBox") == std::string::npos) problems.push_back("no viewBox");
    if (text.find("width=") == std::string::npos || text.find("height=") == std::string::npos) {
        problems.push_back("no width/height on the root");
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxBytes) {
        problems.push_back("larger than 8 KB (" + std::to_string(size) + " bytes)");
    }
    return problems;
}

}  // namespace svgpreview
