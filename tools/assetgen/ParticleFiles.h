#pragma once
// Particle effects of the pack: property lists in the common particle format (the keys the engine's
// particle system reads) and the small textures they name, drawn with Cairo.

#include <map>
#include <string>

#include "tools/assetgen/RecipeLine.h"

namespace assetgen {

struct ParticleEffect {
    std::string file;
    std::string texture;
    std::map<std::string, double> values;  // every numeric key of the property list
};

class ParticleFiles {
  public:
    // Every numeric key of the format, with the value an effect gets when its entry leaves it out.
    static const std::map<std::string, double>& defaults();

    // Reads "particle <file>.plist texture=<png> ..." (plist keys given directly, plus the shorthands
    // startColor=#RRGGBBAA, finishColor=, their ...Variance=, gravity=x:y, sourcePositionVariance=x:y).
    static bool parse(const RecipeBlock& block, ParticleEffect& effect);
    static bool writePlist(const ParticleEffect& effect, const std::string& path);
    // Reads "texture <file>.png look=droplet|chunk size=<px>" and draws it.
    static bool writeTexture(const RecipeBlock& block, const std::string& outDir);
};

}  // namespace assetgen
