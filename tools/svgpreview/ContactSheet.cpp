/*
 * Collects SVG files and draws them as a captioned grid. All images are loaded before the sheet is
 * created, because in natural mode the cell size depends on the largest one. Cell size and tile
 * count then fix the sheet size, and each tile's place follows from its index.
 */
#include "ContactSheet.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "LabelFont.hpp"

namespace svgpreview {

namespace fs = std::filesystem;

std::vector<std::string> ListSvgFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code overload, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") {
            files.push_back(entry.path().string());
        }
    }
    // Directory iteration has no defined order; sorting keeps sheets comparable between runs.
    std::sort(files.begin(), files.end());
    return files;
}

namespace {

constexpr int kPad = 12;
constexpr int kLabelHeight = 22;

struct Tile {
    std::string name;
    Surface image;  // null when the file failed to load
};

}  // namespace

bool WriteContactSheet(const std::vector<std::string>& files, const std::string& outPng,
                       const SheetOptions& options) {
    std::vector<Tile> tiles;
    bool allLoaded = true;
    int cellW = options.cell, cellH = options.cell;
    // Starts at the minimum so that the loop below can grow the cell to the largest image.
    if (options.natural) cellW = cellH = 1;
    for (const auto& file : files) {
        std::string error;
        Surface img = options.natural ? RenderSvg(file, options.scale, error)
                                      : RenderSvgFit(file, options.cell, options.cell, error);
        if (!img) {
            std::cerr << file << ": " << error << '\n';
            allLoaded = false;
        }
        if (img && options.natural) {
            cellW = std::max(cellW, img->w);
            cellH = std::max(cellH, img->h);
        }
        // A failed file is added too, with a null image, so it keeps its place and caption in the
        // grid.
        tiles.push_back({fs::path(file).stem().string(), std::move(img)});
    }
    if (tiles.empty()) {
        std::cerr << "no SVG files to draw\n";
        return false;
    }
    // A width still at 1 normally means nothing loaded; the configured size keeps the red cells
    // visible.
    if (options.natural && cellW == 1) cellW = cellH = options.cell;

    // Four files with six columns requested give four columns, so no empty space is left on the
    // right. The lower bound of 1 keeps the divisions below valid.
    const int columns = std::max(1, std::min<int>(options.columns, static_cast<int>(tiles.size())));
    // Rounds up: 13 tiles in 6 columns need (13 + 5) / 6 = 3 rows.
    const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
    const int labelH = options.labels ? kLabelHeight : 0;
    const int strideX = cellW + kPad;
    const int strideY = cellH + labelH + kPad;
    // Each stride includes the gap after its cell, and the extra kPad is the left and top border.
    // Six 160-pixel columns give 12 + 6 * 172 = 1044 pixels.
    Surface sheet = MakeCanvas(kPad + columns * strideX, kPad + rows * strideY, options.background);
    if (!sheet) {
        std::cerr << SDL_GetError() << '\n';
        return false;
    }

    LabelFont font(13);
    // 384 is half of 3 * 256. The default background sums to 18 + 54 + 92 = 164, so it gets light
    // ink; a transparent one gets dark ink.
    const bool darkBg = !options.background.transparent &&
                        (options.background.r + options.background.g + options.background.b) < 384;
    const SDL_Color ink = darkBg ? SDL_Color{220, 235, 245, 255} : SDL_Color{20, 30, 50, 255};

    for (size_t i = 0; i < tiles.size(); ++i) {
        const int cx = kPad + static_cast<int>(i % columns) * strideX;
        const int cy = kPad + static_cast<int>(i / columns) * strideY;
        const Tile& t = tiles[i];
        if (t.image) {
            Blit(t.image.get(), sheet.get(), cx + (cellW - t.image->w) / 2,
                 cy + (cellH - t.image->h) / 2);
        } else {
            SDL_Rect bad{cx, cy, cellW, cellH};
            SDL_FillRect(sheet.get(), &bad, SDL_MapRGBA(sheet->format, 200, 30, 30, 255));
        }
        if (options.labels && font.Ok()) {
            if (Surface label = font.Render(t.name, ink)) {
                // A caption wider than its cell starts at the cell's left edge instead of running
                // into the previous one.
                Blit(label.get(), sheet.get(), cx + std::max(0, (cellW - label->w) / 2),
                     cy + cellH + 3);
            }
        }
    }
    if (IMG_SavePNG(sheet.get(), outPng.c_str()) != 0) {
        std::cerr << outPng << ": " << IMG_GetError() << '\n';
        return false;
    }
    // The sheet is saved even when some files failed, and the result still reports them.
    return allLoaded;
}

}  // namespace svgpreview
