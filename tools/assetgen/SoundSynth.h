#pragma once
// Sound effects from recipes: each effect is a few layers (a tone with pitch sweep, vibrato, FM or
// arpeggio, or a coloured noise), each with its own envelope and swept filters, mixed, echoed and
// normalised. Recipes come from the audio manifest's "sound" entries.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/RecipeLine.h"
#include "tools/assetgen/SynthOscillator.h"

namespace assetgen {

struct SweptFilter {
    bool on = false;
    double from = 1000, to = 1000, q = 0.707;
};

struct SoundLayer {
    enum class Source { Tone, White, Pink, Brown, Crackle };
    Source source = Source::Tone;
    SynthOscillator::Wave wave = SynthOscillator::Wave::Sine;
    double at = 0, len = 0.1;
    double freqFrom = 440, freqTo = 440, glide = 0;  // glide 0: the sweep takes the whole layer
    double duty = 0.5;
    double attack = 0.002, hold = 0, decay = 0;  // decay 0: no decay, the level holds to the end
    double gain = 1;
    double fmRatio = 0, fmIndex = 0;
    double vibRate = 0, vibDepth = 0;  // depth in semitones
    double amRate = 0, amDepth = 0;
    std::vector<double> arp;  // semitone steps, cycled every arpStep seconds
    double arpStep = 0.05;
    double crackle = 200;  // impulses per second for the crackle source
    double drive = 0;
    SweptFilter lowPass, highPass, bandPass;
    uint64_t seed = 1;
};

struct SoundRecipe {
    std::string name;
    double peak = 0.9;
    double echoDelay = 0, echoFeedback = 0;
    std::vector<SoundLayer> layers;
};

class SoundSynth {
  public:
    static constexpr int kSampleRate = 44100;

    // Reads a "sound <file>" block; problems are reported on stderr and give false.
    static bool parse(const RecipeBlock& block, SoundRecipe& recipe);
    // Mono samples in [-1, 1], normalised to the recipe's peak, starting and ending at silence.
    static std::vector<float> render(const SoundRecipe& recipe);

  private:
    static void renderLayer(const SoundLayer& layer, std::vector<float>& out);
};

}  // namespace assetgen
