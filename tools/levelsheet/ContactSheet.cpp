/*
 * Lays pictures out row by row on one sheet, each scaled to fit its cell with its proportions kept
 * and centred there, and saves the sheet as a PNG. The first picture that fails to load, convert
 * or draw ends the work with false and a message in `error`; the output is written only after all
 * of them are placed.
 */
#include "tools/levelsheet/ContactSheet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>

namespace levelsheet {

namespace {

// Lets unique_ptr free a surface on every return path, the early error ones included.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

constexpr Uint8 kGround[3] = {16, 18, 24};

}  // namespace

bool writeContactSheet(const std::vector<std::string>& pictures, const SheetLayout& layout,
                       const std::string& out, std::string& error) {
    if (pictures.empty() || layout.columns < 1 || layout.cellWidth < 1 || layout.cellHeight < 1) {
        error = "nothing to lay out";
        return false;
    }
    const int count = static_cast<int>(pictures.size());
    // Fewer pictures than columns narrow the sheet instead of leaving empty columns.
    const int columns = std::min(layout.columns, count);
    // Division rounded up: 7 pictures in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    // One gap before the first cell and one after each: 3 columns of 100 with a gap of 10 make 10
    // + 3 * 110 = 340.
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, layout.gap + columns * (layout.cellWidth + layout.gap),
                                                 layout.gap + rows * (layout.cellHeight + layout.gap), 32,
                                                 SDL_PIXELFORMAT_RGBA32));
    if (!sheet) {
        error = std::string("no sheet surface: ") + SDL_GetError();
        return false;
    }
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, kGround[0], kGround[1], kGround[2], 255));
    for (int i = 0; i < count; ++i) {
        Surface loaded(IMG_Load(pictures[i].c_str()));
        if (!loaded) {
            error = pictures[i] + ": " + IMG_GetError();
            return false;
        }
        Surface picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!picture) {
            error = pictures[i] + ": " + SDL_GetError();
            return false;
        }
        // The smaller ratio makes both sides fit: 400x100 in a 200x200 cell gives min(0.5, 2) =
        // 0.5, so 200x100 with 50 above it. Small pictures are enlarged the same way.
        const float scale = std::min(float(layout.cellWidth) / float(picture->w),
                                     float(layout.cellHeight) / float(picture->h));
        SDL_Rect cell;
        // A very long, thin picture could round down to 0 pixels; it keeps at least one.
        cell.w = std::max(1, int(float(picture->w) * scale));
        cell.h = std::max(1, int(float(picture->h) * scale));
        cell.x =
            layout.gap + (i % columns) * (layout.cellWidth + layout.gap) + (layout.cellWidth - cell.w) / 2;
        cell.y =
            layout.gap + (i / columns) * (layout.cellHeight + layout.gap) + (layout.cellHeight - cell.h) / 2;
        // Copies pixels with their alpha, so transparent parts of a picture stay transparent on
        // the sheet instead of showing the ground colour.
        SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
        if (SDL_BlitScaled(picture.get(), nullptr, sheet.get(), &cell) != 0) {
            error = pictures[i] + ": " + SDL_GetError();
            return false;
        }
    }
    if (IMG_SavePNG(sheet.get(), out.c_str()) != 0) {
        error = out + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace levelsheet
