// The "particles" generator: the particle textures and property lists of particles.manifest.
#include <cstdio>
#include <set>

#include "tools/assetgen/Generator.h"
#include "tools/assetgen/ParticleFiles.h"
#include "tools/assetgen/RecipeLine.h"

namespace assetgen {
namespace {

// Textures come first because the set of those written is what each effect's texture name is
// checked against. Only an unreadable manifest stops the run early; other failures clear ok and
// the remaining entries are still processed.
bool generateParticles(const Context& ctx) {
    std::vector<RecipeLine> lines;
    std::string error;
    if (!readRecipeFile(ctx.manifestDir + "/particles.manifest", lines, error)) {
        std::fprintf(stderr, "assetgen: particles: %s\n", error.c_str());
        return false;
    }
    bool ok = true;
    std::set<std::string> textures;
    for (const auto& block : recipeBlocks(lines, "texture")) {
        if (ParticleFiles::writeTexture(block, ctx.outDir))
            textures.insert(block.head->word(1));
        else
            ok = false;
    }
    int written = 0;
    for (const auto& block : recipeBlocks(lines, "particle")) {
        ParticleEffect effect;
        if (!ParticleFiles::parse(block, effect)) {
            std::fprintf(stderr, "assetgen: particles: %s: entry skipped\n", block.head->where().c_str());
            ok = false;
            continue;
        }
        // The names are compared as exact strings. A texture whose own entry failed is missing
        // from the set too, so effects that use it are reported as well. The property list is
        // still written, but the run counts as failed.
        if (!textures.count(effect.texture)) {
            std::fprintf(stderr, "assetgen: particles: %s: texture %s is not made by any texture entry\n",
                         block.head->where().c_str(), effect.texture.c_str());
            ok = false;
        }
        if (!ParticleFiles::writePlist(effect, ctx.outDir + "/" + effect.file)) {
            std::fprintf(stderr, "assetgen: particles: cannot write %s/%s\n", ctx.outDir.c_str(),
                         effect.file.c_str());
            ok = false;
        }
        // Counts entries that parsed, even if saving failed.
        ++written;
    }
    if (written == 0) {
        std::fprintf(stderr, "assetgen: particles: particles.manifest has no particle entries\n");
        ok = false;
    }
    return ok;
}

// Initialising this constant is what registers the generator, at program start and without an
// explicit call.
const bool registered = registerGenerator("particles", &generateParticles);

}  // namespace
}  // namespace assetgen
