#include "tools/assetgen/MusicEffects.h"

#include <algorithm>

namespace assetgen {
namespace {

struct Comb {
    std::vector<float> line;
    size_t at = 0;
    float store = 0;
    explicit Comb(size_t n) : line(n, 0.0f) {}
    float process(float in, float feedback, float damp) {
        float out = line[at];
        store = out * (1 - damp) + store * damp;
        line[at] = in + store * feedback;
        at = (at + 1) % line.size();
        return out;
    }
};

struct Allpass {
    std::vector<float> line;
    size_t at = 0;
    explicit Allpass(size_t n) : line(n, 0.0f) {}
    float process(float in) {
        float buffered = line[at];
        line[at] = in + buffered * 0.5f;
        at = (at + 1) % line.size();
        return buffered - in;
    }
};

struct Room {
    std::vector<Comb> combs;
    std::vector<Allpass> allpasses;
    explicit Room(size_t spread) {
        for (size_t n : {1116, 1188, 1277, 1356, 1422, 1491}) combs.emplace_back(n + spread);
        for (size_t n : {556, 441}) allpasses.emplace_back(n + spread);
    }
    float process(float in) {
        float out = 0;
        for (auto& c : combs) out += c.process(in, 0.78f, 0.35f);
        for (auto& a : allpasses) out = a.process(out);
        return out;
    }
};

}  // namespace

void MusicEffects::loopEcho(std::vector<float>& left, std::vector<float>& right, size_t delay,
                            double feedback) {
    const size_t n = left.size();
    if (n == 0 || delay == 0) return;
    std::vector<float> lineL(delay, 0.0f), lineR(delay, 0.0f), wetL(n), wetR(n);
    float toneL = 0, toneR = 0;
    const float fb = static_cast<float>(feedback);
    size_t at = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            const float outL = lineL[at], outR = lineR[at];
            // Each repeat loses some treble, as echoes in a real space do.
            toneL += 0.45f * (outL - toneL);
            toneR += 0.45f * (outR - toneR);
            lineL[at] = 0.5f * (left[i] + right[i]) + fb * toneR;
            lineR[at] = fb * toneL;
            at = (at + 1) % delay;
            wetL[i] = outL;
            wetR[i] = outR;
        }
    }
    left.swap(wetL);
    right.swap(wetR);
}

void MusicEffects::loopReverb(std::vector<float>& left, std::vector<float>& right) {
    const size_t n = left.size();
    Room roomL(0), roomR(23);
    std::vector<float> wetL(n), wetR(n);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            const float in = 0.5f * (left[i] + right[i]) * 0.12f;
            wetL[i] = roomL.process(in);
            wetR[i] = roomR.process(in);
        }
    }
    left.swap(wetL);
    right.swap(wetR);
}

}  // namespace assetgen
