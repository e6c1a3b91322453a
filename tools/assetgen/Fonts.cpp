/*
 * Draws text with cairo from a fixed set of font files opened through FreeType. Drawing starts by
 * selecting a face and size, then measures the text, and finally turns it into a path that is
 * outlined and filled. Single lines may shrink to fit a width, while paragraphs keep their size
 * and wrap. The faces are loaded on first use and shared by later calls; the check for missing
 * fonts opens the files separately with a FreeType library of its own.
 */
#include "tools/assetgen/Fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <sstream>
#include <vector>

namespace assetgen {
namespace {

const FontFile kFiles[] = {
    {Font::Display, "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf", "fonts-bebas-neue"},
    {Font::UI, "/usr/share/fonts/opentype/inter/Inter-Medium.otf", "fonts-inter"},
    {Font::UIBold, "/usr/share/fonts/opentype/inter/Inter-Bold.otf", "fonts-inter"},
    {Font::Pixel, "/usr/share/fonts/truetype/sixtyfour/C-64-Regular.ttf", "fonts-sixtyfour"},
};

// The array is indexed by the numeric value of Font, so a fifth enumerator needs a larger array as
// well as an entry in kFiles.
struct Faces {
    FT_Library library = nullptr;
    cairo_font_face_t* faces[4] = {};
};

// Cairo identifies user data by the address of this key; its contents do not matter.
const cairo_user_data_key_t kFaceKey{};

void doneFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

// Faces are made once and shared: cairo locks each FreeType face while it uses it, so the drawing
// threads may share them.
Faces& faces() {
    static Faces all;
    static std::once_flag once;
    std::call_once(once, [] {
        FT_Init_FreeType(&all.library);
        for (const FontFile& f : kFiles) {
            FT_Face face = nullptr;
            int slot = static_cast<int>(f.font);
            // A font that cannot be opened leaves its slot null, and the others still load.
            if (!all.library || FT_New_Face(all.library, f.path, 0, &face) != 0) continue;
            cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
            // The FreeType face must outlive the cairo face built on it, so cairo is given the job
            // of releasing it through doneFace.
            cairo_font_face_set_user_data(cf, &kFaceKey, face, doneFace);
            all.faces[slot] = cf;
        }
    });
    return all;
}

void textPath(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& s) {
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    // The stroke is centred on the glyph edge, so it is drawn at twice the width and the fill then
    // covers the inner half: an outlineWidth of 3 strokes 6 and leaves 3 showing. The path is
    // preserved because the fill needs it too.
    if (s.outlineWidth > 0) {
        setColor(cr, s.outline);
        cairo_set_line_width(cr, s.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, s.fill);
    cairo_fill(cr);
}

// Shrinks s.size in place, so the caller's style and ext both match the size finally selected on
// cr. Each round takes off 6%, for example 32, 30.08, 28.28. Once the size is 6 or less the loop
// ends even if the text is still too wide.
double fitted(cairo_t* cr, const std::string& text, TextStyle& s, cairo_text_extents_t& ext) {
    for (;;) {
        useFont(cr, s.font, s.size);
        cairo_text_extents(cr, text.c_str(), &ext);
        if (s.maxWidth <= 0 || ext.width + s.outlineWidth * 2 <= s.maxWidth || s.size <= 6) return s.size;
        s.size *= 0.94;
    }
}

}  // namespace

std::span<const FontFile> fontFiles() {
    return kFiles;
}

std::vector<std::string> missingFonts(std::span<const FontFile> files) {
    std::vector<std::string> missing;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return {"FreeType cannot start, so no font can be read"};
    for (const FontFile& f : files) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, f.path, 0, &face) == 0) {
            FT_Done_Face(face);
            continue;
        }
        missing.push_back(std::string("font ") + f.path +
                          " is missing or not a font: install the Debian package " + f.package);
    }
    FT_Done_FreeType(library);
    return missing;
}

void useFont(cairo_t* cr, Font font, double size) {
    cairo_set_font_face(cr, faces().faces[static_cast<int>(font)]);
    cairo_set_font_size(cr, size);
    // Grey-scale antialiasing without hinting: the same pixels on every machine with these fonts.
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

double drawText(cairo_t* cr, const std::string& text, double cx, double cy, TextStyle style) {
    cairo_text_extents_t ext;
    double size = fitted(cr, text, style, ext);
    cairo_new_path(cr);
    // Extents are relative to the text origin on the baseline, so the bearings are subtracted to
    // centre the ink. With height 20, y_bearing -20 and cy 50, the baseline lands at 50 - 10 + 20
    // = 60.
    textPath(cr, text, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing, style);
    return size;
}

double drawTextLeft(cairo_t* cr, const std::string& text, double x, double cy, TextStyle style) {
    cairo_text_extents_t ext;
    double size = fitted(cr, text, style, ext);
    cairo_new_path(cr);
    textPath(cr, text, x - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing, style);
    return size;
}

void drawParagraph(cairo_t* cr, const std::string& text, double x, double top, double width, TextStyle style,
                   double lineGap) {
    useFont(cr, style.font, style.size);
    std::istringstream words(text);
    std::vector<std::string> lines;
    std::string word, line;
    while (words >> word) {
        std::string trial = line.empty() ? word : line + " " + word;
        cairo_text_extents_t ext;
        cairo_text_extents(cr, trial.c_str(), &ext);
        // A single word wider than the width gets a line to itself and is not split. Line breaks
        // in the text count as plain spaces.
        if (ext.x_advance > width && !line.empty()) {
            lines.push_back(line);
            line = word;
        } else {
            line = trial;
        }
    }
    if (!line.empty()) lines.push_back(line);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // Text is placed by its baseline, so the first line sits one ascent below top; size 20 with a
    // lineGap of 1.25 then steps 25 per line.
    double y = top + fe.ascent;
    for (const auto& l : lines) {
        cairo_new_path(cr);
        textPath(cr, l, x, y, style);
        y += style.size * lineGap;
    }
}

}  // namespace assetgen
