/*
 * Turns recipe entries into two kinds of output: XML property lists that describe particle
 * effects, and small square PNG images drawn with Cairo. An effect passes through parse, which
 * lays the entry's own keys over a table of defaults and its shorthands over both, and then
 * through writePlist, which writes whatever values the effect holds. Mistakes are noted on the
 * recipe lines and reported together once checking ends, so one run can show several. Textures
 * take a separate path that reads, checks, draws and saves in one call.
 */
#include "tools/assetgen/ParticleFiles.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <pugixml.hpp>

#include "tools/assetgen/PngFile.h"

namespace assetgen {
namespace {

// Keys whose values are whole numbers in the format; everything else is a real.
const char* const kIntegerKeys[] = {"maxParticles", "emitterType", "blendFuncSource", "blendFuncDestination"};

// Both formatNumber and writePlist ask this, so the text of a value and the element around it
// agree: a key listed above is rounded and goes into an integer element, never a fraction into
// one.
bool isInteger(const std::string& key) {
    for (const char* k : kIntegerKeys)
        if (key == k) return true;
    return false;
}

// "#RRGGBB" or "#RRGGBBAA" into the four keys `key` + Red/Green/Blue/Alpha.
void readColour(const RecipeLine& line, const std::string& key, ParticleEffect& effect) {
    // Without the shorthand the four channels keep what parse stored earlier, from the defaults or
    // from keys such as startColorRed.
    if (!line.has(key)) return;
    const std::string hex = line.text(key, "");
    unsigned r = 0, g = 0, b = 0, a = 255;
    int n = 0;
    // The length counts the '#', so 7 means six digits and 9 means eight.
    bool good = !hex.empty() && hex[0] == '#' && (hex.size() == 7 || hex.size() == 9);
    // With six digits the fourth conversion finds nothing, so n is 3 and a keeps its 255, which
    // makes the colour fully opaque. "#8A0303" gives r = 138, stored below as 138 / 255, about
    // 0.541.
    if (good) n = std::sscanf(hex.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a);
    if (!good || n < 3) {
        line.fail(key + "=" + hex + " is not a colour #RRGGBB or #RRGGBBAA");
        return;
    }
    effect.values[key + "Red"] = r / 255.0;
    effect.values[key + "Green"] = g / 255.0;
    effect.values[key + "Blue"] = b / 255.0;
    effect.values[key + "Alpha"] = a / 255.0;
}

void readPair(const RecipeLine& line, const std::string& key, const std::string& x, const std::string& y,
              ParticleEffect& effect) {
    // As with the colours, an absent shorthand must not overwrite values given through the
    // separate x and y keys.
    if (!line.has(key)) return;
    auto [a, b] = line.range(key, {0, 0});
    effect.values[x] = a;
    effect.values[y] = b;
}

// Whole-number keys round to the nearest integer, halves away from zero, so 2.5 becomes "3". Other
// values keep six significant digits: 138 / 255 becomes "0.541176". Either form fits well within
// the 32 bytes.
std::string formatNumber(const std::string& key, double v) {
    char buffer[32];
    if (isInteger(key))
        std::snprintf(buffer, sizeof buffer, "%ld", std::lround(v));
    else
        std::snprintf(buffer, sizeof buffer, "%.6g", v);
    return buffer;
}

// A soft round drop, white so that the effect's colours tint it.
void drawDroplet(cairo_t* cr, double size) {
    // Both circles of the gradient share the centre, and the outer radius is half the size, so the
    // drop touches the edges of the image. At size 32 the radius is 16 and the 0.55 stop lies 8.8
    // pixels out.
    cairo_pattern_t* p =
        cairo_pattern_create_radial(size * 0.5, size * 0.5, 0, size * 0.5, size * 0.5, size * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 1, 1, 0.85);
    // Alpha reaches zero exactly at the rim of the arc filled below, so the drop fades out with no
    // visible edge.
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, size * 0.5, size * 0.5, size * 0.5, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context took its own reference in cairo_set_source; this releases the one that creation
    // returned.
    cairo_pattern_destroy(p);
}

// A torn chunk in its own colours (the effect leaves them untinted): flesh in the blood reds with a
// strip of the character's charcoal cloth and a dark outline.
void drawChunk(cairo_t* cr, double size) {
    // Corner points as fractions of the image size, so the same shape serves every size.
    static const double outline[][2] = {{0.22, 0.30}, {0.45, 0.14}, {0.70, 0.20}, {0.86, 0.42},
                                        {0.80, 0.70}, {0.58, 0.86}, {0.30, 0.80}, {0.14, 0.58}};
    // The outline is built twice, because turning it into a clip consumes the current path and the
    // final stroke needs it again.
    auto path = [&] {
        cairo_move_to(cr, outline[0][0] * size, outline[0][1] * size);
        for (const auto& p : outline) cairo_line_to(cr, p[0] * size, p[1] * size);
        cairo_close_path(cr);
    };
    path();
    cairo_set_source_rgb(cr, 0x8A / 255.0, 0x03 / 255.0, 0x03 / 255.0);
    // Fills but keeps the path, which the clip two lines down still needs.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0x23 / 255.0, 0x26 / 255.0, 0x2B / 255.0);
    // The strip runs from 0.62 to 1.02 of the height, slightly past the bottom; the clip trims it
    // to the chunk.
    cairo_rectangle(cr, 0, size * 0.62, size, size * 0.4);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0xC2 / 255.0, 0x18 / 255.0, 0x07 / 255.0);
    cairo_arc(cr, size * 0.42, size * 0.36, size * 0.14, 0, 2 * M_PI);
    cairo_fill(cr);
    // Lifts the clip before stroking. A stroke is centred on its path, so its outer half would
    // otherwise be cut away.
    cairo_restore(cr);
    path();
    // The line grows with the image but never gets thinner than 1.5: size 32 gives 2, while size
    // 16 would give 1 and is raised to 1.5. The two meet at size 24.
    cairo_set_line_width(cr, std::max(1.5, size / 16));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 0.16, 0.02, 0.02);
    cairo_stroke(cr);
}

}  // namespace

// This table also decides which numeric keys an entry can set by name, since parse walks it to
// look them up. A key added here is read and written with no further change, unless it is a whole
// number, which needs a place in kIntegerKeys too. The map is built once, on the first call.
const std::map<std::string, double>& ParticleFiles::defaults() {
    static const std::map<std::string, double> all = [] {
        std::map<std::string, double> d;
        for (const char* key : {"angle",
                                "angleVariance",
                                "duration",
                                "emitterType",
                                "finishParticleSize",
                                "finishParticleSizeVariance",
                                "gravityx",
                                "gravityy",
                                "maxRadius",
                                "maxRadiusVariance",
                                "minRadius",
                                "minRadiusVariance",
                                "particleLifespan",
                                "particleLifespanVariance",
                                "radialAccelVariance",
                                "radialAcceleration",
                                "rotatePerSecond",
                                "rotatePerSecondVariance",
                                "rotationEnd",
                                "rotationEndVariance",
                                "rotationStart",
                                "rotationStartVariance",
                                "sourcePositionVariancex",
                                "sourcePositionVariancey",
                                "sourcePositionx",
                                "sourcePositiony",
                                "speed",
                                "speedVariance",
                                "startParticleSize",
                                "startParticleSizeVariance",
                                "tangentialAccelVariance",
                                "tangentialAcceleration"})
            d[key] = 0;
        for (const char* stem : {"startColor", "finishColor"})
            for (const char* channel : {"Red", "Green", "Blue", "Alpha"}) {
                // The names must match what readColour builds: the shorthand key followed by the
                // channel, as in startColorVarianceRed. Colours start as opaque white with no
                // variance.
                d[std::string(stem) + channel] = 1;
                d[std::string(stem) + "Variance" + channel] = 0;
            }
        // These assignments come after the loop because they replace the zeros it gave to
        // duration, particleLifespan and the two sizes.
        d["maxParticles"] = 50;
        d["duration"] = 0.1;
        d["particleLifespan"] = 1;
        d["startParticleSize"] = 16;
        d["finishParticleSize"] = 16;
        d["blendFuncSource"] = 770;
        d["blendFuncDestination"] = 771;
        return d;
    }();
    return all;
}

// Fills effect even when the entry is faulty; callers must use it only if the result is true. A
// failed check does not end the function, and the verdict comes from reportProblems at the end.
bool ParticleFiles::parse(const RecipeBlock& block, ParticleEffect& effect) {
    const RecipeLine& line = *block.head;
    effect.file = line.word(1);
    // ".plist" has six characters, so seven demands at least one before it. The length test must
    // come first: on a shorter name the subtraction would wrap around and substr would throw.
    if (effect.file.size() < 7 || effect.file.substr(effect.file.size() - 6) != ".plist")
        line.fail("a particle entry is \"particle <name>.plist\"");
    effect.texture = line.text("texture", "");
    if (effect.texture.empty()) line.fail("texture=<file>.png is required");
    // Drops anything left in an effect that is used again; the loop then takes each key from the
    // entry or falls back to its default.
    effect.values = defaults();
    for (const auto& [key, fallback] : defaults()) effect.values[key] = line.number(key, fallback);
    // The shorthands are read after the plain keys, so where an entry gives both, the shorthand
    // wins.
    for (const char* key : {"startColor", "finishColor", "startColorVariance", "finishColorVariance"})
        readColour(line, key, effect);
    readPair(line, "gravity", "gravityx", "gravityy", effect);
    readPair(line, "sourcePositionVariance", "sourcePositionVariancex", "sourcePositionVariancey", effect);
    if (effect.values["maxParticles"] < 1 || effect.values["particleLifespan"] <= 0)
        line.fail("maxParticles must be at least 1 and particleLifespan above 0");
    const double type = effect.values["emitterType"];
    // Compared before any rounding, so a value such as 0.5 is refused rather than written as 1.
    if (type != 0 && type != 1) line.fail("emitterType is 0 (gravity) or 1 (radius)");
    for (const auto* body : block.body) body->fail("particle entries take no indented lines");
    return reportProblems(block);
}

bool ParticleFiles::writePlist(const ParticleEffect& effect, const std::string& path) {
    pugi::xml_document doc;
    // With a declaration node of its own in the document, pugixml does not add its default one on
    // saving.
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value(
            "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    auto plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    auto dict = plist.append_child("dict");
    // Merging the texture name into a sorted map puts it in its alphabetical place among the
    // numbers and gives the same key order on every run.
    std::map<std::string, std::string> entries;
    for (const auto& [key, value] : effect.values) entries[key] = formatNumber(key, value);
    entries["textureFileName"] = effect.texture;
    for (const auto& [key, text] : entries) {
        // A plist dict pairs by position, so each key element must be followed directly by its
        // value.
        dict.append_child("key").text().set(key.c_str());
        const char* type = key == "textureFileName" ? "string" : isInteger(key) ? "integer" : "real";
        dict.append_child(type).text().set(text.c_str());
    }
    return doc.save_file(path.c_str(), "    ");
}

bool ParticleFiles::writeTexture(const RecipeBlock& block, const std::string& outDir) {
    const RecipeLine& line = *block.head;
    const std::string file = line.word(1);
    const std::string look = line.choice("look", {"droplet", "chunk"});
    // The cast drops a fraction, so 32.9 gives 32, and the range check below sees the truncated
    // number.
    const int size = static_cast<int>(line.number("size", 32));
    if (file.size() < 5 || file.substr(file.size() - 4) != ".png")
        line.fail("a texture entry is \"texture <name>.png\"");
    if (size < 4 || size > 256) line.fail("size lies within 4 to 256 pixels");
    // Nothing is drawn or written until the entry has passed every check, so the size used for the
    // surface is within range.
    if (!reportProblems(block)) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    if (look == "droplet")
        drawDroplet(cr, size);
    else
        drawChunk(cr, size);
    // The surface outlives the context, as it holds a reference of its own; it is released only
    // after writePng has read its pixels.
    cairo_destroy(cr);
    const std::string path = outDir + "/" + file;
    std::string error;
    const bool ok = writePng(surface, path, error);
    cairo_surface_destroy(surface);
    // The message from writePng already begins with the path.
    if (!ok) std::fprintf(stderr, "assetgen: particles: cannot write %s\n", error.c_str());
    return ok;
}

}  // namespace assetgen
