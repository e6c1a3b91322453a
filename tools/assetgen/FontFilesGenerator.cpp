// The "fonts" generator: the font files of fonts.manifest under the names the game uses.
#include <cstdio>

#include "tools/assetgen/FontFiles.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/RecipeLine.h"

namespace assetgen {
namespace {

bool generateFonts(const Context& ctx) {
    std::vector<RecipeLine> lines;
    std::string error;
    if (!readRecipeFile(ctx.manifestDir + "/fonts.manifest", lines, error)) {
        std::fprintf(stderr, "assetgen: fonts: %s\n", error.c_str());
        return false;
    }
    bool ok = true;
    std::vector<FontAlias> fonts;
    for (const auto& block : recipeBlocks(lines, "font")) {
        FontAlias font;
        if (!FontFiles::parse(block, font)) {
            std::fprintf(stderr, "assetgen: fonts: %s: entry skipped\n", block.head->where().c_str());
            ok = false;
            continue;
        }
        // Every copy is attempted, so one run reports every missing package.
        ok = FontFiles::copy(font, ctx.outDir) && ok;
        fonts.push_back(font);
    }
    if (fonts.empty()) {
        std::fprintf(stderr, "assetgen: fonts: fonts.manifest has no font entries\n");
        return false;
    }
    return FontFiles::writeLicences(fonts, ctx.outDir) && ok;
}

const bool registered = registerGenerator("fonts", &generateFonts);

}  // namespace
}  // namespace assetgen
