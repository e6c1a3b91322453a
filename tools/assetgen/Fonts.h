#pragma once
// The fonts the art writes its words in: display (titles and buttons), UI (dialog-like text) and
// pixel (counters and digits), loaded from Debian's font packages by file.

#include <cairo.h>

#include <string>

#include "tools/assetgen/Paint.h"

namespace assetgen {

enum class Font { Display, UI, UIBold, Pixel };

// Selects `font` at `size` on `cr`. A font file that is missing is reported once on stderr and
// DejaVu Sans (through fontconfig) stands in, so the words still show.
void useFont(cairo_t* cr, Font font, double size);

struct TextStyle {
    Font font = Font::Display;
    double size = 32;
    Rgba fill{1, 1, 1, 1};
    Rgba outline = kInk;
    double outlineWidth = 0;  // 0: no outline
    double maxWidth = 0;      // >0: the size shrinks until the text fits
};

// Draws `text` centred on (cx, cy) (the middle of its ink box); returns the size used.
double drawText(cairo_t* cr, const std::string& text, double cx, double cy, TextStyle style);
// Left-aligned at x, vertically centred on cy.
double drawTextLeft(cairo_t* cr, const std::string& text, double x, double cy, TextStyle style);
// Words wrapped into lines no wider than `width`, drawn left-aligned from (x, top).
void drawParagraph(cairo_t* cr, const std::string& text, double x, double top, double width, TextStyle style,
                   double lineGap = 1.25);

}  // namespace assetgen
