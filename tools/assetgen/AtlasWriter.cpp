/*
 * Packs the images of one sheet into a texture and describes it in a property list. layout()
 * decides the places, plist() turns them into text, and write() copies the pixels and saves both
 * files. Names, images and frames are matched by index alone, so write() needs the same images in
 * the same order as the layout() call that filled its layout.
 */
#include "tools/assetgen/AtlasWriter.h"

#include <fstream>
#include <sstream>

#include "tools/assetgen/PngFile.h"
#include "tools/assetgen/RectPacker.h"

namespace assetgen {
namespace {
// Empty pixels between frames so that filtered sampling never bleeds a neighbour in.
constexpr int kGap = 2;

// Quotes are left as they are, which is fine for element text but not for attribute values.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}
}  // namespace

bool AtlasWriter::layout(const std::string& sheet, const std::vector<std::string>& names,
                         const std::vector<cairo_surface_t*>& images, int maxSide, AtlasLayout& out,
                         std::string& error) {
    std::vector<std::pair<int, int>> sizes;
    // Each image is packed with the gap on its right and bottom: 30 x 10 asks for 32 x 12. The
    // frames below take the gap off again, so the list records 30 x 10.
    for (cairo_surface_t* s : images)
        sizes.emplace_back(cairo_image_surface_get_width(s) + kGap, cairo_image_surface_get_height(s) + kGap);
    RectPacker::Result packed = RectPacker::pack(sizes, maxSide);
    // On failure `out` is left untouched.
    if (!packed.ok) {
        error = "sheet " + sheet + ": " + std::to_string(images.size()) + " frames do not fit in " +
                std::to_string(maxSide) + "x" + std::to_string(maxSide);
        return false;
    }
    out.textureFile = sheet + ".png";
    out.width = packed.width;
    out.height = packed.height;
    // Lets a caller reuse a layout without keeping frames of an earlier sheet.
    out.frames.clear();
    for (size_t i = 0; i < images.size(); ++i)
        out.frames.push_back({names[i], packed.places[i].x, packed.places[i].y, sizes[i].first - kGap,
                              sizes[i].second - kGap});
    return true;
}

std::string AtlasWriter::plist(const AtlasLayout& layout) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    // Since frames are untrimmed, the offset is zero and the source size repeats the frame size. A
    // 30 x 10 image at (32, 0) gets the frame {{32,0},{30,10}} and the sourceSize {30,10}.
    for (const AtlasFrame& f : layout.frames) {
        o << "\t\t<key>" << xmlEscape(f.name) << "</key>\n\t\t<dict>\n"
          << "\t\t\t<key>frame</key>\n\t\t\t<string>{{" << f.x << "," << f.y << "},{" << f.width << ","
          << f.height << "}}</string>\n"
          << "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n"
          << "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n"
          << "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{0,0},{" << f.width << "," << f.height
          << "}}</string>\n"
          << "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{" << f.width << "," << f.height << "}</string>\n"
          << "\t\t</dict>\n";
    }
    o << "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n"
      << "\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
      << "\t\t<key>size</key>\n\t\t<string>{" << layout.width << "," << layout.height << "}</string>\n"
      << "\t\t<key>textureFileName</key>\n\t\t<string>" << xmlEscape(layout.textureFile) << "</string>\n"
      << "\t</dict>\n</dict>\n</plist>\n";
    return o.str();
}

bool AtlasWriter::write(const std::string& dir, const std::string& sheet, const AtlasLayout& layout,
                        const std::vector<cairo_surface_t*>& images, std::string& error) {
    cairo_surface_t* atlas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout.width, layout.height);
    cairo_t* cr = cairo_create(atlas);
    // SOURCE copies colour and alpha as they are instead of blending. The rectangle in the loop
    // must bound each copy, because outside its image the source is transparent and would erase
    // frames already placed.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (size_t i = 0; i < images.size(); ++i) {
        const AtlasFrame& f = layout.frames[i];
        cairo_set_source_surface(cr, images[i], f.x, f.y);
        cairo_rectangle(cr, f.x, f.y, f.width, f.height);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    std::string png = dir + "/" + layout.textureFile;
    const bool written = writePng(atlas, png, error);
    // Released before the result is checked, so both outcomes free it. When the texture fails, no
    // property list is written.
    cairo_surface_destroy(atlas);
    if (!written) return false;
    std::string path = dir + "/" + sheet + ".plist";
    std::ofstream out(path, std::ios::binary);
    out << plist(layout);
    // A stream that failed to open ignores the output and stays failed, so this test covers the
    // open as well.
    if (!out) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

}  // namespace assetgen
