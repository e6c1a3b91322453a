#include "tools/assetgen/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "tools/assetgen/MusicEffects.h"
#include "tools/assetgen/MusicInstrument.h"
#include "tools/assetgen/SynthRandom.h"

namespace assetgen {
namespace {

constexpr double kTargetRms = 0.17;
constexpr float kKnee = 0.8f;

// Transparent below the knee, then bending smoothly towards full scale.
float softLimit(float x) {
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    const float over = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
    return x < 0 ? -over : over;
}

}  // namespace

std::vector<float> MusicSynth::render(const MusicTrack& track) {
    const size_t n = static_cast<size_t>(std::llround(track.seconds() * kSampleRate));
    std::vector<float> dryL(n, 0.0f), dryR(n, 0.0f), echoL(n, 0.0f), echoR(n, 0.0f), verbL(n, 0.0f),
        verbR(n, 0.0f);
    // A note depends only on its instrument, pitch, length and brightness (velocity is a gain), so
    // repeated notes, most of a loop, are rendered once, as a sampler would play them.
    using NoteKey = std::tuple<std::string, double, long long, double>;
    std::map<NoteKey, std::vector<float>> rendered;
    for (const MusicNote& note : track.notes) {
        const MusicPart& part = track.parts[note.part];
        const NoteKey key{part.instrument, note.pitch, std::llround(note.length * kSampleRate), part.bright};
        auto found = rendered.find(key);
        if (found == rendered.end()) {
            const uint64_t seed = SynthRandom::seedFor(track.name + "/" + part.instrument,
                                                       static_cast<uint64_t>(note.pitch * 1000) * 1000003u +
                                                           static_cast<uint64_t>(std::get<2>(key)));
            found = rendered
                        .emplace(key, MusicInstrument::render(part.instrument, note.pitch, note.length, 1.0,
                                                              part.bright, seed))
                        .first;
        }
        const std::vector<float>& sound = found->second;
        const double pan = std::clamp(note.pan, -1.0, 1.0);
        const float gl = static_cast<float>(std::cos((pan + 1) * M_PI / 4) * part.gain * note.velocity);
        const float gr = static_cast<float>(std::sin((pan + 1) * M_PI / 4) * part.gain * note.velocity);
        const float echo = static_cast<float>(part.echo), verb = static_cast<float>(part.verb);
        size_t at = static_cast<size_t>(std::llround(note.start * kSampleRate)) % n;
        float *dl = dryL.data(), *dr = dryR.data(), *el = echoL.data(), *er = echoR.data(),
              *vl = verbL.data(), *vr = verbR.data();
        const float* src = sound.data();
        for (size_t k = 0; k < sound.size(); ++k) {
            const float l = src[k] * gl, r = src[k] * gr;
            dl[at] += l;
            dr[at] += r;
            el[at] += l * echo;
            er[at] += r * echo;
            vl[at] += l * verb;
            vr[at] += r * verb;
            if (++at == n) at = 0;  // the tail folds onto the loop's start
        }
    }
    // A dotted eighth: the echo falls between the beats instead of doubling them.
    const size_t delay = static_cast<size_t>(std::llround(track.beatSeconds() * 0.75 * kSampleRate));
    MusicEffects::loopEcho(echoL, echoR, delay, 0.38);
    MusicEffects::loopReverb(verbL, verbR);

    std::vector<float> out(2 * n);
    double energy = 0;
    for (size_t i = 0; i < n; ++i) {
        out[2 * i] = dryL[i] + echoL[i] + verbL[i];
        out[2 * i + 1] = dryR[i] + echoR[i] + verbR[i];
        energy += out[2 * i] * out[2 * i] + out[2 * i + 1] * out[2 * i + 1];
    }
    // Tracks are brought to one loudness so that switching levels keeps the same music volume.
    const double rms = std::sqrt(energy / std::max<size_t>(1, out.size()));
    const float scale = rms > 0 ? static_cast<float>(kTargetRms / rms) : 0.0f;
    for (auto& s : out) s = softLimit(s * scale);
    return out;
}

}  // namespace assetgen
