#include "tools/assetgen/MusicInstrument.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/SynthFilter.h"
#include "tools/assetgen/SynthOscillator.h"
#include "tools/assetgen/SynthRandom.h"

namespace assetgen {
namespace {

constexpr double kRate = MusicInstrument::kSampleRate;
constexpr double kTwoPi = 2.0 * M_PI;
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
            phase[k] = std::fmod(phase[k] + freqs[k] / kRate, 1.0);
            s += phase[k] < 0.5 ? 1.0 : -1.0;
        }
        return s / 6.0;
    }
};

void renderTone(Kind kind, double f, double length, double bright, SynthRandom& random,
                std::vector<float>& out) {
    using Wave = SynthOscillator::Wave;
    SynthFilter lp(SynthFilter::Mode::LowPass, kRate);
    SynthOscillator a(Wave::Saw, random.unit()), b(Wave::Saw, random.unit()), c(Wave::Saw, random.unit());
    SynthOscillator square(Wave::Square);
    double phase = 0, mod = 0, tine = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const bool control = i % kControlStep == 0;
        double s = 0;
        switch (kind) {
            case Kind::SubBass: {
                s = std::sin(kTwoPi * phase) + 0.25 * std::sin(2 * kTwoPi * phase);
                s = std::tanh(1.3 * s) * adsr(t, length, 0.004, 0.1, 0.85, 0.06);
                phase = std::fmod(phase + f / kRate, 1.0);
                break;
            }
            case Kind::Acid: {
                if (control) lp.set(180 + (600 + 3000 * bright) * std::exp(-t / 0.15), 3.0 + 2.0 * bright);
                s = std::tanh(1.8 * lp.process(a.next(f, kRate))) * adsr(t, length, 0.003, 0.2, 0.7, 0.05);
                break;
            }
            case Kind::FmBass: {
                const double index = 0.8 + 2.2 * std::exp(-t / 0.12) * (0.5 + bright);
                s = std::sin(kTwoPi * phase + index * std::sin(kTwoPi * phase)) *
                    adsr(t, length, 0.002, 0.25, 0.6, 0.08);
                phase = std::fmod(phase + f / kRate, 1.0);
                break;
            }
            case Kind::Pulse:
            case Kind::Saw: {
                // Vibrato fades in after the attack, as a player would add it to a held note.
                const double depth = std::clamp((t - 0.18) / 0.3, 0.0, 1.0) * 0.18;
                const double fv = f * std::pow(2.0, depth * std::sin(kTwoPi * 5.5 * t) / 12.0);
                if (kind == Kind::Pulse) {
                    if (control) lp.set(2500 + 6000 * bright, 0.707);
                    s = lp.process(square.next(fv, kRate, 0.5 - 0.25 * bright)) * 0.7 *
                        adsr(t, length, 0.004, 0.15, 0.7, 0.09);
                } else {
                    if (control) lp.set((1500 + 3500 * bright) * (1 + 0.8 * std::exp(-t / 0.2)), 0.9);
                    s = lp.process(0.5f * (a.next(fv * 1.0035, kRate) + b.next(fv / 1.0035, kRate))) *
                        adsr(t, length, 0.006, 0.2, 0.75, 0.12);
                }
                break;
            }
            case Kind::Bell: {
                const double index = 2.5 * std::exp(-t / 0.5) * (0.6 + bright);
                s = std::sin(kTwoPi * phase + index * std::sin(kTwoPi * mod)) * std::exp(-t / 0.9) *
                    std::min(1.0, t / 0.001);
                phase = std::fmod(phase + f / kRate, 1.0);
                mod = std::fmod(mod + 3.5 * f / kRate, 1.0);
                break;
            }
            case Kind::EPiano: {
                const double index = (0.9 + bright) * std::exp(-t / 0.6);
                const double tineIndex = 0.3 * std::exp(-t / 0.03);
                s = std::sin(kTwoPi * phase + index * std::sin(kTwoPi * phase) +
                             tineIndex * std::sin(kTwoPi * tine)) *
                    std::exp(-t / 1.8) * adsr(t, length, 0.002, 0.01, 1.0, 0.3);
                phase = std::fmod(phase + f / kRate, 1.0);
                tine = std::fmod(tine + 14 * f / kRate, 1.0);
                break;
            }
            case Kind::Pad:
            case Kind::Strings: {
                const bool pad = kind == Kind::Pad;
                const double fv = pad ? f : f * std::pow(2.0, 0.08 * std::sin(kTwoPi * 5 * t) / 12.0);
                const double detune = pad ? 1.0052 : 1.0029;
                if (control) {
                    lp.set(pad ? (700 + 1800 * bright) * (1 + 0.15 * std::sin(kTwoPi * 0.3 * t))
                               : 2200 + 2500 * bright,
                           0.8);
                }
                s = lp.process((a.next(fv * detune, kRate) + b.next(fv, kRate) + c.next(fv / detune, kRate)) /
                               3.0f);
                s *= pad ? adsr(t, length, 0.3, 0.5, 0.8, 0.9) : adsr(t, length, 0.15, 0.3, 0.85, 0.5);
                break;
            }
            case Kind::Organ: {
                static const double weights[] = {1, 0.6, 0.4, 0.25, 0.15};
                static const double ratios[] = {1, 2, 3, 4, 6};
                for (int k = 0; k < 5; ++k) s += weights[k] * std::sin(kTwoPi * phase * ratios[k]);
                s *= 0.4 * (1.0 - 0.15 * (0.5 + 0.5 * std::sin(kTwoPi * 6 * t))) *
                     adsr(t, length, 0.01, 0.05, 0.95, 0.08);
                phase = std::fmod(phase + f / kRate, 1.0);
                break;
            }
            default:
                break;
        }
        out[i] = static_cast<float>(s);
    }
}

void renderPluck(double f, double length, double bright, SynthRandom& random, std::vector<float>& out) {
    // A plucked string: a noise burst circulating in a delay one period long, softened each pass.
    const double period = kRate / f;
    const size_t burst = static_cast<size_t>(period);
    const double damping = 0.2 + 0.7 * bright;
    double smooth = 0;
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
        const double feedback = i < held ? 0.996 : 0.93;
        const double back = static_cast<double>(i) - (period - 0.5);
        out[i] = static_cast<float>(excite + feedback * 0.5 * (at(back) + at(back - 1)));
    }
}

void renderDrum(Kind kind, double bright, SynthRandom& random, std::vector<float>& out) {
    SynthFilter hp(SynthFilter::Mode::HighPass, kRate), bp(SynthFilter::Mode::BandPass, kRate);
    Metal metal;
    double phase = 0;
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
                const double f = 48 + 120 * std::exp(-t / 0.035);
                s = std::sin(kTwoPi * phase) * std::exp(-t / 0.28) * std::min(1.0, t / 0.002) +
                    0.3 * noise * std::exp(-t / 0.002);
                s = std::tanh(1.5 * s);
                phase = std::fmod(phase + f / kRate, 1.0);
                break;
            }
            case Kind::Tom: {
                const double f = 95 + 60 * std::exp(-t / 0.08);
                s = std::sin(kTwoPi * phase) * std::exp(-t / 0.25) + 0.15 * noise * std::exp(-t / 0.004);
                phase = std::fmod(phase + f / kRate, 1.0);
                break;
            }
            case Kind::Snare:
                s = 0.5 * std::sin(kTwoPi * 190 * t) * std::exp(-t / 0.06) +
                    0.3 * std::sin(kTwoPi * 330 * t) * std::exp(-t / 0.04) +
                    0.45 * hp.process(static_cast<float>(noise)) * std::exp(-t / (0.1 + 0.08 * bright));
                break;
            case Kind::Clap: {
                double env = 0;
                for (double at : {0.0, 0.011, 0.022})
                    if (t >= at) env += std::exp(-(t - at) / 0.004);
                if (t >= 0.03) env += 0.6 * std::exp(-(t - 0.03) / 0.12);
                s = 1.5 * bp.process(static_cast<float>(noise)) * env;
                break;
            }
            case Kind::Hat:
            case Kind::OpenHat:
            case Kind::Crash: {
                const double decay = kind == Kind::Hat ? 0.035 : kind == Kind::OpenHat ? 0.22 : 0.9;
                s = hp.process(static_cast<float>(0.6 * metal.next() + 0.5 * noise)) * std::exp(-t / decay);
                break;
            }
            default:
                break;
        }
        out[i] = static_cast<float>(s);
    }
}

}  // namespace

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
    for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
    for (auto& s : out) s *= static_cast<float>(velocity);
    return out;
}

}  // namespace assetgen
