/*
 * Turns one named note into mono float samples. The render function looks the name up in a static
 * table, sizes the buffer from the held length plus the table's release (the release alone for
 * drums), and passes it to one of three renderers: oscillator and FM tones, the plucked string, or
 * the drum kit. They fill the buffer in place; its end is then faded and the velocity applied. No
 * state is kept between calls: randomness comes from a generator seeded per note.
 */
#include "tools/assetgen/MusicInstrument.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/SineTable.h"
#include "tools/assetgen/SynthFilter.h"
#include "tools/assetgen/SynthOscillator.h"
#include "tools/assetgen/SynthRandom.h"

namespace assetgen {
namespace {

constexpr double kRate = MusicInstrument::kSampleRate;
constexpr double kTwoPi = 2.0 * M_PI;
// Vibrato and filter cutoff are refreshed once per 32 samples, about 0.7 ms, which spares a pow
// and a filter update on the samples between.
constexpr int kControlStep = 32;

enum class Kind {
    SubBass,
    Acid,
    FmBass,
    Pulse,
    Saw,
    Pluck,
    Bell,
    EPiano,
    Pad,
    Strings,
    Organ,
    Kick,
    Snare,
    Clap,
    Hat,
    OpenHat,
    Tom,
    Crash
};

struct InstrumentInfo {
    const char* name;
    Kind kind;
    double release;  // seconds after note-off; for drums the whole sound
    bool drum;
};

// The release sets how long the buffer runs on after note-off, so it must be no shorter than the
// release time the same kind passes to adsr; otherwise the tail is cut. Saw, for instance, has
// 0.14 here against 0.12 in renderTone.
const InstrumentInfo kInstruments[] = {
    {"subbass", Kind::SubBass, 0.06, false}, {"acid", Kind::Acid, 0.05, false},
    {"fmbass", Kind::FmBass, 0.08, false},   {"pulse", Kind::Pulse, 0.09, false},
    {"saw", Kind::Saw, 0.14, false},         {"pluck", Kind::Pluck, 0.12, false},
    {"bell", Kind::Bell, 1.6, false},        {"epiano", Kind::EPiano, 0.3, false},
    {"pad", Kind::Pad, 0.9, false},          {"strings", Kind::Strings, 0.5, false},
    {"organ", Kind::Organ, 0.08, false},     {"kick", Kind::Kick, 0.5, true},
    {"snare", Kind::Snare, 0.35, true},      {"clap", Kind::Clap, 0.4, true},
    {"hat", Kind::Hat, 0.12, true},          {"ohat", Kind::OpenHat, 0.5, true},
    {"tom", Kind::Tom, 0.6, true},           {"crash", Kind::Crash, 2.0, true},
};

const InstrumentInfo* find(const std::string& name) {
    for (const auto& i : kInstruments)
        if (name == i.name) return &i;
    return nullptr;
}

// Attack, decay to sustain, hold until note-off, then a linear release to silence.
double adsr(double t, double length, double a, double d, double s, double r) {
    // The release starts from the level reached at note-off, not from the sustain level, so a
    // short note does not jump. With a = 0.3 and length = 0.15 the attack has come to 0.5, and the
    // release falls from there.
    auto level = [&](double u) { return u < a ? u / a : u < a + d ? 1.0 - (1.0 - s) * (u - a) / d : s; };
    if (t < length) return level(t);
    return level(length) * std::max(0.0, 1.0 - (t - length) / r);
}

double hz(double pitch) {
    return 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0);
}

// Six detuned square waves: the metallic body of hats and cymbals.
struct Metal {
    double phase[6] = {0, 0.13, 0.27, 0.41, 0.59, 0.77};
    double next() {
        static const double freqs[] = {349, 517, 628, 889, 918, 1360};
        double s = 0;
        for (int k = 0; k < 6; ++k) {
            phase[k] += freqs[k] / kRate;
            if (phase[k] >= 1) phase[k] -= 1;
            s += phase[k] < 0.5 ? 1.0 : -1.0;
        }
        return s / 6.0;
    }
};

// Fills out to its given size. Envelopes and phases advance per sample, vibrato and cutoff per
// control step. The sine-based kinds read the shared phase, while the filtered ones use
// oscillators that keep their own. SineTable::at is given cycles, not radians.
void renderTone(Kind kind, double f, double length, double bright, SynthRandom& random,
                std::vector<float>& out) {
    using Wave = SynthOscillator::Wave;
    SynthFilter lp(SynthFilter::Mode::LowPass, kRate);
    // Random start phases keep the detuned saws from beginning aligned. The three draws happen for
    // every kind rendered here.
    SynthOscillator a(Wave::Saw, random.unit()), b(Wave::Saw, random.unit()), c(Wave::Saw, random.unit());
    SynthOscillator square(Wave::Square);
    const double step = f / kRate;
    double phase = 0, mod = 0, tine = 0;
    // Slow decays of the modulation and the level, and a vibrato factor refreshed at control rate.
    Decay fast(kind == Kind::EPiano ? 0.03 : 0.12, kRate), slow(kind == Kind::Bell ? 0.5 : 0.6, kRate),
        level(kind == Kind::Bell ? 0.9 : 1.8, kRate), sweep(kind == Kind::Acid ? 0.15 : 0.2, kRate);
    double vibrato = 1.0, cutoff = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double fastEnv = fast.next(), slowEnv = slow.next(), levelEnv = level.next(),
                     sweepEnv = sweep.next();
        // The refresh at i = 0 matters: it sets the filter before the first sample passes through
        // it.
        if (i % kControlStep == 0) {
            // Vibrato fades in after the attack, as a player would add it to a held note.
            const double depth = kind == Kind::Strings ? 0.08 : std::clamp((t - 0.18) / 0.3, 0.0, 1.0) * 0.18;
            const double rate = kind == Kind::Strings ? 5.0 : 5.5;
            vibrato = std::pow(2.0, depth * SineTable::at(rate * t) / 12.0);
            switch (kind) {
                case Kind::Acid:
                    cutoff = 180 + (600 + 3000 * bright) * sweepEnv;
                    break;
                case Kind::Pulse:
                    cutoff = 2500 + 6000 * bright;
                    break;
                case Kind::Saw:
                    cutoff = (1500 + 3500 * bright) * (1 + 0.8 * sweepEnv);
                    break;
                case Kind::Pad:
                    cutoff = (700 + 1800 * bright) * (1 + 0.15 * SineTable::at(0.3 * t));
                    break;
                case Kind::Strings:
                    cutoff = 2200 + 2500 * bright;
                    break;
                default:
                    break;
            }
            if (cutoff > 0)
                lp.set(cutoff, kind == Kind::Acid ? 3.0 + 2.0 * bright : kind == Kind::Saw ? 0.9 : 0.8);
        }
        double s = 0;
        switch (kind) {
            case Kind::SubBass:
                s = SineTable::at(phase) + 0.25 * SineTable::at(2 * phase);
                s = std::tanh(1.3 * s) * adsr(t, length, 0.004, 0.1, 0.85, 0.06);
                break;
            case Kind::Acid:
                s = std::tanh(1.8 * lp.process(a.next(f, kRate))) * adsr(t, length, 0.003, 0.2, 0.7, 0.05);
                break;
            case Kind::FmBass: {
                const double index = 0.8 + 2.2 * fastEnv * (0.5 + bright);
                // The modulation index is in radians and the table's argument in cycles, hence the
                // division by kTwoPi. At bright 0.5 the index drops from about 3 to 0.8, so the
                // attack is richer than the held note.
                s = SineTable::at(phase + index * SineTable::at(phase) / kTwoPi) *
                    adsr(t, length, 0.002, 0.25, 0.6, 0.08);
                break;
            }
            case Kind::Pulse:
                s = lp.process(square.next(f * vibrato, kRate, 0.5 - 0.25 * bright)) * 0.7 *
                    adsr(t, length, 0.004, 0.15, 0.7, 0.09);
                break;
            case Kind::Saw:
                s = lp.process(0.5f *
                               (a.next(f * vibrato * 1.0035, kRate) + b.next(f * vibrato / 1.0035, kRate))) *
                    adsr(t, length, 0.006, 0.2, 0.75, 0.12);
                break;
            case Kind::Bell: {
                // The level follows levelEnv without adsr, so note-off does not damp the bell:
                // length merely decides where the buffer ends. The 1 ms ramp avoids a click at the
                // start.
                const double index = 2.5 * slowEnv * (0.6 + bright);
                s = SineTable::at(phase + index * SineTable::at(mod) / kTwoPi) * levelEnv *
                    std::min(1.0, t / 0.001);
                // The modulator needs its own phase: the carrier's wraps at 1, and 3.5 times it
                // would jump by half a cycle at each wrap.
                mod += 3.5 * step;
                if (mod >= 1) mod -= 1;
                break;
            }
            case Kind::EPiano: {
                const double index = (0.9 + bright) * slowEnv, tineIndex = 0.3 * fastEnv;
                s = SineTable::at(phase +
                                  (index * SineTable::at(phase) + tineIndex * SineTable::at(tine)) / kTwoPi) *
                    levelEnv * adsr(t, length, 0.002, 0.01, 1.0, 0.3);
                tine += 14 * step;
                if (tine >= 1) tine -= 1;
                break;
            }
            case Kind::Pad:
            case Kind::Strings: {
                const bool pad = kind == Kind::Pad;
                const double fv = pad ? f : f * vibrato;
                const double detune = pad ? 1.0052 : 1.0029;
                s = lp.process((a.next(fv * detune, kRate) + b.next(fv, kRate) + c.next(fv / detune, kRate)) /
                               3.0f);
                s *= pad ? adsr(t, length, 0.3, 0.5, 0.8, 0.9) : adsr(t, length, 0.15, 0.3, 0.85, 0.5);
                break;
            }
            case Kind::Organ: {
                static const double weights[] = {1, 0.6, 0.4, 0.25, 0.15};
                static const double ratios[] = {1, 2, 3, 4, 6};
                // Whole-number ratios stay continuous when phase wraps. The weights add up to 2.4,
                // and the factor 0.4 below keeps the peak under 1, at 0.96.
                for (int k = 0; k < 5; ++k) s += weights[k] * SineTable::at(phase * ratios[k]);
                s *= 0.4 * (1.0 - 0.15 * (0.5 + 0.5 * SineTable::at(6 * t))) *
                     adsr(t, length, 0.01, 0.05, 0.95, 0.08);
                break;
            }
            default:
                break;
        }
        phase += step;
        if (phase >= 1) phase -= 1;
        out[i] = static_cast<float>(s);
    }
}

// The output doubles as the delay line: each sample adds the excitation to the mean of two earlier
// outputs about one period back, so samples must be computed in order. At 440 Hz the period is
// 100.23 samples and the burst covers the first 100.
void renderPluck(double f, double length, double bright, SynthRandom& random, std::vector<float>& out) {
    // A plucked string: a noise burst circulating in a delay one period long, softened each pass.
    const double period = kRate / f;
    const size_t burst = static_cast<size_t>(period);
    const double damping = 0.2 + 0.7 * bright;
    double smooth = 0;
    // Reads between samples by linear interpolation, since rounding the period would detune high
    // notes. Positions before the start count as silence.
    auto at = [&](double pos) {
        if (pos < 0) return 0.0;
        size_t k = static_cast<size_t>(pos);
        double frac = pos - static_cast<double>(k);
        return out[k] * (1 - frac) + (k + 1 < out.size() ? out[k + 1] * frac : 0.0);
    };
    const size_t held = static_cast<size_t>(length * kRate);
    for (size_t i = 0; i < out.size(); ++i) {
        double excite = 0;
        if (i < burst) {
            smooth += damping * (random.bipolar() - smooth);
            excite = smooth;
        }
        // After note-off the string loses 7 % per pass instead of 0.4 %. At 440 Hz the 0.12 s
        // release holds about 53 passes, and 0.93 to that power is about 0.02.
        const double feedback = i < held ? 0.996 : 0.93;
        // Averaging two reads one sample apart delays by a further half sample, which the 0.5
        // takes back: at 440 Hz the reads lie 99.73 and 100.73 samples behind, 100.23 on average.
        const double back = static_cast<double>(i) - (period - 0.5);
        out[i] = static_cast<float>(excite + feedback * 0.5 * (at(back) + at(back - 1)));
    }
}

// Drums take no pitch or note length. The bright setting acts through tail alone, and just for
// Snare, as Clap has a fixed tail.
void renderDrum(Kind kind, double bright, SynthRandom& random, std::vector<float>& out) {
    SynthFilter hp(SynthFilter::Mode::HighPass, kRate), bp(SynthFilter::Mode::BandPass, kRate);
    Metal metal;
    double phase = 0;
    const double bodyTau = kind == Kind::Kick      ? 0.28
                           : kind == Kind::Tom     ? 0.25
                           : kind == Kind::Snare   ? 0.06
                           : kind == Kind::Hat     ? 0.035
                           : kind == Kind::OpenHat ? 0.22
                                                   : 0.9;
    Decay body(bodyTau, kRate), click(kind == Kind::Kick ? 0.002 : 0.004, kRate),
        pitchEnv(kind == Kind::Kick  ? 0.035
                 : kind == Kind::Tom ? 0.08
                                     : 0.04,
                 kRate),
        tail(kind == Kind::Clap ? 0.12 : 0.1 + 0.08 * bright, kRate);
    switch (kind) {
        case Kind::Snare:
            hp.set(1200, 0.7);
            break;
        case Kind::Clap:
            bp.set(1100, 1.2);
            break;
        case Kind::Hat:
        case Kind::OpenHat:
            hp.set(7000, 0.9);
            break;
        case Kind::Crash:
            hp.set(4500, 0.7);
            break;
        default:
            break;
    }
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double noise = random.bipolar();
        double s = 0;
        switch (kind) {
            case Kind::Kick: {
                // The pitch glides from 168 Hz down towards 48, so the phase is summed sample by
                // sample; f * t would misplace it while f changes.
                const double f = 48 + 120 * pitchEnv.next();
                s = std::tanh(1.5 * (SineTable::at(phase) * body.next() * std::min(1.0, t / 0.002) +
                                     0.3 * noise * click.next()));
                phase += f / kRate;
                break;
            }
            case Kind::Tom: {
                const double f = 95 + 60 * pitchEnv.next();
                s = SineTable::at(phase) * body.next() + 0.15 * noise * click.next();
                phase += f / kRate;
                break;
            }
            case Kind::Snare:
                // Both partials have a fixed pitch, so t is enough here. The pitchEnv decay serves
                // as a second, quicker level, not as a pitch.
                s = 0.5 * SineTable::at(190 * t) * body.next() +
                    0.3 * SineTable::at(330 * t) * pitchEnv.next() +
                    0.45 * hp.process(static_cast<float>(noise)) * tail.next();
                break;
            case Kind::Clap: {
                // Three quick slaps, then the room.
                const double slap = std::fmod(std::min(t, 0.033), 0.011);
                double env = t < 0.033 ? std::exp(-slap / 0.004) : 0.0;
                // The room starts at 30 ms, 3 ms before the slaps end, to leave no gap. Its decay
                // is first advanced here, so it does not run down during the slaps.
                if (t >= 0.03) env += 0.6 * tail.next();
                s = 1.5 * bp.process(static_cast<float>(noise)) * env;
                break;
            }
            case Kind::Hat:
            case Kind::OpenHat:
            case Kind::Crash: {
                s = hp.process(static_cast<float>(0.6 * metal.next() + 0.5 * noise)) * body.next();
                break;
            }
            default:
                break;
        }
        out[i] = static_cast<float>(s);
    }
}

}  // namespace

// Drum names count too; a melodic part that names one gets the drum's own pitch and length.
bool MusicInstrument::known(const std::string& name) {
    return find(name) != nullptr;
}

std::string MusicInstrument::names() {
    std::string all;
    for (const auto& i : kInstruments) all += std::string(all.empty() ? "" : ", ") + i.name;
    return all;
}

std::vector<float> MusicInstrument::render(const std::string& name, double pitch, double length,
                                           double velocity, double bright, uint64_t seed) {
    const InstrumentInfo* info = find(name);
    if (!info) return {};
    SynthRandom random(seed);
    const double seconds = info->drum ? info->release : length + info->release;
    std::vector<float> out(static_cast<size_t>(seconds * kRate), 0.0f);
    if (info->drum)
        renderDrum(info->kind, bright, random, out);
    else if (info->kind == Kind::Pluck)
        renderPluck(hz(pitch), length, bright, random, out);
    else
        renderTone(info->kind, hz(pitch), length, bright, random, out);
    // A short fade keeps the cut at the end of every note free of clicks.
    const size_t fade = std::min<size_t>(out.size(), 64);
    // i counts back from the end, so the last sample becomes 0 and the gain reaches 63/64 about
    // 1.5 ms earlier. An empty buffer gives fade 0 and skips the loop.
    for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
    for (auto& s : out) s *= static_cast<float>(velocity);
    return out;
}

}  // namespace assetgen
