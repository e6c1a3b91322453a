#include "tools/assetgen/MusicEffects.h"

#include <algorithm>

namespace assetgen {
namespace {

// How much of the loop's end runs first to bring an effect into the state the end leaves it in.
// Every effect here falls by more than 80 dB in this time, so the difference to running the whole
// loop twice is inaudible, at half the cost.
constexpr size_t kWarmSamples = 3 * 44100;

// The passes over a loop of n samples: its last `warm` samples (output discarded), then all of it.
struct LoopPass {
    size_t from, to;
    bool keep;
};
std::vector<LoopPass> loopPasses(size_t n) {
    const size_t warm = std::min(n, kWarmSamples);
    return {{n - warm, n, false}, {0, n, true}};
}

// The filters run over whole buffers in tight loops: per-sample calls would dominate in unoptimised
// builds, where the pack is also generated.
void comb(const float* in, float* out, size_t n, size_t length, float feedback, float damp) {
    std::vector<float> line(length, 0.0f);
    float* d = line.data();
    size_t at = 0;
    float store = 0;
    for (const LoopPass& pass : loopPasses(n)) {
        for (size_t i = pass.from; i < pass.to; ++i) {
            const float y = d[at];
            store = y * (1 - damp) + store * damp;
            d[at] = in[i] + store * feedback;
            if (++at == length) at = 0;
            if (pass.keep) out[i] += y;
        }
    }
}

void allpass(float* io, size_t n, size_t length) {
    std::vector<float> line(length, 0.0f), result(n);
    float* d = line.data();
    size_t at = 0;
    for (const LoopPass& pass : loopPasses(n)) {
        for (size_t i = pass.from; i < pass.to; ++i) {
            const float buffered = d[at];
            d[at] = io[i] + buffered * 0.5f;
            if (++at == length) at = 0;
            if (pass.keep) result[i] = buffered - io[i];
        }
    }
    std::copy(result.begin(), result.end(), io);
}

void room(const float* in, float* out, size_t n, size_t spread) {
    std::fill(out, out + n, 0.0f);
    for (size_t length : {1116, 1188, 1277, 1356, 1422, 1491})
        comb(in, out, n, length + spread, 0.78f, 0.35f);
    for (size_t length : {556, 441}) allpass(out, n, length + spread);
}

}  // namespace

void MusicEffects::loopEcho(std::vector<float>& left, std::vector<float>& right, size_t delay,
                            double feedback) {
    const size_t n = left.size();
    if (n == 0 || delay == 0) return;
    std::vector<float> lineL(delay, 0.0f), lineR(delay, 0.0f), wetL(n), wetR(n);
    float *dl = lineL.data(), *dr = lineR.data();
    const float *inL = left.data(), *inR = right.data();
    float toneL = 0, toneR = 0;
    const float fb = static_cast<float>(feedback);
    size_t at = 0;
    for (const LoopPass& pass : loopPasses(n)) {
        for (size_t i = pass.from; i < pass.to; ++i) {
            const float outL = dl[at], outR = dr[at];
            // Each repeat loses some treble, as echoes in a real space do.
            toneL += 0.45f * (outL - toneL);
            toneR += 0.45f * (outR - toneR);
            dl[at] = 0.5f * (inL[i] + inR[i]) + fb * toneR;
            dr[at] = fb * toneL;
            if (++at == delay) at = 0;
            if (pass.keep) {
                wetL[i] = outL;
                wetR[i] = outR;
            }
        }
    }
    left.swap(wetL);
    right.swap(wetR);
}

void MusicEffects::loopReverb(std::vector<float>& left, std::vector<float>& right) {
    const size_t n = left.size();
    std::vector<float> in(n), wetL(n), wetR(n);
    for (size_t i = 0; i < n; ++i) in[i] = 0.5f * (left[i] + right[i]) * 0.12f;
    room(in.data(), wetL.data(), n, 0);
    room(in.data(), wetR.data(), n, 23);
    left.swap(wetL);
    right.swap(wetR);
}

}  // namespace assetgen
