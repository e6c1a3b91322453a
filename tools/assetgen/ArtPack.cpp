/*
 * Turns the image manifest into the files of the art pack, and registers that work as the "art"
 * generator when the program starts. Selected images are drawn in parallel: single images are
 * saved by the thread that drew them, while sheet images stay in memory until a second parallel
 * pass packs each sheet into an atlas. Both passes write results and errors into slots chosen by
 * index, and these are read only after the threads have joined, so problems appear in a stable
 * order. One failed image makes the result false but does not stop the others.
 */
#include "tools/assetgen/ArtPack.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "tools/assetgen/AtlasWriter.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/Fonts.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Looks.h"
#include "tools/assetgen/PngFile.h"

namespace assetgen {
namespace {

// Runs job(i) for i in [0, n) on a few threads. Each job writes only its own slot, so the outcome
// does not depend on the scheduling.
template <typename Job>
void parallelFor(size_t n, unsigned threads, Job job) {
    // The shared counter hands each index to exactly one worker. The calling thread works too, so
    // threads = 4 starts three more, and 0 or 1 runs everything here. The workers hold references
    // to these locals, so the joins must come before the return. A job must not throw, because an
    // exception leaving a std::thread ends the program.
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < n; i = next++) job(i);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
}

// A copy no larger than `side` for the contact sheet of single images.
cairo_surface_t* thumbnail(cairo_surface_t* img, int side) {
    double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    // Only ever shrinks: 512 x 128 with side 256 gives s = 0.5 and 256 x 64, while a smaller image
    // keeps s = 1. The max(1, ...) below keeps a very thin image from rounding to a zero side.
    double s = std::min(1.0, side / std::max(w, h));
    cairo_surface_t* t =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, int(w * s)), std::max(1, int(h * s)));
    cairo_t* cr = cairo_create(t);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return t;
}

bool wanted(const ArtOptions& o, const std::string& sheet) {
    return o.only.empty() || o.only.count(sheet) > 0;
}

// Leaves `only` and `threads` at their defaults, so a run through the registry makes the whole
// pack.
bool generateArt(const Context& ctx) {
    ArtOptions o;
    o.manifestDir = ctx.manifestDir + "/images";
    o.outDir = ctx.outDir;
    o.contactSheets = ctx.contactSheets;
    std::vector<std::string> problems;
    bool ok = writeArtPack(o, problems);
    for (const auto& p : problems) std::fprintf(stderr, "assetgen: art: %s\n", p.c_str());
    return ok;
}

const bool registered = registerGenerator("art", &generateArt);

}  // namespace

// The caller owns the returned surface. `problem` may be null when the text is not wanted.
cairo_surface_t* drawImage(const ImageEntry& e, std::string* problem) {
    LookFn look = findLook(e.look);
    if (!look) {
        if (problem)
            *problem =
                e.source + ":" + std::to_string(e.line) + ": " + e.name + ": unknown look '" + e.look + "'";
        return nullptr;
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.width, e.height);
    cairo_t* cr = cairo_create(s);
    look(cr, e);
    // Cairo errors stick to the context, so this one check covers the surface creation and every
    // call the look made on it. It has to be read before the context is destroyed.
    cairo_status_t st = cairo_status(cr);
    cairo_destroy(cr);
    if (st != CAIRO_STATUS_SUCCESS) {
        if (problem) *problem = e.name + ": drawing failed: " + cairo_status_to_string(st);
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_surface_flush(s);
    return s;
}

bool writeArtPack(const ArtOptions& o, std::vector<std::string>& problems) {
    std::vector<std::string> missing = missingFonts(fontFiles());
    if (!missing.empty()) {
        problems.insert(problems.end(), missing.begin(), missing.end());
        return false;
    }
    Manifest m = Manifest::read(o.manifestDir, problems);
    // Counts whatever is already in the vector, so callers must pass it in empty. A bad manifest
    // line makes the result false, yet the entries that were read are still drawn.
    bool ok = problems.empty();
    if (m.images().empty()) {
        problems.push_back(o.manifestDir + ": no images listed");
        return false;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(o.outDir, ec);
    std::string contactDir = o.outDir + "/contact";
    if (o.contactSheets) fs::create_directories(contactDir, ec);

    // These pointers lead into m, which must stay alive and unchanged until the end of the
    // function.
    std::vector<const ImageEntry*> todo;
    for (const auto& e : m.images())
        if (wanted(o, e.sheet)) todo.push_back(&e);
    // Sized up front so that threads write to separate elements and nothing reallocates under
    // them.
    std::vector<cairo_surface_t*> drawn(todo.size(), nullptr);
    std::vector<std::string> errors(todo.size());
    // hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into 1.
    unsigned threads = o.threads ? o.threads : std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    parallelFor(todo.size(), threads, [&](size_t i) {
        const ImageEntry& e = *todo[i];
        cairo_surface_t* s = drawImage(e, &errors[i]);
        // A failed image leaves null in its slot, and a sheet image is kept at full size for
        // packing.
        if (!s || !e.isFile()) {
            drawn[i] = s;
            return;
        }
        // Single images are written at once, which spreads the PNG encoding over the threads too.
        std::string path = o.outDir + "/" + e.name;
        writePng(s, path, errors[i]);
        // From here the slot of a single image holds its thumbnail or null, never the full
        // picture, which is freed at once to keep memory down.
        drawn[i] = o.contactSheets ? thumbnail(s, 256) : nullptr;
        cairo_surface_destroy(s);
    });
    for (const auto& err : errors)
        if (!err.empty()) {
            problems.push_back(err);
            ok = false;
        }

    std::vector<ContactSheet::Item> fileItems;
    // Without contact sheets these slots are all null, so the list stays empty.
    for (size_t i = 0; i < todo.size(); ++i)
        if (todo[i]->isFile() && drawn[i]) fileItems.push_back({todo[i]->name, drawn[i]});

    // Sheets, in declaration order.
    std::vector<const SheetDecl*> sheets;
    for (const auto& s : m.sheets())
        if (wanted(o, s.name)) sheets.push_back(&s);
    std::vector<std::string> sheetErrors(sheets.size());
    parallelFor(
        sheets.size(), std::min<unsigned>(threads, static_cast<unsigned>(sheets.size())), [&](size_t k) {
            const SheetDecl& sheet = *sheets[k];
            std::vector<std::string> names;
            std::vector<cairo_surface_t*> images;
            for (size_t i = 0; i < todo.size(); ++i)
                if (todo[i]->sheet == sheet.name && drawn[i]) {
                    names.push_back(todo[i]->name);
                    images.push_back(drawn[i]);
                }
            // Nothing to pack when no image of the sheet was selected or drawn; drawing failures
            // are already in `errors`.
            if (images.empty()) return;
            AtlasLayout layout;
            std::string& err = sheetErrors[k];
            if (!AtlasWriter::layout(sheet.name, names, images, sheet.maxSide, layout, err)) return;
            if (!AtlasWriter::write(o.outDir, sheet.name, layout, images, err)) return;
            if (o.contactSheets) {
                std::vector<ContactSheet::Item> items;
                for (size_t i = 0; i < names.size(); ++i) items.push_back({names[i], images[i]});
                ContactSheet::write(contactDir + "/" + sheet.name + ".png", sheet.name, items, 128, err);
            }
        });
    for (const auto& err : sheetErrors)
        if (!err.empty()) {
            problems.push_back(err);
            ok = false;
        }
    if (o.contactSheets && !fileItems.empty()) {
        std::string err;
        if (!ContactSheet::write(contactDir + "/files.png", "single images", fileItems, 256, err)) {
            problems.push_back(err);
            ok = false;
        }
    }
    // The item lists and the atlas pass only borrow these surfaces, so they are released last.
    for (cairo_surface_t* s : drawn)
        if (s) cairo_surface_destroy(s);
    return ok;
}

}  // namespace assetgen
