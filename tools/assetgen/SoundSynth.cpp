/*
 * Builds sound effects in two stages. parse reads a recipe block line by line through readLayer
 * and readFilter, passing values that break a rule to fail, and takes its result from
 * reportProblems at the end. render then has renderLayer add each layer to one shared buffer, runs
 * the echo over the mix, filters out DC, fades the end and scales to the recipe's peak. It divides
 * by fields such as len and arpStep without testing them, so it relies on the limits that the
 * reading stage checks.
 */
#include "tools/assetgen/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/SynthFilter.h"
#include "tools/assetgen/SynthRandom.h"

namespace assetgen {
namespace {

constexpr double kRate = SoundSynth::kSampleRate;
constexpr int kControlStep = 16;  // samples between filter coefficient updates

// Moves by equal ratios when both ends are positive, so pitch glides evenly to the ear: 200 to 800
// at x = 0.5 gives 400, not 500. A ratio needs positive ends, hence the linear fallback. Clamping
// x holds the end value once the sweep is over.
double sweep(double from, double to, double x) {
    x = std::clamp(x, 0.0, 1.0);
    if (from > 0 && to > 0) return from * std::pow(to / from, x);
    return from + (to - from) * x;
}

SweptFilter readFilter(const RecipeLine& line, const std::string& key) {
    SweptFilter f;
    if (!line.has(key)) return f;
    f.on = true;
    auto [from, to] = line.range(key, {1000, 1000});
    f.from = from;
    f.to = to;
    // The three filters of a layer read the same "q" key, so one value serves them all.
    f.q = line.number("q", 0.707);
    if (from <= 0 || to <= 0) line.fail(key + " cutoff must be above 0 Hz");
    return f;
}

void readLayer(const RecipeLine& line, SoundLayer& layer, uint64_t seed) {
    using Source = SoundLayer::Source;
    using Wave = SynthOscillator::Wave;
    const std::string& kind = line.word(0);
    if (kind == "tone") {
        layer.source = Source::Tone;
        std::string wave = line.choice("wave", {"sine", "triangle", "square", "saw"});
        layer.wave = wave == "sine"       ? Wave::Sine
                     : wave == "triangle" ? Wave::Triangle
                     : wave == "square"   ? Wave::Square
                                          : Wave::Saw;
        auto [f0, f1] = line.range("freq", {440, 440});
        layer.freqFrom = f0;
        layer.freqTo = f1;
        if (f0 <= 0 || f1 <= 0) line.fail("freq must be above 0 Hz");
        layer.glide = line.number("glide", 0);
        layer.duty = line.number("duty", 0.5);
        auto [ratio, index] = line.range("fm", {0, 0});
        layer.fmRatio = ratio;
        layer.fmIndex = index;
        // The FM branch of renderLayer computes its own pair of sines and bypasses the oscillator,
        // so another wave would have no effect there.
        if (ratio > 0 && layer.wave != Wave::Sine) line.fail("fm needs wave=sine");
        auto [vr, vd] = line.range("vib", {0, 0});
        layer.vibRate = vr;
        layer.vibDepth = vd;
        layer.arp = line.list("arp");
        layer.arpStep = line.number("step", 0.05);
        if (layer.arpStep <= 0) line.fail("step must be above 0");
    } else if (kind == "noise") {
        std::string color = line.choice("color", {"white", "pink", "brown", "crackle"});
        layer.source = color == "white"   ? Source::White
                       : color == "pink"  ? Source::Pink
                       : color == "brown" ? Source::Brown
                                          : Source::Crackle;
        layer.crackle = line.number("density", 200);
    } else {
        line.fail("unknown layer \"" + kind + "\" (want tone or noise)");
        return;
    }
    layer.at = line.number("at", 0);
    layer.len = line.number("len", 0.1);
    // The limit also applies to defaults: at=4.95 without a len takes 0.1 s, ends at 5.05 s and is
    // refused.
    if (layer.at < 0 || layer.len <= 0 || layer.at + layer.len > 5.0)
        line.fail("a layer lies within 0 to 5 s and lasts more than 0 s");
    layer.attack = line.number("attack", 0.002);
    layer.hold = line.number("hold", 0);
    layer.decay = line.number("decay", 0);
    layer.gain = line.number("gain", 1);
    auto [ar, ad] = line.range("am", {0, 0});
    layer.amRate = ar;
    // With the depth in 0 to 1 the tremolo factor stays in 0 to 1 too, so it can't flip the
    // signal's sign.
    layer.amDepth = std::clamp(ad, 0.0, 1.0);
    layer.drive = line.number("drive", 0);
    layer.lowPass = readFilter(line, "lp");
    layer.highPass = readFilter(line, "hp");
    layer.bandPass = readFilter(line, "bp");
    // The default seed passes through a double, which can't hold every 64-bit hash exactly; the
    // remainder below 100000 survives the trip unchanged.
    layer.seed = static_cast<uint64_t>(line.number("seed", static_cast<double>(seed % 100000)));
}

// Paul Kellet's economy pink filter: cheap and flat enough for effects.
struct PinkState {
    // Three leaky sums with different memories, b0 the longest, add up to a spectrum that falls
    // gently with frequency. They carry over between samples, so each layer needs its own state.
    double b0 = 0, b1 = 0, b2 = 0;
    double next(double white) {
        b0 = 0.99765 * b0 + white * 0.0990460;
        b1 = 0.96300 * b1 + white * 0.2965164;
        b2 = 0.57000 * b2 + white * 1.0526913;
        return (b0 + b1 + b2 + white * 0.1848) * 0.25;
    }
};

}  // namespace

bool SoundSynth::parse(const RecipeBlock& block, SoundRecipe& recipe) {
    const RecipeLine& head = *block.head;
    recipe.name = head.word(1);
    // The length test comes first because size() - 4 would wrap around for shorter names. It also
    // refuses a bare ".wav"; "a.wav" is the shortest name accepted.
    if (recipe.name.size() < 5 || recipe.name.substr(recipe.name.size() - 4) != ".wav")
        head.fail("a sound entry is \"sound <name>.wav\"");
    recipe.peak = std::clamp(head.number("peak", 0.9), 0.05, 0.99);
    auto [delay, feedback] = head.range("echo", {0, 0});
    recipe.echoDelay = delay;
    // Feedback must stay below 1 for the echo to die away, and for the logarithm that render
    // divides by to be nonzero.
    recipe.echoFeedback = std::clamp(feedback, 0.0, 0.9);
    recipe.layers.clear();
    uint64_t base = SynthRandom::seedFor(recipe.name);
    for (size_t i = 0; i < block.body.size(); ++i) {
        SoundLayer layer;
        // Seeds differ by layer position, so two noise layers of one sound don't play the same
        // noise. Renaming the sound or reordering its layers therefore changes the noise unless
        // the line sets its own seed.
        readLayer(*block.body[i], layer, base + i * 7919);
        recipe.layers.push_back(layer);
    }
    if (block.body.empty()) head.fail("sound " + recipe.name + " has no layers");
    return reportProblems(block);
}

void SoundSynth::renderLayer(const SoundLayer& layer, std::vector<float>& out) {
    using Source = SoundLayer::Source;
    const size_t start = static_cast<size_t>(layer.at * kRate);
    const size_t count = static_cast<size_t>(layer.len * kRate);
    const double glide = layer.glide > 0 ? layer.glide : layer.len;
    // The closing fade lasts 6 ms (264 samples) or a fifth of the layer if that is shorter: 1000
    // samples fade over 200. The minimum of 1 keeps the later division valid for tiny layers.
    const size_t fade = std::max<size_t>(1, std::min<size_t>(count / 5, static_cast<size_t>(0.006 * kRate)));
    SynthOscillator osc(layer.wave);
    SynthRandom random(layer.seed);
    PinkState pink;
    double brown = 0, carrier = 0, modulator = 0, am = 0, vib = 0;
    SynthFilter lp(SynthFilter::Mode::LowPass, kRate), hp(SynthFilter::Mode::HighPass, kRate),
        bp(SynthFilter::Mode::BandPass, kRate);
    // Scales the tanh curve so that an input of 1 still comes out as 1, whatever the drive.
    const double driveNorm = layer.drive > 0 ? 1.0 / std::tanh(layer.drive) : 1.0;
    // Grows the buffer only when this layer ends later than the earlier ones, whose samples are
    // kept.
    if (out.size() < start + count) out.resize(start + count, 0.0f);

    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double x = t / layer.len;
        // Step 0 is included, so the filters have coefficients before their first sample. Cutoffs
        // sweep over the whole layer, while pitch follows glide.
        if (i % kControlStep == 0) {
            if (layer.lowPass.on) lp.set(sweep(layer.lowPass.from, layer.lowPass.to, x), layer.lowPass.q);
            if (layer.highPass.on) hp.set(sweep(layer.highPass.from, layer.highPass.to, x), layer.highPass.q);
            if (layer.bandPass.on) bp.set(sweep(layer.bandPass.from, layer.bandPass.to, x), layer.bandPass.q);
        }
        double env = layer.attack > 0 ? std::min(1.0, t / layer.attack) : 1.0;
        const double decayStart = layer.attack + layer.hold;
        // decay is a time constant counted from the end of attack and hold: after that many
        // seconds the level is about 37 %.
        if (layer.decay > 0 && t > decayStart) env *= std::exp(-(t - decayStart) / layer.decay);
        if (count - i <= fade) env *= static_cast<double>(count - i) / static_cast<double>(fade);
        if (layer.amRate > 0) {
            // The cosine starts at 1, so the tremolo begins at its quietest, 1 - amDepth, and
            // reaches full level half a cycle later.
            env *= 1.0 - layer.amDepth * (0.5 + 0.5 * std::cos(2 * M_PI * am));
            am += layer.amRate / kRate;
        }

        double s = 0;
        switch (layer.source) {
            case Source::Tone: {
                double semis = 0;
                // With steps 0, 4, 7 and arpStep 0.05, t = 0.12 gives index 2 and raises the pitch
                // by 7 semitones.
                if (!layer.arp.empty())
                    semis += layer.arp[static_cast<size_t>(t / layer.arpStep) % layer.arp.size()];
                if (layer.vibRate > 0) {
                    semis += layer.vibDepth * std::sin(2 * M_PI * vib);
                    vib += layer.vibRate / kRate;
                }
                const double f = sweep(layer.freqFrom, layer.freqTo, t / glide) * std::pow(2.0, semis / 12.0);
                if (layer.fmRatio > 0) {
                    // The envelope scales the modulation index, so the tone loses overtones as it
                    // fades. Both phases are accumulated rather than computed from t, which keeps
                    // the wave continuous while f changes.
                    s = std::sin(2 * M_PI * carrier + layer.fmIndex * env * std::sin(2 * M_PI * modulator));
                    carrier = std::fmod(carrier + f / kRate, 1.0);
                    modulator = std::fmod(modulator + f * layer.fmRatio / kRate, 1.0);
                } else {
                    s = osc.next(f, kRate, layer.duty);
                }
                break;
            }
            case Source::White:
                s = random.bipolar();
                break;
            case Source::Pink:
                s = pink.next(random.bipolar());
                break;
            case Source::Brown:
                // The 0.995 leak keeps the running sum from wandering off without limit.
                brown = 0.995 * brown + 0.06 * random.bipolar();
                s = brown * 2.0;
                break;
            case Source::Crackle:
                // The chance is per sample: a density of 200 gives 200 / 44100, about 0.0045,
                // which averages 200 impulses a second.
                s = random.unit() < layer.crackle / kRate ? random.bipolar() * 4.0 : 0.0;
                break;
        }
        if (layer.highPass.on) s = hp.process(static_cast<float>(s));
        if (layer.lowPass.on) s = lp.process(static_cast<float>(s));
        if (layer.bandPass.on) s = bp.process(static_cast<float>(s));
        // Drive comes before the envelope, so the amount of distortion doesn't change as the layer
        // fades.
        if (layer.drive > 0) s = std::tanh(s * layer.drive) * driveNorm;
        out[start + i] += static_cast<float>(s * env * layer.gain);
    }
}

std::vector<float> SoundSynth::render(const SoundRecipe& recipe) {
    std::vector<float> out;
    for (const auto& layer : recipe.layers) renderLayer(layer, out);
    if (recipe.echoDelay > 0 && recipe.echoFeedback > 0) {
        // Repeats until they fall 40 dB below the first, capped so that an effect stays short.
        const size_t delay = static_cast<size_t>(recipe.echoDelay * kRate);
        // A feedback of 0.5 gives 6.64, rounded up to 7 repeats; with a 0.2 s delay the tail is
        // 1.4 s, just under the cap.
        const double repeats = std::ceil(std::log(0.01) / std::log(recipe.echoFeedback));
        const size_t tail =
            std::min<size_t>(static_cast<size_t>(repeats) * delay, static_cast<size_t>(1.5 * kRate));
        out.resize(out.size() + tail, 0.0f);
        // Going forward in place, out[i - delay] already holds its own echo, so a single pass
        // produces the whole series of repeats.
        for (size_t i = delay; i < out.size(); ++i)
            out[i] += static_cast<float>(out[i - delay] * recipe.echoFeedback);
    }
    // Brown noise and asymmetric drive leave a DC offset that would click at the start and the end.
    SynthFilter dc(SynthFilter::Mode::HighPass, kRate);
    dc.set(25, 0.707);
    float peak = 0;
    for (auto& s : out) {
        s = dc.process(s);
        peak = std::max(peak, std::fabs(s));
    }
    const size_t fade = std::min<size_t>(out.size(), static_cast<size_t>(0.004 * kRate));
    // Counts back from the end: the last sample is multiplied by 0, which makes the effect end in
    // exact silence.
    for (size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    // A silent mix has no peak to divide by and simply stays at zero.
    const float scale = peak > 0 ? static_cast<float>(recipe.peak) / peak : 0.0f;
    for (auto& s : out) s *= scale;
    return out;
}

}  // namespace assetgen
