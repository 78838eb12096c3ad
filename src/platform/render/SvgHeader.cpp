/*
 * Finds the width and height an SVG states on its root element and works out the pixel size of its
 * raster. ReadSvgSize hands the start of a file to ParseSvgSize, which walks to the svg start tag,
 * cuts it out and puts both attribute values through Attribute and Pixels. A failure at any step
 * gives nullopt, so a caller gets both sizes or neither.
 */
#include "platform/render/SvgHeader.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include "platform/core/FloatText.hpp"

namespace dr {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The value of attribute `name` inside a start tag, without quotes.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos;
         at = tag.find(name, at + 1)) {
        // A whole attribute name: "stroke-width" is not "width".
        if (at == 0 || !IsSpace(tag[at - 1])) continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && IsSpace(tag[i]))
            ++i;
        // Without '=' the match was text inside another value, as in class="a width b", so the
        // search goes on to the next match.
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsSpace(tag[i]))
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        const char quote = tag[i];
        const std::size_t end = tag.find(quote, i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

// Refuses zero, negative and non-finite sizes, so RasterSize can divide by the result.
std::optional<float> Pixels(std::string_view v) {
    while (!v.empty() && IsSpace(v.front()))
        v.remove_prefix(1);
    while (!v.empty() && IsSpace(v.back()))
        v.remove_suffix(1);
    if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
    float value = 0.f;
    if (!ParseFloat(v, value) || !std::isfinite(value) || value <= 0.f) return std::nullopt;
    return value;
}

}  // namespace

std::optional<SvgSize> ParseSvgSize(std::string_view text) {
    std::size_t i = 0;
    while (true) {
        i = text.find('<', i);
        if (i == std::string_view::npos) return std::nullopt;
        // Comments are skipped whole, since one may contain "<svg" itself.
        if (text.substr(i, 4) == "<!--") {
            i = text.find("-->", i + 4);
            if (i == std::string_view::npos) return std::nullopt;
            continue;
        }
        // The character after the name must end it, so an element whose name merely begins with
        // "svg" is passed over.
        if (text.substr(i, 4) == "<svg" && i + 4 < text.size() &&
            (IsSpace(text[i + 4]) || text[i + 4] == '>' || text[i + 4] == '/'))
            break;
        ++i;
    }
    const std::size_t close = text.find('>', i);
    if (close == std::string_view::npos) return std::nullopt;
    // Cutting right after "<svg" keeps the space before the first attribute, which Attribute
    // needs: it refuses a name at index 0.
    const std::string_view tag = text.substr(i + 4, close - i - 4);
    const auto w = Attribute(tag, "width");
    const auto h = Attribute(tag, "height");
    if (!w || !h) return std::nullopt;
    const auto pw = Pixels(*w), ph = Pixels(*h);
    if (!pw || !ph) return std::nullopt;
    return SvgSize{*pw, *ph};
}

std::optional<SvgSize> ReadSvgSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // The root element opens the file; its start tag fits well inside this.
    std::string head(16384, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A short file sets the stream's fail state, but gcount still tells how much arrived; the
    // unused zero bytes are cut off before parsing.
    head.resize(static_cast<std::size_t>(in.gcount()));
    return ParseSvgSize(head);
}

// The smaller ratio wins, so both sides fit: 100 x 33 in a 50 x 50 box scales by 0.5 to 50 x 17,
// as 16.5 rounds up. A box with either side at zero or below counts as empty.
void RasterSize(SvgSize natural, int boxWidth, int boxHeight, int& width, int& height) {
    float scale = 1.f;
    if (boxWidth > 0 && boxHeight > 0) {
        scale = std::min(static_cast<float>(boxWidth) / natural.width,
                         static_cast<float>(boxHeight) / natural.height);
    }
    width = static_cast<int>(std::ceil(natural.width * scale));
    height = static_cast<int>(std::ceil(natural.height * scale));
}

}  // namespace dr
