#pragma once
// The fonts the art writes its words in: display (titles and buttons), UI (dialog-like text) and
// pixel (counters and digits), loaded from Debian's font packages by file.

#include <cairo.h>

#include <span>
#include <string>
#include <vector>

#include "tools/assetgen/Paint.h"

namespace assetgen {

enum class Font { Display, UI, UIBold, Pixel };

struct FontFile {
    Font font;
    const char* path;
    const char* package;  // the Debian package that installs it
};

// The font files the art is drawn with.
std::span<const FontFile> fontFiles();
// A line for each of `files` that FreeType cannot open, naming it and the package to install. The art
// is not made while one is missing: a stand-in font would make the pack depend on the machine.
std::vector<std::string> missingFonts(std::span<const FontFile> files);

// Selects `font` at `size` on `cr`. Should its file be missing (which writeArtPack refuses), cairo's
// default face is left selected.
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
