// The "sounds" generator: every "sound" entry of audio.manifest becomes a 16-bit mono WAV.
#include <cstdio>
#include <set>

#include "tools/assetgen/Generator.h"
#include "tools/assetgen/RecipeLine.h"
#include "tools/assetgen/SoundSynth.h"
#include "tools/assetgen/WavFile.h"

namespace assetgen {
namespace {

// A manifest that can't be read ends the run at once, whereas a bad entry only clears ok and the
// loop goes on, so one run reports the problems of all entries and still writes the good ones.
bool generateSounds(const Context& ctx) {
    std::vector<RecipeLine> lines;
    std::string error;
    if (!readRecipeFile(ctx.manifestDir + "/audio.manifest", lines, error)) {
        std::fprintf(stderr, "assetgen: sounds: %s\n", error.c_str());
        return false;
    }
    bool ok = true;
    std::set<std::string> written;
    for (const auto& block : recipeBlocks(lines, "sound")) {
        SoundRecipe recipe;
        if (!SoundSynth::parse(block, recipe)) {
            std::fprintf(stderr, "assetgen: sounds: %s: entry skipped\n", block.head->where().c_str());
            ok = false;
            continue;
        }
        // The name is claimed after parsing but before writing: an entry that failed to parse
        // leaves its name free for a later one, while a failed write keeps it taken.
        if (!written.insert(recipe.name).second) {
            std::fprintf(stderr, "assetgen: sounds: %s: %s is listed twice, the later entry is skipped\n",
                         block.head->where().c_str(), recipe.name.c_str());
            ok = false;
            continue;
        }
        if (!WavFile::write(ctx.outDir + "/" + recipe.name, SoundSynth::render(recipe),
                            SoundSynth::kSampleRate)) {
            std::fprintf(stderr, "assetgen: sounds: cannot write %s/%s\n", ctx.outDir.c_str(),
                         recipe.name.c_str());
            ok = false;
        }
    }
    if (written.empty()) {
        std::fprintf(stderr, "assetgen: sounds: audio.manifest has no sound entries\n");
        ok = false;
    }
    return ok;
}

// Initialising this constant makes the registration call during static initialisation; nothing
// here calls generateSounds directly.
const bool registered = registerGenerator("sounds", &generateSounds);

}  // namespace
}  // namespace assetgen
