/*
 * Lays the items out row by row on one surface, each shrunk if need be and centred in its cell
 * above its name, then saves the surface as a PNG. The item images are only read and stay with the
 * caller, while the sheet and its context are created and destroyed here.
 */
#include "tools/assetgen/ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/Fonts.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {

bool ContactSheet::write(const std::string& path, const std::string& title, const std::vector<Item>& items,
                         int cell, std::string& error) {
    const int label = 16, header = 40, pad = 6;
    int count = static_cast<int>(items.size());
    // The factor 1.6 makes the grid wider than tall: 10 items give sqrt(16) = 4 columns and 3
    // rows. The outer max keeps an empty list from dividing by zero on the next line.
    int columns = std::max(1, std::min(count, static_cast<int>(std::ceil(std::sqrt(count * 1.6)))));
    int rows = (count + columns - 1) / columns;
    int cw = cell + pad, ch = cell + label + pad;
    int width = columns * cw + pad, height = header + rows * ch + pad;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    setColor(cr, hex("#2A2D34"));
    cairo_paint(cr);
    drawTextLeft(cr, title + "  (" + std::to_string(count) + ")", pad + 4, header / 2.0,
                 {Font::UIBold, 20, hex("#FCA311")});
    for (int i = 0; i < count; ++i) {
        int x = pad + (i % columns) * cw, y = header + (i / columns) * ch;
        // Checkerboard behind the image.
        for (int ty = 0; ty < cell; ty += 8)
            for (int tx = 0; tx < cell; tx += 8) {
                setColor(cr, ((tx + ty) / 8) % 2 ? hex("#8A8F99") : hex("#B9BDC6"));
                // The min trims the last tiles when the cell is not a multiple of 8, so they don't
                // spill over the label or the neighbour.
                cairo_rectangle(cr, x + tx, y + ty, std::min(8, cell - tx), std::min(8, cell - ty));
                cairo_fill(cr);
            }
        cairo_surface_t* img = items[i].image;
        double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
        // Capped at 1 so small images keep their size; in a cell of 100, a 200 by 50 image gets
        // 0.5 and sits 37.5 down.
        double s = std::min(1.0, std::min(cell / iw, cell / ih));
        cairo_save(cr);
        cairo_translate(cr, x + (cell - iw * s) / 2, y + (cell - ih * s) / 2);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        drawText(cr, items[i].name, x + cell / 2.0, y + cell + label / 2.0 + 1,
                 {Font::UI, 11, {1, 1, 1, 1}, kInk, 0, static_cast<double>(cell)});
    }
    cairo_destroy(cr);
    cairo_status_t st = cairo_surface_write_to_png(sheet, path.c_str());
    cairo_surface_destroy(sheet);
    if (st != CAIRO_STATUS_SUCCESS) {
        error = path + ": " + cairo_status_to_string(st);
        return false;
    }
    return true;
}

}  // namespace assetgen
